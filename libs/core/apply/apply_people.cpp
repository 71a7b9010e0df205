// People: presence and activity, whole profiles, friendships and blocks.

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/apply/toast_text.hpp"
#include "core/state/member_pages.hpp"
#include "core/state/timestamp.hpp"

namespace tivak::core {
namespace {

// The address without its query, which only carries versions.
std::optional<std::string_view> without_query(const std::optional<std::string>& address) {
  if (!address) return std::nullopt;
  const std::string_view text = *address;
  return text.substr(0, text.find('?'));
}

// Whether the person's pictures differ from what the client last heard of them; a person the
// client knows nothing about counts as changed.
bool pictures_changed(EventContext& ctx, const std::string& user,
                      const std::optional<std::string>& avatar,
                      const std::optional<std::string>& banner) {
  const std::string key = fmt::format("{} {}", avatar ? std::string_view(*avatar) : "null",
                                      banner ? std::string_view(*banner) : "null");
  auto& keys = ctx.session().picture_keys;
  const auto held = keys.find(user);
  if (held != keys.end() && held->second == key) return false;
  bool changed = true;
  if (held == keys.end()) {
    const KnownPerson* person = ctx.state.profiles.find(user);
    changed = !person || without_query(person->avatar_url) != without_query(avatar) ||
              without_query(person->banner_url) != without_query(banner);
  }
  keys.insert_or_assign(user, key);
  return changed;
}

bool profile_differs(const KnownPerson& held, const KnownPerson& fresh) {
  return held.nickname != fresh.nickname || held.avatar_url != fresh.avatar_url ||
         held.banner_url != fresh.banner_url || held.banner_color != fresh.banner_color ||
         held.avatar_color != fresh.avatar_color;
}

// The time a friendship or block event names, as text: the event's own time, else arrival.
std::string event_time_text(const EventContext& ctx, const std::optional<std::uint64_t>& at) {
  if (at) return timestamp_text(static_cast<Timestamp>(*at));
  return millis_text(ctx.now);
}

void social_changed(State& state) {
  state.record(ChangeKind::social);
}

ToastChange friend_toast(ToastKind kind, const line::Friend& record,
                         std::optional<std::string> avatar) {
  auto toast = toast_of(kind);
  toast.author = record.name;
  toast.icon = std::move(avatar);
  return toast;
}

}  // namespace

void apply_presence(State& state, std::int64_t now, const line::Presence& presence) {
  const std::string user = text_of(presence.user);
  const auto at = state.profiles.index_of(user);
  bool changed = false;
  if (presence.presence && at) {
    const PresenceCode code = presence_from_word(presence.presence->text());
    KnownPerson& person = state.profiles.entries.at(*at).second;
    if (person.presence != code) {
      person.presence = code;
      changed = true;
    }
  }
  if (presence.activity) {
    std::optional<std::string_view> text;
    if (*presence.activity) text = **presence.activity;
    changed |= state.profiles.set_activity(user, UserActivity::from_json(text));
  }
  if (at) state.profiles.presence_stamps.insert_or_assign(user, now);
  if (changed) state.record(Change::about(ChangeKind::presence, user));
}

void apply_person(EventContext& ctx, const line::Person& record) {
  State& state = ctx.state;
  const std::string user = text_of(record.user);
  const auto avatar = avatar_address(ctx, user, record.avatar);

  if (pictures_changed(ctx, user, avatar, record.banner)) {
    const std::int64_t raised = state.avatars.version(user) + 1;
    state.avatars.by_user.insert_or_assign(user, std::max(ctx.now, raised));
  }

  auto fresh =
      KnownPerson::make(user, record.name, apply_picture_version(state.avatars, user, avatar),
                        apply_picture_version(state.avatars, user, record.banner),
                        record.banner_color, record.avatar_color);
  fresh.status = ThreeState<std::string>(std::in_place, record.status);
  fresh.flags = record.flags.value_or(0);

  const KnownPerson* held = state.profiles.find(user);
  const bool profile_changed = !held || profile_differs(*held, fresh);
  if (state.profiles.apply(fresh)) state.record(Change::about(ChangeKind::profile, user));

  if (is_own(state, user)) {
    const std::uint32_t flags = record.flags.value_or(0);
    if (state.auth.flags != flags) {
      state.auth.flags = flags;
      state.record(ChangeKind::auth);
    }
    if (!profile_changed) return;
    state.auth.nickname = fresh.nickname;
    state.auth.avatar_url = fresh.avatar_url;
    state.auth.banner_url = fresh.banner_url;
    state.auth.banner_color = fresh.banner_color;
    state.auth.avatar_color = fresh.avatar_color;
    state.record(ChangeKind::auth);
  }
  // Names and avatars are copied into member lists and messages only when they changed.
  if (profile_changed) state.spread_person(user, fresh);
}

void apply_friend(EventContext& ctx, const line::Friend& record) {
  State& state = ctx.state;
  auto& social = state.social;
  const std::string user = text_of(record.user);
  const auto why = record.why.word();
  if (!why) return;  // a change this client does not know of

  switch (*why) {
    case line::FriendWhy::request: {
      auto avatar = avatar_address(ctx, user, record.avatar);
      state.learn_people({KnownPerson::make(user, record.name, avatar, record.banner,
                                            record.banner_color, record.avatar_color)});
      std::erase_if(social.pending_requests,
                    [&](const api::FriendRequestDto& r) { return r.requester_id == user; });
      api::FriendRequestDto request;
      request.requester_id = user;
      request.requester_nickname = record.name;
      request.requester_avatar_url = avatar;
      request.requester_banner_url = record.banner;
      request.requester_banner_color = record.banner_color;
      request.requester_avatar_color = record.avatar_color;
      request.created_at = event_time_text(ctx, record.at);
      social.pending_requests.insert(social.pending_requests.begin(), std::move(request));
      social_changed(state);
      ctx.toast(friend_toast(ToastKind::friend_request, record, std::move(avatar)));
      return;
    }
    case line::FriendWhy::accepted:
    case line::FriendWhy::added: {
      auto avatar = avatar_address(ctx, user, record.avatar);
      FriendDto dto;
      dto.user_id = user;
      dto.nickname = record.name;
      dto.avatar_url = avatar;
      dto.banner_url = record.banner;
      dto.banner_color = record.banner_color;
      dto.avatar_color = record.avatar_color;
      dto.status = record.status;
      dto.presence =
          record.presence ? presence_from_word(record.presence->text()) : kPresenceOffline;
      dto.activity = record.activity;
      state.learn_people({KnownPerson::from_dto(dto)});
      social.add_friend(user);
      social_changed(state);
      if (*why == line::FriendWhy::accepted)
        ctx.toast(friend_toast(ToastKind::friend_accepted, record, std::move(avatar)));
      return;
    }
    case line::FriendWhy::declined:
      std::erase_if(social.sent_requests,
                    [&](const api::SentFriendRequestDto& r) { return r.addressee_id == user; });
      social_changed(state);
      return;
    case line::FriendWhy::dropped:
      std::erase_if(social.pending_requests,
                    [&](const api::FriendRequestDto& r) { return r.requester_id == user; });
      social_changed(state);
      return;
    case line::FriendWhy::removed:
      std::erase(social.friends, user);
      social_changed(state);
      return;
  }
}

void apply_block(EventContext& ctx, const line::Block& block) {
  State& state = ctx.state;
  auto& social = state.social;
  const std::string user = text_of(block.user);
  if (block.on) {
    api::BlockedUserDto entry;
    entry.user_id = user;
    entry.created_at = event_time_text(ctx, block.at);
    entry.nickname = block.name;
    entry.avatar_url = avatar_address(ctx, user, block.avatar);
    entry.avatar_color = block.avatar_color;
    if (social.block(std::move(entry))) state.profiles.block(user);
  } else {
    if (const auto it = social.blocked_ids.find(user); it != social.blocked_ids.end())
      social.blocked_ids.erase(it);
    const auto held = std::find_if(social.blocked.begin(), social.blocked.end(),
                                   [&](const api::BlockedUserDto& b) { return b.user_id == user; });
    if (held != social.blocked.end()) {
      auto person = KnownPerson::make(user, held->nickname, held->avatar_url, held->banner_url,
                                      held->banner_color, held->avatar_color);
      social.blocked.erase(held);
      state.profiles.unblock(user, std::move(person));
    }
  }
  social_changed(state);
  state.record(Change::about(ChangeKind::profile, user));
}

}  // namespace tivak::core
