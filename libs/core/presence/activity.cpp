#include "core/presence/activity.hpp"

#include <utility>
#include <variant>

#include <fmt/format.h>

#include "base/json.hpp"
#include "core/client.hpp"
#include "core/presence/own_presence.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

void put_text(base::json::Writer& w, std::string_view key, std::string_view text) {
  w.key(key);
  w.string(text);
}

bool reads_as_game(const std::optional<std::string>& text) {
  const auto activity = UserActivity::from_json(text);
  return activity && std::holds_alternative<GameActivity>(activity->kind);
}

}  // namespace

std::string music_json(const NowPlaying& playing) {
  std::string out;
  base::json::Writer w(out);
  w.begin_object();
  put_text(w, "kind", "music");
  put_text(w, "title", playing.title);
  w.key("artist");
  if (playing.artist) {
    w.string(*playing.artist);
  } else {
    w.null();
  }
  put_text(w, "app", playing.app);
  w.end_object();
  return out;
}

std::string game_json(const DetectedGame& game, std::string_view icon_host) {
  std::string out;
  base::json::Writer w(out);
  w.begin_object();
  put_text(w, "kind", "game");
  put_text(w, "name", game.name);
  if (game.app_id && game.icon) {
    put_text(w, "appId", *game.app_id);
    put_text(w, "icon", *game.icon);
    put_text(
        w, "iconUrl",
        fmt::format("{}/app-icons/{}/{}.png?size={}", icon_host, *game.app_id, *game.icon, 64));
  }
  w.end_object();
  return out;
}

void offer_activity(OwnPresence& presence, std::optional<std::string> text, bool broadcast_game) {
  if (text) {
    presence.game_held = false;
    presence.activity = std::move(text);
    return;
  }
  // One missed scan does not make a game vanish from the user's presence.
  if (broadcast_game && !presence.game_held && reads_as_game(presence.activity)) {
    presence.game_held = true;
    return;
  }
  presence.activity.reset();
}

void set_own_activity(Actor& actor, State& state, std::optional<std::string> text) {
  offer_activity(state.presence, std::move(text), state.settings.broadcast_game);
  if (const auto& self = state.auth.user_id) {
    const auto shown = UserActivity::from_json(state.presence.activity);
    if (state.profiles.set_activity(*self, shown)) {
      state.record(Change::about(ChangeKind::presence, *self));
    }
  }
  send_own_activity(actor, state, false);
}

boost::asio::awaitable<void> refresh_activity(const Client& client) {
  std::optional<std::string> text;
  bool broadcast_game = false;
  std::shared_ptr<GameDetector> detector;
  {
    const auto state = client.read();
    const auto& playing = state->presence.music;
    if (playing && state->settings.broadcast_music) text = music_json(*playing);
    broadcast_game = state->settings.broadcast_game;
    detector = state->presence.game_detector;
  }
  if (!text && detector && broadcast_game) {
    auto asking = detector->current_game();
    const auto game = co_await std::move(asking);
    if (game && !game->name.empty()) text = game_json(*game, detector->icon_host());
  }
  auto take = [text = std::move(text)](Actor& actor, State& state) mutable {
    set_own_activity(actor, state, std::move(text));
  };
  auto taking = client.request(std::move(take));
  co_await std::move(taking);
}

}  // namespace tivak::core
