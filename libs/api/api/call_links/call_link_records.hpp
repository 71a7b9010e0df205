#pragma once

// Call links as the answers carry them: a link's code, where a taken link leads, and the
// preview of a link.

#include <optional>
#include <string>
#include <vector>

#include "api/api/dm/dm_conversation.hpp"
#include "api/api/servers/invite_preview.hpp"
#include "api/api/servers/server.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct Code {
  std::string code;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Code>("Code", defaulted("code", &Code::code));
  }
  friend bool operator==(const Code&, const Code&) = default;
};

// A server's voice channel comes with `server`, a DM call with `conversation`; neither is
// checked.
struct CallLinkTaken {
  std::string channel_id;
  std::optional<Server> server;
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

struct CallLinkPreview {
  std::optional<std::string> server_name;
  std::optional<std::string> server_icon_url;
  std::optional<std::string> channel_name;
  std::vector<InvitePreviewMember> in_call;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = CallLinkPreview;
    return record<C>("CallLinkPreview", optional_defaulted("serverName", &C::server_name),
                     optional_defaulted("serverIconUrl", &C::server_icon_url),
                     optional_defaulted("channelName", &C::channel_name),
                     defaulted("inCall", &C::in_call));
  }
  friend bool operator==(const CallLinkPreview&, const CallLinkPreview&) = default;
};

}  // namespace tivak::api
