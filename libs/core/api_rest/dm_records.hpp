#pragma once

// The core's records of a DM conversation and its members: the presence is a code, the kind
// a DmKind, the flags a number and the time of the last message a time value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/dm/dm_conversation.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/api_rest/presence_code.hpp"

namespace tivak::core {

// Pair: one other person; Self: the user's notes to self; Group: the people in `members`.
enum class DmKind : std::uint8_t { pair, self, group };

// "pair" and null give Pair, "self" gives Self, every other text Group. Written as the word.
struct DmKindWord {
  using Value = base::json::Value;
  static constexpr std::string_view expected = "a string";
  static DmKind from_word(std::string_view word);
  static std::string_view word(DmKind kind);
  static bool read(base::json::TextReader& r, DmKind& out);
  static bool read(base::json::ValueReader& r, Value& v, DmKind& out);
  static void write(base::json::Writer& w, DmKind kind) { w.string(word(kind)); }
  static Value to_value(DmKind kind) { return std::string(word(kind)); }
};

// A count that reads null as 0.
struct NullAsZero {
  using Value = base::json::Value;
  static bool read(base::json::TextReader& r, std::uint32_t& out) {
    if (r.peek() == 'n') {
      out = 0;
      return r.read_literal("null");
    }
    return base::json::Codec<std::uint32_t>::read(r, out);
  }
  static bool read(base::json::ValueReader& r, Value& v, std::uint32_t& out) {
    if (v.is_null()) {
      out = 0;
      return true;
    }
    return base::json::Codec<std::uint32_t>::read(r, v, out);
  }
  static void write(base::json::Writer& w, std::uint32_t v) { w.u64(v); }
  static Value to_value(std::uint32_t v) { return v; }
};

struct DmMemberDto {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> avatar_color;
  std::uint32_t flags = 0;
  PresenceCode presence = kPresenceOffline;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = DmMemberDto;
    return record<M>("DmMemberDto", required("userId", &M::user_id),
                     optional_defaulted("nickname", &M::nickname),
                     optional_defaulted("avatarUrl", &M::avatar_url),
                     optional_defaulted("avatarColor", &M::avatar_color),
                     defaulted<NullAsZero>("flags", &M::flags),
                     defaulted<PresenceCodeValue>("presence", &M::presence));
  }
  friend bool operator==(const DmMemberDto&, const DmMemberDto&) = default;
};

struct DmConversationDto {
  std::string channel_id;
  std::optional<std::string> other_user_id;
  std::optional<std::string> other_nickname;
  std::optional<std::string> other_avatar_url;
  std::optional<std::string> other_banner_url;
  std::optional<std::string> other_banner_color;
  std::optional<std::string> other_avatar_color;
  std::optional<std::string> other_status;
  PresenceCode other_presence = kPresenceOffline;
  std::optional<std::string> other_activity;  // an activity document as JSON text
  std::uint32_t other_flags = 0;
  std::optional<std::int64_t> last_message_at;  // microseconds since 1970
  DmKind kind = DmKind::pair;
  std::optional<std::vector<DmMemberDto>> members;
  std::optional<std::string> name;

  static constexpr auto json_record() {
    using namespace base::json;
    using D = DmConversationDto;
    return record<D>("DmConversationDto", required("channelId", &D::channel_id),
                     optional_defaulted("otherUserId", &D::other_user_id),
                     optional_defaulted("otherNickname", &D::other_nickname),
                     optional_defaulted("otherAvatarUrl", &D::other_avatar_url),
                     optional_defaulted("otherBannerUrl", &D::other_banner_url),
                     optional_defaulted("otherBannerColor", &D::other_banner_color),
                     optional_defaulted("otherAvatarColor", &D::other_avatar_color),
                     optional_defaulted("otherStatus", &D::other_status),
                     defaulted<PresenceCodeValue>("otherPresence", &D::other_presence),
                     optional_defaulted("otherActivity", &D::other_activity),
                     defaulted<NullAsZero>("otherFlags", &D::other_flags),
                     optional_defaulted<OptionalTimeText>("lastMessageAt", &D::last_message_at),
                     defaulted<DmKindWord>("kind", &D::kind),
                     optional_defaulted("members", &D::members),
                     optional_defaulted("name", &D::name));
  }
  friend bool operator==(const DmConversationDto&, const DmConversationDto&) = default;
};

inline RestResult<DmConversationDto> to_core(const api::DmConversationDto& conversation) {
  return reshape<DmConversationDto>(conversation);
}
inline RestResult<std::vector<DmConversationDto>> to_core(
    const std::vector<api::DmConversationDto>& conversations) {
  return reshape<std::vector<DmConversationDto>>(conversations);
}

}  // namespace tivak::core
