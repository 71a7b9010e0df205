#pragma once

// The records that only the bootstrap answer carries beside the shared ones: friend requests
// received and sent, usable custom emoji, inbox notifications and blocked users. One record
// on both sides of the conversion into the core's bootstrap record.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

struct FriendRequestDto {
  std::string requester_id;
  std::optional<std::string> requester_nickname;
  std::optional<std::string> requester_avatar_url;
  std::optional<std::string> requester_banner_url;
  std::optional<std::string> requester_banner_color;
  std::optional<std::string> requester_avatar_color;
  std::string created_at;

  static constexpr auto json_record() {
    using namespace base::json;
    using F = FriendRequestDto;
    return record<F>("FriendRequestDto", defaulted("requesterId", &F::requester_id),
                     optional_defaulted("requesterNickname", &F::requester_nickname),
                     optional_defaulted("requesterAvatarUrl", &F::requester_avatar_url),
                     optional_defaulted("requesterBannerUrl", &F::requester_banner_url),
                     optional_defaulted("requesterBannerColor", &F::requester_banner_color),
                     optional_defaulted("requesterAvatarColor", &F::requester_avatar_color),
                     defaulted("createdAt", &F::created_at));
  }
  friend bool operator==(const FriendRequestDto&, const FriendRequestDto&) = default;

  // A JSON array of them, in order; the first element that does not read fails the list.
  static base::json::Result<std::vector<FriendRequestDto>> list_from_value(
      base::json::Value value) {
    return base::json::from_value<std::vector<FriendRequestDto>>(std::move(value));
  }
};

struct SentFriendRequestDto {
  std::string addressee_id;
  std::optional<std::string> addressee_nickname;
  std::optional<std::string> addressee_avatar_url;
  std::optional<std::string> addressee_banner_url;
  std::optional<std::string> addressee_banner_color;
  std::optional<std::string> addressee_avatar_color;
  std::string created_at;

  static constexpr auto json_record() {
    using namespace base::json;
    using S = SentFriendRequestDto;
    return record<S>("SentFriendRequestDto", defaulted("addresseeId", &S::addressee_id),
                     optional_defaulted("addresseeNickname", &S::addressee_nickname),
                     optional_defaulted("addresseeAvatarUrl", &S::addressee_avatar_url),
                     optional_defaulted("addresseeBannerUrl", &S::addressee_banner_url),
                     optional_defaulted("addresseeBannerColor", &S::addressee_banner_color),
                     optional_defaulted("addresseeAvatarColor", &S::addressee_avatar_color),
                     defaulted("createdAt", &S::created_at));
  }
  friend bool operator==(const SentFriendRequestDto&, const SentFriendRequestDto&) = default;

  // A JSON array of them, in order; the first element that does not read fails the list.
  static base::json::Result<std::vector<SentFriendRequestDto>> list_from_value(
      base::json::Value value) {
    return base::json::from_value<std::vector<SentFriendRequestDto>>(std::move(value));
  }
};

struct CustomEmoji {
  std::string id;
  std::string name;
  std::string image_url;
  std::string server_id;
  std::string server_name;

  static constexpr auto json_record() {
    using namespace base::json;
    using E = CustomEmoji;
    return record<E>("CustomEmoji", defaulted("id", &E::id), defaulted("name", &E::name),
                     defaulted("imageUrl", &E::image_url), defaulted("serverId", &E::server_id),
                     defaulted("serverName", &E::server_name));
  }
  friend bool operator==(const CustomEmoji&, const CustomEmoji&) = default;

  // A JSON array of them, in order; the first element that does not read fails the list.
  static base::json::Result<std::vector<CustomEmoji>> list_from_value(base::json::Value value) {
    return base::json::from_value<std::vector<CustomEmoji>>(std::move(value));
  }
};

// One entry of the notification inbox; `payload` is the kind's own content, kept as it came.
struct RawNotification {
  std::string id;
  std::string type;
  std::optional<std::string> server_id;
  base::json::Value payload;
  std::string created_at;
  std::optional<std::string> read_at;  // absent while unread

  static constexpr auto json_record() {
    using namespace base::json;
    using N = RawNotification;
    return record<N>("RawNotification", defaulted("id", &N::id), defaulted("type", &N::type),
                     optional_defaulted("serverId", &N::server_id),
                     defaulted("payload", &N::payload), defaulted("createdAt", &N::created_at),
                     optional_defaulted("readAt", &N::read_at));
  }
  friend bool operator==(const RawNotification&, const RawNotification&) = default;

  // A JSON array of them, in order; the first element that does not read fails the list.
  static base::json::Result<std::vector<RawNotification>> list_from_value(base::json::Value value) {
    return base::json::from_value<std::vector<RawNotification>>(std::move(value));
  }
};

struct BlockedUserDto {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::string created_at;

  static constexpr auto json_record() {
    using namespace base::json;
    using B = BlockedUserDto;
    return record<B>("BlockedUserDto", defaulted("userId", &B::user_id),
                     optional_defaulted("nickname", &B::nickname),
                     optional_defaulted("avatarUrl", &B::avatar_url),
                     optional_defaulted("bannerUrl", &B::banner_url),
                     optional_defaulted("bannerColor", &B::banner_color),
                     optional_defaulted("avatarColor", &B::avatar_color),
                     defaulted("createdAt", &B::created_at));
  }
  friend bool operator==(const BlockedUserDto&, const BlockedUserDto&) = default;

  // A JSON array of them, in order; the first element that does not read fails the list.
  static base::json::Result<std::vector<BlockedUserDto>> list_from_value(base::json::Value value) {
    return base::json::from_value<std::vector<BlockedUserDto>>(std::move(value));
  }
};

}  // namespace tivak::api
