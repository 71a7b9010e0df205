#pragma once

// The core's record of where a taken call link leads: the channel of the call, with the
// server that holds it or the DM conversation of the call.

#include <optional>
#include <string>

#include "api/api/call_links/call_link_records.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/server_record.hpp"

namespace tivak::core {

struct CallLinkTaken {
  std::string channel_id;
  std::optional<ServerRecord> server;
  std::optional<DmConversationDto> conversation;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = CallLinkTaken;
    return record<C>("CallLinkTaken", defaulted("channelId", &C::channel_id),
                     optional_defaulted("server", &C::server),
                     optional_defaulted("conversation", &C::conversation));
  }
  friend bool operator==(const CallLinkTaken&, const CallLinkTaken&) = default;
};

inline RestResult<CallLinkTaken> to_core(const api::CallLinkTaken& taken) {
  return reshape<CallLinkTaken>(taken);
}

}  // namespace tivak::core
