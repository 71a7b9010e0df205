#pragma once

// The core's records of the invite and call-link previews, with the member faces they show.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/call_links/call_link_records.hpp"
#include "api/api/servers/invite_preview.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

struct PreviewFace {
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> avatar_color;

  static constexpr auto json_record() {
    using namespace base::json;
    using F = PreviewFace;
    return record<F>("PreviewFace", optional_defaulted("nickname", &F::nickname),
                     optional_defaulted("avatarUrl", &F::avatar_url),
                     optional_defaulted("avatarColor", &F::avatar_color));
  }
  friend bool operator==(const PreviewFace&, const PreviewFace&) = default;
};

struct InvitePreviewDto {
  std::string id;
  std::string name;
  std::optional<std::string> icon_url;
  std::uint32_t member_count = 0;
  std::vector<PreviewFace> members;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = InvitePreviewDto;
    return record<P>("InvitePreviewDto", defaulted("id", &P::id), defaulted("name", &P::name),
                     optional_defaulted("iconUrl", &P::icon_url),
                     defaulted("memberCount", &P::member_count), defaulted("members", &P::members));
  }
  friend bool operator==(const InvitePreviewDto&, const InvitePreviewDto&) = default;
};

struct CallPreviewDto {
  std::optional<std::string> server_name;
  std::optional<std::string> server_icon_url;
  std::optional<std::string> channel_name;
  std::vector<PreviewFace> in_call;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = CallPreviewDto;
    return record<C>("CallPreviewDto", optional_defaulted("serverName", &C::server_name),
                     optional_defaulted("serverIconUrl", &C::server_icon_url),
                     optional_defaulted("channelName", &C::channel_name),
                     defaulted("inCall", &C::in_call));
  }
  friend bool operator==(const CallPreviewDto&, const CallPreviewDto&) = default;
};

inline RestResult<InvitePreviewDto> to_core(const api::InvitePreview& preview) {
  return reshape<InvitePreviewDto>(preview);
}
inline RestResult<CallPreviewDto> to_core(const api::CallLinkPreview& preview) {
  return reshape<CallPreviewDto>(preview);
}

}  // namespace tivak::core
