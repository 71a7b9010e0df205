#pragma once

// What an invite code leads to, as the preview answer carries it, and one member face of a
// preview (also the people in a call-link preview).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

struct InvitePreviewMember {
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> avatar_color;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = InvitePreviewMember;
    return record<M>("InvitePreviewMember", optional_defaulted("nickname", &M::nickname),
                     optional_defaulted("avatarUrl", &M::avatar_url),
                     optional_defaulted("avatarColor", &M::avatar_color));
  }
  friend bool operator==(const InvitePreviewMember&, const InvitePreviewMember&) = default;
};

struct InvitePreview {
  std::string id;
  std::string name;
  std::optional<std::string> icon_url;
  std::uint32_t member_count = 0;
  std::vector<InvitePreviewMember> members;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = InvitePreview;
    return record<P>("InvitePreview", defaulted("id", &P::id), defaulted("name", &P::name),
                     optional_defaulted("iconUrl", &P::icon_url),
                     defaulted("memberCount", &P::member_count), defaulted("members", &P::members));
  }
  friend bool operator==(const InvitePreview&, const InvitePreview&) = default;
};

}  // namespace tivak::api
