#include "core/apply/apply_common.hpp"

#include <algorithm>

#include "core/state/timestamp.hpp"
#include "core/wisps/avatar_url.hpp"

namespace tivak::core {

std::optional<std::string> avatar_address(const EventContext& ctx, std::string_view owner,
                                          const std::optional<std::string>& reference) {
  std::optional<std::string_view> given;
  if (reference) given = *reference;
  return media::avatar_url(owner, given, ctx.media_base());
}

bool is_own(const State& state, std::string_view user_id) {
  return state.auth.user_id && *state.auth.user_id == user_id;
}

bool is_blocked(const State& state, std::string_view user_id) {
  return state.social.blocked_ids.contains(user_id);
}

bool is_removed(const State& state, std::string_view channel_id) {
  return state.channels.gone_at.contains(channel_id);
}

const ServerRecord* find_server(const State& state, std::string_view server_id) {
  const auto& list = state.servers.list;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const ServerRecord& s) { return s.id == server_id; });
  return it != list.end() ? &*it : nullptr;
}

std::optional<std::string> server_icon(const State& state, std::string_view server_id) {
  const ServerRecord* server = find_server(state, server_id);
  if (!server) return std::nullopt;
  return server->icon_url;
}

MessageRun message_run(const line::Run& run) {
  return MessageRun{text_of(run.id), text_of(run.user), run.name, run.command};
}

void note_wisp_run(State& state, std::int64_t now, const std::optional<line::Run>& run) {
  if (run) state.note_run(now, message_run(*run));
}

std::string millis_text(std::int64_t ms) {
  return to_rfc3339(utc_date_time(ms * 1000), FractionWidth::millis);
}

}  // namespace tivak::core
