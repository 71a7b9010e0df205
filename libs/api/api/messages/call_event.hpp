#pragma once

// The call a message stands for, as the answer carries it: status and times stay texts.

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct CallEventInfo {
  std::string status;
  std::string caller_id;
  std::string started_at;
  std::optional<std::string> ended_at;
  std::optional<std::uint32_t> duration_seconds;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = CallEventInfo;
    return record<C>("CallEventInfo", defaulted("status", &C::status),
                     defaulted("callerId", &C::caller_id), defaulted("startedAt", &C::started_at),
                     optional_defaulted("endedAt", &C::ended_at),
                     optional_defaulted("durationSeconds", &C::duration_seconds));
  }
  friend bool operator==(const CallEventInfo&, const CallEventInfo&) = default;
};

}  // namespace tivak::api
