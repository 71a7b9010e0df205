#include "core/state/social_state.hpp"

#include <algorithm>
#include <utility>

namespace tivak::core {
namespace {

void drop_requests_of(SocialState& social, std::string_view user_id) {
  std::erase_if(social.pending_requests,
                [&](const api::FriendRequestDto& r) { return r.requester_id == user_id; });
  std::erase_if(social.sent_requests,
                [&](const api::SentFriendRequestDto& r) { return r.addressee_id == user_id; });
}

}  // namespace

bool SocialState::block(api::BlockedUserDto record) {
  if (blocked_ids.contains(record.user_id)) return false;
  const std::string user_id = record.user_id;
  blocked_ids.insert(user_id);
  blocked.insert(blocked.begin(), std::move(record));
  std::erase(friends, user_id);
  drop_requests_of(*this, user_id);
  return true;
}

void SocialState::add_friend(std::string_view user_id) {
  if (std::find(friends.begin(), friends.end(), user_id) == friends.end()) {
    friends.emplace_back(user_id);
  }
  drop_requests_of(*this, user_id);
}

bool SocialState::blocks_uuid(const base::Uuid& user_id) const {
  return blocked_ids.contains(user_id.to_string());
}

}  // namespace tivak::core
