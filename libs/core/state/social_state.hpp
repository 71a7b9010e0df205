#pragma once

// The user's friends, friend requests both ways and blocked people.

#include <string>
#include <string_view>
#include <vector>

#include "api/api/account/bootstrap_records.hpp"
#include "base/uuid.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

struct SocialState {
  std::vector<std::string> friends;  // user ids
  std::vector<api::FriendRequestDto> pending_requests;
  std::vector<api::SentFriendRequestDto> sent_requests;
  std::vector<api::BlockedUserDto> blocked;  // newest first
  TextHashSet blocked_ids;

  // Adds the block at the front and drops the user from friends and requests; false (nothing
  // changed) when the user was blocked already.
  bool block(api::BlockedUserDto record);
  // Makes the user a friend (once) and drops the user's requests both ways.
  void add_friend(std::string_view user_id);
  bool blocks_uuid(const base::Uuid& user_id) const;

  friend bool operator==(const SocialState&, const SocialState&) = default;
};

}  // namespace tivak::core
