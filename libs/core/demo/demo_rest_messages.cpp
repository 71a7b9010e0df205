// The demo answers of the message, conversation, people, notification and GIF operations.

#include <algorithm>

#include <fmt/format.h>

#include "base/json/time_text.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/demo/demo_rest.hpp"
#include "core/demo/gifs.hpp"
#include "core/demo/people.hpp"
#include "core/demo/pins.hpp"
#include "core/demo/ready_answer.hpp"

namespace tivak::core::demo {
namespace {

constexpr std::size_t kPageSize = 50;
constexpr std::size_t kAroundReach = 25;
constexpr std::size_t kPinnedPage = 25;

// A cursor that does not read as an RFC 3339 time counts as the epoch.
std::int64_t cursor_time(const std::string& text) {
  return base::json::parse_time_text(text).value_or(0);
}

std::vector<ChatMessage> page_of(const std::vector<ChatMessage>& list,
                                 const std::optional<std::string>& before,
                                 const std::optional<std::string>& after) {
  std::vector<ChatMessage> page;
  if (before) {
    const std::int64_t cursor = cursor_time(*before);
    for (auto it = list.rbegin(); it != list.rend() && page.size() < kPageSize; ++it) {
      if (it->created_at < cursor) page.push_back(*it);
    }
  } else if (after) {
    const std::int64_t cursor = cursor_time(*after);
    for (auto it = list.begin(); it != list.end() && page.size() < kPageSize; ++it) {
      if (it->created_at > cursor) page.push_back(*it);
    }
    std::reverse(page.begin(), page.end());
  } else {
    for (auto it = list.rbegin(); it != list.rend() && page.size() < kPageSize; ++it) {
      page.push_back(*it);
    }
  }
  return page;
}

// The attachments after an edit: the kept old ones in order, then the added ones with ids
// made from the time and their place in this edit.
std::vector<Attachment> edited_attachments(const std::vector<Attachment>& old,
                                           const api::AttachmentChanges& changes) {
  std::vector<Attachment> result;
  for (const auto& attachment : old) {
    if (!changes.keep || std::find(changes.keep->begin(), changes.keep->end(), attachment.id) !=
                             changes.keep->end()) {
      result.push_back(attachment);
    }
  }
  for (std::size_t i = 0; i < changes.add.size(); ++i) {
    auto added = reshape<Attachment>(changes.add[i]);
    if (!added) continue;  // the same keys on both sides: it always carries over
    added->id = fmt::format("demo-edit-{}-{}", wall_ms(), i);
    result.push_back(std::move(*added));
  }
  return result;
}

template <class List, class Pred>
auto first_of(List& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  return it != list.end() ? &*it : nullptr;
}

auto with_id(std::string_view id) {
  return [id](const auto& record) { return record.id == id; };
}

}  // namespace

// Messages.

Rest<std::vector<ChatMessage>> DemoRest::channel_messages(std::string channel,
                                                          std::optional<std::string> before,
                                                          std::optional<std::string> after) {
  return ready<std::vector<ChatMessage>>(state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.messages.find(channel);
    if (list == seed.messages.end()) return std::vector<ChatMessage>{};
    auto page = page_of(list->second, before, after);
    const std::string* server = seed.bootstrap.channel_server_map.find_value(channel);
    for (auto& message : page) {
      if (!message.server_id && server) message.server_id = *server;
    }
    return page;
  }));
}

Rest<MessagesAround> DemoRest::messages_around(std::string channel, std::string message) {
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<MessagesAround> {
    const auto list = seed.messages.find(channel);
    if (list == seed.messages.end()) return std::unexpected(not_found());
    const auto& messages = list->second;
    const auto at = std::find_if(messages.begin(), messages.end(), with_id(message));
    if (at == messages.end()) return std::unexpected(not_found());
    const auto k = static_cast<std::size_t>(at - messages.begin());
    const std::size_t from = k >= kAroundReach ? k - kAroundReach : 0;
    const std::size_t to = std::min(k + kAroundReach, messages.size());
    MessagesAround around;
    for (std::size_t i = to; i-- > from;)
      around.messages.push_back(messages[i]);
    around.has_older = k > kAroundReach;
    around.has_newer = k + kAroundReach < messages.size();
    return around;
  });
  return ready<MessagesAround>(std::move(answer));
}

Rest<ChatMessage> DemoRest::edit_message(std::string channel, std::string message,
                                         std::string content, api::AttachmentChanges attachments) {
  const bool edited = state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.messages.find(channel);
    if (list == seed.messages.end()) return false;
    ChatMessage* found = first_of(list->second, with_id(message));
    if (!found) return false;
    found->content = content;
    found->attachments = edited_attachments(found->attachments, attachments);
    found->is_edited = true;
    return true;
  });
  if (!edited) return failure<ChatMessage>(not_found());
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<ChatMessage> {
    const auto list = seed.messages.find(channel);
    const ChatMessage* found =
        list != seed.messages.end() ? first_of(list->second, with_id(message)) : nullptr;
    if (!found) return std::unexpected(not_found());
    return *found;
  });
  return ready<ChatMessage>(std::move(answer));
}

Rest<void> DemoRest::delete_message(std::string channel, std::string message) {
  state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.messages.find(channel);
    if (list != seed.messages.end()) std::erase_if(list->second, with_id(message));
  });
  return success();
}

Rest<ThreadReply> DemoRest::edit_thread_reply(std::string channel, std::string message,
                                              std::string reply, std::string content,
                                              api::AttachmentChanges attachments) {
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<ThreadReply> {
    const auto list = seed.messages.find(channel);
    if (list == seed.messages.end()) return std::unexpected(not_found());
    ChatMessage* holder = first_of(list->second, with_id(message));
    if (!holder) return std::unexpected(not_found());
    ThreadReply* found = first_of(holder->thread_replies, with_id(reply));
    if (!found) return std::unexpected(not_found());
    found->content = content;
    found->attachments = edited_attachments(found->attachments, attachments);
    found->is_edited = true;
    return *found;
  });
  return ready<ThreadReply>(std::move(answer));
}

Rest<void> DemoRest::delete_thread_reply(std::string channel, std::string message,
                                         std::string reply) {
  state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.messages.find(channel);
    if (list == seed.messages.end()) return;
    if (ChatMessage* holder = first_of(list->second, with_id(message))) {
      std::erase_if(holder->thread_replies, with_id(reply));
    }
  });
  return success();
}

Rest<void> DemoRest::pin_message(std::string channel, std::string message, bool pinned) {
  co_await pin(state_, std::move(channel), std::move(message), pinned);
  co_return RestResult<void>{};
}

Rest<std::vector<ChatMessage>> DemoRest::pinned_messages(std::string channel,
                                                         std::optional<std::string> before) {
  const std::optional<std::int64_t> cursor =
      before ? std::optional(cursor_time(*before)) : std::nullopt;
  auto selection = state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.messages.find(channel);
    return list != seed.messages.end() ? pinned_of_channel(list->second, cursor)
                                       : std::vector<ChatMessage>{};
  });
  std::stable_sort(selection.begin(), selection.end(),
                   [](const ChatMessage& a, const ChatMessage& b) {
                     return a.pinned_at.value_or(0) > b.pinned_at.value_or(0);
                   });
  if (selection.size() > kPinnedPage) selection.resize(kPinnedPage);
  return ready<std::vector<ChatMessage>>(std::move(selection));
}

Rest<void> DemoRest::mark_channel_read(std::string, std::optional<std::string>) {
  return success();
}

// Conversations.

Rest<std::vector<DmConversationDto>> DemoRest::dms() {
  return ready<std::vector<DmConversationDto>>(
      state_->with_seed([](DemoSeed& seed) { return seed.bootstrap.dm_conversations; }));
}

Rest<api::UnreadCounts> DemoRest::dms_unread() {
  return ready<api::UnreadCounts>(api::UnreadCounts{});
}

Rest<DmConversationDto> DemoRest::create_dm(std::string other_user) {
  const auto pair_with = [&](const DmConversationDto& c) { return c.other_user_id == other_user; };
  auto held = state_->with_seed([&](DemoSeed& seed) -> std::optional<DmConversationDto> {
    const DmConversationDto* found = first_of(seed.bootstrap.dm_conversations, pair_with);
    return found ? std::optional(*found) : std::nullopt;
  });
  if (held) return ready<DmConversationDto>(std::move(*held));

  const PublicProfile profile = seed::public_profile(*state_, other_user);
  DmConversationDto conversation;
  conversation.channel_id = state_->make_id();
  conversation.other_user_id = other_user;
  conversation.other_nickname = profile.nickname;
  conversation.other_avatar_url = profile.avatar_url;
  conversation.other_avatar_color = profile.avatar_color;
  conversation.other_presence = kPresenceOffline;
  conversation.kind = DmKind::pair;
  state_->with_seed([&](DemoSeed& seed) {
    seed.bootstrap.dm_conversations.push_back(conversation);
    seed.messages.insert_or_assign(conversation.channel_id, std::vector<ChatMessage>{});
  });
  return ready<DmConversationDto>(std::move(conversation));
}

Rest<DmConversationDto> DemoRest::open_existing_dm(std::string other_user) {
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<DmConversationDto> {
    const DmConversationDto* found =
        first_of(seed.bootstrap.dm_conversations,
                 [&](const DmConversationDto& c) { return c.other_user_id == other_user; });
    if (!found) return std::unexpected(not_found());
    return *found;
  });
  return ready<DmConversationDto>(std::move(answer));
}

// People.

Rest<PublicProfile> DemoRest::user_profile(std::string user) {
  return ready<PublicProfile>(seed::public_profile(*state_, user));
}

Rest<std::vector<FriendDto>> DemoRest::friends() {
  return ready<std::vector<FriendDto>>(
      state_->with_seed([](DemoSeed& seed) { return seed.bootstrap.friends; }));
}

Rest<std::vector<api::FriendRequestDto>> DemoRest::friend_requests() {
  return ready<std::vector<api::FriendRequestDto>>(
      state_->with_seed([](DemoSeed& seed) { return seed.bootstrap.pending_requests; }));
}

Rest<std::vector<api::SentFriendRequestDto>> DemoRest::sent_friend_requests() {
  return ready<std::vector<api::SentFriendRequestDto>>(
      state_->with_seed([](DemoSeed& seed) { return seed.bootstrap.sent_requests; }));
}

Rest<void> DemoRest::send_friend_request(std::string) {
  return success();
}

Rest<void> DemoRest::accept_friend_request(std::string request) {
  state_->with_seed([&](DemoSeed& seed) {
    std::erase_if(seed.bootstrap.pending_requests,
                  [&](const api::FriendRequestDto& r) { return r.requester_id == request; });
    FriendDto added;
    added.user_id = request;
    added.presence = kPresenceOffline;
    seed.bootstrap.friends.push_back(std::move(added));
  });
  return success();
}

Rest<void> DemoRest::decline_friend_request(std::string request) {
  state_->with_seed([&](DemoSeed& seed) {
    std::erase_if(seed.bootstrap.pending_requests,
                  [&](const api::FriendRequestDto& r) { return r.requester_id == request; });
  });
  return success();
}

Rest<void> DemoRest::withdraw_friend_request(std::string request) {
  state_->with_seed([&](DemoSeed& seed) {
    std::erase_if(seed.bootstrap.sent_requests,
                  [&](const api::SentFriendRequestDto& r) { return r.addressee_id == request; });
  });
  return success();
}

Rest<void> DemoRest::remove_friend(std::string user) {
  state_->with_seed([&](DemoSeed& seed) {
    std::erase_if(seed.bootstrap.friends, [&](const FriendDto& f) { return f.user_id == user; });
  });
  return success();
}

Rest<api::BlockedUserDto> DemoRest::block_user(std::string user) {
  const PublicProfile profile = seed::public_profile(*state_, user);
  api::BlockedUserDto blocked;
  blocked.user_id = user;
  blocked.created_at = millis_text(wall_ms());
  blocked.nickname = profile.nickname;
  blocked.avatar_url = profile.avatar_url;
  state_->with_seed([&](DemoSeed& seed) { seed.bootstrap.blocked_users.push_back(blocked); });
  return ready<api::BlockedUserDto>(std::move(blocked));
}

Rest<void> DemoRest::unblock_user(std::string user) {
  state_->with_seed([&](DemoSeed& seed) {
    std::erase_if(seed.bootstrap.blocked_users,
                  [&](const api::BlockedUserDto& b) { return b.user_id == user; });
  });
  return success();
}

// The own profile with the named fields changed; the data set keeps the old values.
Rest<PublicProfile> DemoRest::update_nickname(std::optional<std::string> nickname) {
  PublicProfile profile = seed::public_profile(*state_, kAna);
  profile.nickname = std::move(nickname);
  return ready<PublicProfile>(std::move(profile));
}

Rest<PublicProfile> DemoRest::update_status(std::optional<std::string> status) {
  PublicProfile profile = seed::public_profile(*state_, kAna);
  profile.status = std::move(status);
  return ready<PublicProfile>(std::move(profile));
}

Rest<PublicProfile> DemoRest::update_colors(std::optional<std::string> banner_color,
                                            std::optional<std::string> avatar_color) {
  PublicProfile profile = seed::public_profile(*state_, kAna);
  profile.banner_color = std::move(banner_color);
  profile.avatar_color = std::move(avatar_color);
  return ready<PublicProfile>(std::move(profile));
}

// Notifications and voice.

Rest<void> DemoRest::mark_notifications_read(std::optional<Ids>) {
  return success();
}

Rest<void> DemoRest::delete_notification(std::string) {
  return success();
}

Rest<void> DemoRest::delete_notifications() {
  return success();
}

Rest<std::vector<api::RawNotification>> DemoRest::notifications() {
  return ready<std::vector<api::RawNotification>>(
      state_->with_seed([](DemoSeed& seed) { return seed.bootstrap.notifications; }));
}

Rest<void> DemoRest::leave_voice_channel(std::string) {
  return success();
}

// GIFs.

Rest<std::vector<Json>> DemoRest::gif_feed(std::optional<std::string> search, std::uint32_t page) {
  return ready<std::vector<Json>>(search_gifs(search, page));
}

}  // namespace tivak::core::demo
