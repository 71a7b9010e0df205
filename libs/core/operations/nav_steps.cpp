#include "core/operations/nav_steps.hpp"

#include <algorithm>
#include <utility>

#include "core/actor/actor.hpp"
#include "core/apply/channel_moves.hpp"
#include "core/line/driver/read_view.hpp"
#include "core/operations/read_marks.hpp"
#include "core/state/channel_choice.hpp"
#include "core/state/message_tail.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

const std::vector<ChannelRecord>* server_channels(const State& state, const std::string& server) {
  const auto list = state.channels.by_server.find(server);
  return list != state.channels.by_server.end() ? &list->second : nullptr;
}

bool has_voice_channel(const std::vector<ChannelRecord>& list, const std::string& id) {
  return std::any_of(list.begin(), list.end(),
                     [&](const ChannelRecord& c) { return c.id == id && c.type == 1; });
}

}  // namespace

void enter_server(Actor& actor, State& state, const std::string& server,
                  std::optional<std::string> channel) {
  auto& nav = state.nav;
  std::optional<std::string> left = std::exchange(nav.active_channel_id, std::nullopt);
  state.messages.replying_to.reset();
  state.messages.flash.reset();
  state.servers.server_loading = false;

  nav.active_server_id = server;
  nav.active_channel_id = channel;
  nav.active_dm_recipient.reset();
  const auto* list = server_channels(state, server);
  state.channels.open = list ? *list : std::vector<ChannelRecord>{};
  switch_members_to(state.members, server);
  for (const auto& c : state.channels.open)
    state.channels.server_map.insert_or_assign(c.id, server);
  if (channel) {
    remember_text_channel(state, server, *channel);
    state.channels.last_by_server.insert_or_assign(server, *channel);
  }
  state.record(ChangeKind::nav);
  state.record(Change::about(ChangeKind::channels, server));
  move_channel(actor, state, std::move(left), std::move(channel), actor.clocks().wall_ms());
}

EnterReply enter_step(Actor& actor, State& state, const std::string& server,
                      std::optional<std::string> asked) {
  auto& nav = state.nav;
  std::optional<std::string> hint;
  bool lurk = false;
  const bool home_lurking = !nav.active_server_id && nav.home_section == HomeSection::lurking &&
                            !nav.active_channel_id && !nav.pending_dm;
  const bool server_lurking = nav.active_server_id && nav.server_section == ServerSection::lurking;
  if (asked) {
    nav.server_section = ServerSection::channels;
    hint = std::move(asked);
  } else if (!state.lurk.lurks.empty() && (home_lurking || server_lurking)) {
    nav.server_section = ServerSection::lurking;
    lurk = true;
  } else {
    nav.server_section = ServerSection::channels;
    if (const auto last = state.channels.last_by_server.find(server);
        last != state.channels.last_by_server.end()) {
      hint = last->second;
    }
  }

  const auto* list = server_channels(state, server);
  EnterReply reply;
  reply.channels_known = list != nullptr;
  reply.layout_known = state.channels.layouts.contains(server);
  reply.roles_known = state.servers.roles_by_server.contains(server);
  reply.members_cached = state.members.cache.contains(server);
  const std::optional<std::string> voice = state.voice.active_voice_channel_id;

  if (reply.channels_known && reply.layout_known) {
    if (hint && voice && *voice == *hint && has_voice_channel(*list, *hint)) {
      enter_server(actor, state, server, hint);
      return reply;
    }
    if (lurk) {
      enter_server(actor, state, server, std::nullopt);
      return reply;
    }
    auto chosen = choose_text_channel(state, server, hint);
    if (!chosen) {
      enter_server(actor, state, server, std::nullopt);
      return reply;
    }
    const bool cached = in_both(state.messages, *chosen);
    enter_server(actor, state, server, chosen);
    if (cached) {
      mark_read(actor, state, *chosen);
      reply.kind = EnterReply::Kind::cached_channel;
    } else {
      state.messages.loading = true;
      reply.kind = EnterReply::Kind::loading_channel;
    }
    reply.channel = std::move(chosen);
    return reply;
  }

  std::optional<std::string> left = std::exchange(nav.active_channel_id, std::nullopt);
  state.messages.loading = true;
  state.servers.server_loading = false;
  nav.active_server_id = server;
  nav.active_dm_recipient.reset();
  state.channels.open = list ? *list : std::vector<ChannelRecord>{};
  switch_members_to(state.members, server);
  if (hint) state.channels.last_by_server.insert_or_assign(server, *hint);
  state.record(ChangeKind::nav);
  std::optional<std::string> guess = hint;
  if (lurk || (hint && voice && *hint == *voice)) guess.reset();
  move_channel(actor, state, std::move(left), guess, actor.clocks().wall_ms());
  reply.kind = EnterReply::Kind::needs_loads;
  reply.lurk = lurk;
  reply.channel = std::move(guess);
  return reply;
}

std::optional<std::string> channel_step(Actor& actor, State& state, const std::string& server,
                                        std::optional<std::string> hint, bool no_channel) {
  const auto& nav = state.nav;
  if (!nav.active_server_id || *nav.active_server_id != server || nav.active_channel_id) {
    return std::nullopt;
  }
  std::optional<std::string> chosen;
  if (!no_channel) {
    std::optional<std::string_view> lookup;
    if (hint) {
      lookup = *hint;
    } else if (const auto last = state.channels.last_by_server.find(server);
               last != state.channels.last_by_server.end()) {
      lookup = last->second;
    }
    chosen = choose_text_channel(state, server, lookup);
  }
  const auto& voice = state.voice.active_voice_channel_id;
  if (voice && hint && *hint == *voice && has_voice_channel(state.channels.open, *voice)) {
    chosen = *voice;
  }
  enter_server(actor, state, server, chosen);
  const ChannelRecord* found = chosen ? channel_by_id(state, *chosen) : nullptr;
  if (!found || found->type != 0) {
    state.messages.loading = false;
    return std::nullopt;
  }
  return chosen;
}

void view_step(Actor& actor, State& state) {
  line::set_viewed_channel(actor, state, state.nav.active_channel_id, actor.clocks().wall_ms());
}

}  // namespace tivak::core
