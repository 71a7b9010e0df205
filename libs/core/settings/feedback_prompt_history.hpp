#pragma once

#include <cstdint>
#include <vector>

#include "base/json.hpp"

namespace tivak::core {

// What the feedback prompt remembers of its own showings; its logic gives the numbers meaning.
struct FeedbackPromptHistory {
  std::vector<std::uint64_t> prompted;  // one number per showing, in order
  std::uint32_t ignore_run = 0;

  friend bool operator==(const FeedbackPromptHistory&, const FeedbackPromptHistory&) = default;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<FeedbackPromptHistory>(
        "FeedbackPromptHistory", defaulted("prompted", &FeedbackPromptHistory::prompted),
        defaulted("ignoreRun", &FeedbackPromptHistory::ignore_run));
  }
};

}  // namespace tivak::core
