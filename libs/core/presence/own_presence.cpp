#include "core/presence/own_presence.hpp"

#include <utility>
#include <variant>

#include "base/json.hpp"
#include "core/actor/spawn.hpp"
#include "core/client.hpp"
#include "core/line/driver/line_requests.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

PresenceCode own_presence_code(const Settings& settings, const OwnPresence& presence,
                               std::int64_t now_ms) {
  if (settings.invisible) return kPresenceInvisible;
  if (settings.do_not_disturb) return kPresenceDnd;
  const bool idle = presence.idle_ms >= kAwayAfterMs;
  const bool silent = !presence.last_spoke_at || now_ms - *presence.last_spoke_at >= kAwayAfterMs;
  return idle && silent ? kPresenceAway : kPresenceOnline;
}

void send_own_presence(Actor& actor, State& state, bool force, std::int64_t now_ms) {
  const PresenceCode code = own_presence_code(state.settings, state.presence, now_ms);
  if (!force && code == state.presence.sent) return;

  if (const auto& self = state.auth.user_id) {
    KnownPerson* own = state.profiles.entries.find(*self);
    if (own && own->presence != code) {
      own->presence = code;
      state.record(Change::about(ChangeKind::presence, *self));
    }
  }

  base::json::Value args = base::json::Value::object();
  args["presence"] = std::string(presence_word(code));
  auto [reply, answer] = line::make_command_reply();
  line::send_line_request_with_reply(actor, state, "presence", std::move(args), std::move(reply));
  const std::uint64_t session = state.app.session_epoch;
  // Without a client left nobody waits: the answer is dropped and `sent` stays as it was.
  spawn_task(actor, [answer = std::move(answer), code, session](Client client) mutable {
    return presence_task(std::move(client), std::move(answer), code, session);
  });
}

void send_own_activity(Actor& actor, State& state, bool force) {
  auto& presence = state.presence;
  const auto told_none = core::told_none<std::string>();
  if (!force && !presence.activity && presence.activity_told == told_none) return;
  presence.activity_told =
      presence.activity ? ThreeState<std::string>(std::in_place, *presence.activity) : told_none;
  base::json::Value args = base::json::Value::object();
  if (presence.activity) args["activity"] = *presence.activity;
  line::send_line_request(actor, state, "activity", std::move(args));
}

void reannounce(Actor& actor, State& state, std::int64_t now_ms) {
  state.presence.sent = kPresenceUnknown;
  state.presence.activity_told.reset();
  state.app.stale = false;
  state.record(ChangeKind::app);
  send_own_presence(actor, state, true, now_ms);
  send_own_activity(actor, state, true);
}

boost::asio::awaitable<void> presence_task(Client client,
                                           runtime::Receiver<line::CallOutcome> answer,
                                           PresenceCode code, std::uint64_t session) {
  auto receiving = answer.receive();
  const auto outcome = co_await std::move(receiving);
  // A refused or lost request leaves `sent` alone, so the next evaluation sends again.
  if (!outcome || !std::holds_alternative<line::ServerAnswer>(*outcome)) co_return;
  auto record = [code, session](Actor&, State& state) {
    if (state.app.session_epoch == session) state.presence.sent = code;
  };
  auto recording = client.request(std::move(record));
  co_await std::move(recording);
}

}  // namespace tivak::core
