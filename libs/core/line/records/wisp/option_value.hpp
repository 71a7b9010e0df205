#pragma once

// The values a user gave the options of a wisp's slash command.

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/uuid.hpp"
#include "core/line/records/wisp/wisp_number.hpp"

namespace tivak::core::line {

// A text or a number; there is no flag shape, so true is no option value.
struct OptionValue : json::Untagged<std::string, WispNumber> {
  using Untagged::Untagged;
  static constexpr std::string_view json_name = "OptionValue";
  friend bool operator==(const OptionValue&, const OptionValue&) = default;
};

// Option values by option name, in the order the names first appear.
using OptionValues = json::OrderedMap<std::string, OptionValue>;

// The body of a slash-command run that the composer starts.
struct CommandRun {
  base::Uuid channel;
  base::Uuid wisp;
  std::string command;
  std::optional<OptionValues> options;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CommandRun>("CommandRun", required("channel", &CommandRun::channel),
                              required("wisp", &CommandRun::wisp),
                              required("command", &CommandRun::command),
                              optional_defaulted("options", &CommandRun::options).when_set());
  }
  friend bool operator==(const CommandRun&, const CommandRun&) = default;
};

}  // namespace tivak::core::line
