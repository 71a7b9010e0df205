// The servers the user is in, their members and roles, and their custom emoji.

#include <algorithm>
#include <utility>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/apply/toast_text.hpp"
#include "core/state/channel_access.hpp"
#include "core/state/people_sources.hpp"
#include "core/state/timestamp.hpp"

namespace tivak::core {
namespace {

bool is_active_server(const State& state, std::string_view server) {
  return state.nav.active_server_id && *state.nav.active_server_id == server;
}

// While the user's call sits in a server's away channel, the user is muted once.
void away_channel_rule(EventContext& ctx) {
  State& state = ctx.state;
  auto& voice = state.voice;
  const bool away =
      voice.active_voice_channel_id && voice.connection_status == ConnectionStatus::connected &&
      std::any_of(state.servers.list.begin(), state.servers.list.end(), [&](const ServerRecord& s) {
        return s.afk_channel_id == voice.active_voice_channel_id;
      });
  if (!away) {
    voice.in_afk_channel = false;
    return;
  }
  const bool was_away = std::exchange(voice.in_afk_channel, true);
  if (!was_away && !voice.is_muted) ctx.push(SyncMute{});
}

api::Role state_role(const std::string& server, const line::Role& role) {
  api::Role out;
  out.id = text_of(role.id);
  out.server_id = server;
  out.name = role.name;
  out.color = role.color;
  out.position =
      static_cast<std::int32_t>(std::min<std::uint32_t>(role.position.value_or(0), INT32_MAX));
  out.permissions = role.permissions.value_or(0);
  out.administrator = role.admin;
  out.is_default = role.is_default;
  out.is_hoisted = role.hoisted;
  return out;
}

}  // namespace

void apply_server(EventContext& ctx, const line::Server& record) {
  State& state = ctx.state;
  ServerRecord server;
  server.id = text_of(record.id);
  server.name = record.name;
  server.owner_id = text_of(record.owner);
  server.created_at = millis_text(ctx.now);
  server.icon_url = record.icon;
  server.afk_channel_id = text_of(record.afk);
  server.unread = record.unread && *record.unread == line::UnreadMark::mark;

  auto& list = state.servers.list;
  const auto held = std::find_if(list.begin(), list.end(),
                                 [&](const ServerRecord& s) { return s.id == server.id; });
  if (record.is_new) {
    const bool known = held != list.end();
    // While the line catches up its own reload follows every server.
    if (!ctx.toasts_suppressed()) ctx.push(FollowServer{server, !known});
    if (!known) {
      list.push_back(std::move(server));
      state.record(ChangeKind::servers);
    }
    return;
  }
  if (held != list.end()) {
    held->name = std::move(server.name);
    held->icon_url = std::move(server.icon_url);
    held->owner_id = std::move(server.owner_id);
    held->unread = server.unread;
    held->afk_channel_id = std::move(server.afk_channel_id);
    state.record(ChangeKind::servers);
  }
  away_channel_rule(ctx);
}

void apply_server_gone(EventContext& ctx, const line::ServerGone& gone) {
  State& state = ctx.state;
  const std::string id = text_of(gone.id);
  const auto why = gone.why.word();
  if (why == line::ServerGoneWhy::kicked || why == line::ServerGoneWhy::banned) {
    auto toast =
        toast_of(why == line::ServerGoneWhy::kicked ? ToastKind::kicked : ToastKind::banned);
    toast.server = id;
    toast.text = gone.name;
    ctx.toast(std::move(toast));
  }
  std::erase_if(state.servers.list, [&](const ServerRecord& s) { return s.id == id; });
  state.record(ChangeKind::servers);
  if (is_active_server(state, id)) ctx.push(LeavePlace{});
}

void apply_member(EventContext& ctx, const line::Member& record) {
  State& state = ctx.state;
  const std::string server = text_of(record.server);
  const std::string user = text_of(record.user);

  MemberRecord member;
  member.user_id = user;
  member.joined_at = timestamp_text(static_cast<Timestamp>(record.joined));
  member.role_ids = uuid_texts(record.role_ids);
  member.nickname = record.name;
  member.avatar_url = avatar_address(ctx, user, record.avatar);
  member.banner_url = record.banner;
  member.banner_color = record.banner_color;
  member.avatar_color = record.avatar_color;
  member.status = record.status;
  member.activity = record.activity;
  member.flags = record.flags.value_or(0);
  member.presence =
      record.presence ? presence_from_word(record.presence->text()) : kPresenceOffline;

  state.learn_people({person_from_member(member)});
  const SharedMember shared = share(std::move(member));
  const auto is_user = [&](const SharedMember& m) { return m->user_id == user; };

  const bool active = is_active_server(state, server);
  auto& members = state.members;
  bool added = false;
  if (active && std::none_of(members.open.begin(), members.open.end(), is_user)) {
    members.open.push_back(shared);
    added = true;
  }
  // A server's list exists from its first member page; an already listed member keeps the
  // record the page gave.
  if (const auto list = members.cache.find(server);
      list != members.cache.end() &&
      std::none_of(list->second.begin(), list->second.end(), is_user)) {
    if (const auto index = members.user_index.find(server); index != members.user_index.end())
      index->second.insert_or_assign(user, list->second.size());
    list->second.push_back(shared);
    if (const auto pages = members.pages.find(server); pages != members.pages.end())
      pages->second.group_of.insert_or_assign(user, std::nullopt);
    added = true;
  }
  if (!added) return;
  if (active) ctx.push(ShowMembers{server, {user}});
  state.record(Change::about(ChangeKind::members, server));
}

void apply_member_roles(State& state, const line::MemberRoles& roles) {
  const std::string server = text_of(roles.server);
  state.members.set_roles(server, text_of(roles.user), uuid_texts(roles.role_ids),
                          is_active_server(state, server));
  state.record(Change::about(ChangeKind::members, server));
}

void apply_member_gone(State& state, const line::MemberGone& gone) {
  const std::string user = text_of(gone.user);
  if (is_own(state, user)) return;
  const std::string server = text_of(gone.server);
  state.members.remove_member(server, user, is_active_server(state, server));
  state.record(Change::about(ChangeKind::members, server));
}

void apply_roles(State& state, const line::Roles& record) {
  const std::string server = text_of(record.server);
  const bool active = is_active_server(state, server);
  std::vector<api::Role> roles;
  roles.reserve(record.roles.size());
  for (const auto& role : record.roles)
    roles.push_back(state_role(server, role));

  // Members lose the roles the server no longer has before the new list is stored.
  std::vector<std::string> dropped;
  for (const auto& held : roles_of(state.servers, server)) {
    const bool kept = std::any_of(roles.begin(), roles.end(),
                                  [&](const api::Role& r) { return r.id == held.id; });
    if (!kept) dropped.push_back(held.id);
  }
  for (const auto& role : dropped)
    state.members.remove_role(server, role, active);
  set_roles(state.servers, server, std::move(roles));
  state.record(Change::about(ChangeKind::roles, server));
  state.record(Change::about(ChangeKind::members, server));
}

void apply_emoji(State& state, const line::Emoji& record) {
  auto& emojis = state.servers.available_emojis;
  const std::string id = text_of(record.id);
  if (std::any_of(emojis.begin(), emojis.end(),
                  [&](const api::CustomEmoji& e) { return e.id == id; }))
    return;
  emojis.push_back(
      api::CustomEmoji{id, record.name, record.url, text_of(record.server), record.server_name});
  state.record(ChangeKind::emojis);
}

void apply_emoji_gone(State& state, const line::EmojiGone& gone) {
  if (state.servers.remove_available_emoji(text_of(gone.id))) state.record(ChangeKind::emojis);
}

}  // namespace tivak::core
