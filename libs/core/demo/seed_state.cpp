#include "core/demo/seed_state.hpp"

#include <algorithm>

#include "base/fatal.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/api_rest/channel_record.hpp"
#include "core/api_rest/layout_records.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/demo/seed.hpp"

namespace tivak::core::demo::seed {
namespace {

std::string text(std::string_view view) {
  return std::string(view);
}

// A picture address with the user's picture stamp, when the state holds one.
std::optional<std::string> stamped(const State& state, const std::optional<std::string>& address,
                                   std::string_view user_id) {
  if (!address || address->empty()) return std::nullopt;
  const auto stamp = state.avatars.by_user.find(user_id);
  if (stamp == state.avatars.by_user.end()) return address;
  return address->substr(0, address->find('?')) + "?v=" + std::to_string(stamp->second);
}

KnownPerson person_of(const MemberRecord& member) {
  KnownPerson person =
      KnownPerson::make(member.user_id, member.nickname, member.avatar_url, member.banner_url,
                        member.banner_color, member.avatar_color);
  person.status = ThreeState<std::string>(std::in_place, member.status);
  person.activity =
      ThreeState<UserActivity>(std::in_place, UserActivity::from_json(member.activity));
  person.flags = member.flags;
  person.presence = member.presence;
  return person;
}

}  // namespace

void load_bootstrap(State& state, const BootstrapData& bootstrap) {
  state.servers.list = bootstrap.servers;
  state.servers.available_emojis = bootstrap.available_emojis;
  for (const auto& [channel, server] : bootstrap.channel_server_map) {
    state.channels.server_map.insert_or_assign(channel, server);
  }
  for (const auto& [server, nodes] : bootstrap.server_layouts) {
    state.channels.layouts.insert_or_assign(server, nodes);
  }
  for (const auto& [channel, count] : bootstrap.unread_counts)
    state.unread.set(channel, count);
  for (const auto& [channel, count] : bootstrap.dm_unread)
    state.unread.set(channel, count);
  for (const auto& conversation : bootstrap.dm_conversations) {
    state.learn_conversation(conversation, false, kClockMs);
  }
  std::vector<KnownPerson> friends;
  for (const auto& record : bootstrap.friends) {
    state.social.friends.push_back(record.user_id);
    friends.push_back(KnownPerson::from_dto(record));
  }
  state.learn_people(std::move(friends));
  state.social.pending_requests = bootstrap.pending_requests;
  state.social.sent_requests = bootstrap.sent_requests;
  for (const auto& blocked : bootstrap.blocked_users) {
    state.social.blocked.push_back(blocked);
    state.social.blocked_ids.insert(blocked.user_id);
  }
  for (const auto& raw : bootstrap.notifications) {
    if (auto notice = InboxNotice::from_raw(raw))
      state.inbox.notifications.push_back(std::move(*notice));
  }
  state.inbox.sort_trim();
  if (bootstrap.self_status && state.auth.user_id) {
    if (const KnownPerson* held = state.profiles.find(*state.auth.user_id)) {
      KnownPerson self = *held;
      self.status = ThreeState<std::string>(std::in_place, *bootstrap.self_status);
      state.profiles.store(std::move(self));
    }
  }
  state.servers.bootstrap_loading = false;
  for (ChangeKind kind : {ChangeKind::servers, ChangeKind::unread, ChangeKind::dms,
                          ChangeKind::social, ChangeKind::inbox, ChangeKind::emojis}) {
    state.record(kind);
  }
}

void set_server_channels(State& state, std::string_view server_id,
                         const std::vector<ChannelRecord>& channels) {
  for (ChannelRecord record : channels) {
    state.channels.server_map.insert_or_assign(record.id, text(server_id));
    state.channels.cache.insert_or_assign(record.id, std::move(record));
  }
  state.record(Change::about(ChangeKind::channels, text(server_id)));
}

void set_server_roles(State& state, std::string_view server_id, std::vector<api::Role> roles) {
  TextHashMap<std::uint32_t> counts;
  for (const auto& role : roles)
    counts.insert_or_assign(role.id, role.member_count.value_or(0));
  state.servers.role_counts.insert_or_assign(text(server_id), std::move(counts));
  std::stable_sort(roles.begin(), roles.end(),
                   [](const api::Role& a, const api::Role& b) { return a.position < b.position; });
  state.servers.roles_by_server.insert_or_assign(text(server_id), std::move(roles));
}

void set_server_members(State& state, std::string_view server_id, const MemberPageRecord& page) {
  MemberList list;
  list.reserve(page.members.size());
  std::vector<KnownPerson> people;
  people.reserve(page.members.size());
  for (const auto& member : page.members) {
    MemberRecord record = member;
    record.avatar_url = stamped(state, record.avatar_url, record.user_id);
    record.banner_url = stamped(state, record.banner_url, record.user_id);
    people.push_back(person_of(record));
    list.push_back(share(std::move(record)));
  }
  state.members.user_index.insert_or_assign(text(server_id), ServerMembers::build_index(list));
  state.members.cache.insert_or_assign(text(server_id), std::move(list));
  MemberPageState loaded;
  loaded.groups = page.groups;
  loaded.loaded = static_cast<std::uint32_t>(page.members.size());
  state.members.pages.insert_or_assign(text(server_id), std::move(loaded));
  state.learn_people(std::move(people));
}

void set_demo_settings(State& state, std::vector<base::json::Value> gif_favourites) {
  Settings& settings = state.settings;
  settings.server_order = {text(kSaturdaySquad), text(kNightOwls), text(kStardew)};
  // The group's colour "#8b5cf6" is the palette's violet.
  settings.server_groups.groups = {ServerGroup{text(kGroupId), "Late nights", GroupColor::violet}};
  settings.server_groups.assignments = {{text(kNightOwls), text(kGroupId)},
                                        {text(kStardew), text(kGroupId)}};
  settings.gif_favourites = std::move(gif_favourites);
}

void open_general(State& state, const std::vector<ChannelRecord>& squad_channels) {
  state.nav.active_server_id = text(kSaturdaySquad);
  state.nav.active_channel_id = text(kGeneral);
  state.channels.open = squad_channels;
  const auto members = state.members.cache.find(kSaturdaySquad);
  state.members.open = members != state.members.cache.end() ? members->second : MemberList{};
  state.members.shown_server = text(kSaturdaySquad);
  state.channels.last_by_server.insert_or_assign(text(kSaturdaySquad), text(kGeneral));
  state.messages.loading = false;
  state.app.reconnecting = false;
  state.record(ChangeKind::nav);
}

void record_live_moment(ClipsState& clips, std::string_view kind, std::uint32_t streak,
                        std::int64_t at_ms) {
  if (!clips.live_match) return;
  const std::int64_t since = clips.live_since.value_or(0);
  const auto offset = static_cast<std::uint64_t>(std::max<std::int64_t>(0, at_ms - since));
  if (streak > 1 && clips.live_streak && *clips.live_streak < clips.live_moments.size()) {
    Moment& moment = clips.live_moments[*clips.live_streak];
    moment.kind = std::string(kind);
    moment.end_ms = offset;
  } else if (streak >= 1) {
    clips.live_streak = clips.live_moments.size();
    clips.live_moments.push_back(Moment{offset, offset, std::string(kind), false});
  }
}

std::vector<ChatMessage> general_history(const State& state) {
  std::vector<ChatMessage> history;
  const MessageList* list = state.messages.channel(kGeneral);
  if (!list) return history;
  history.reserve(list->size());
  for (const auto& message : *list)
    history.push_back(*message);
  return history;
}

}  // namespace tivak::core::demo::seed
