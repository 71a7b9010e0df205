#pragma once

// The user's own activity: what they listen to or play, as the JSON text that the line and
// the person records carry, kept current by a refresh every presence tick.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "core/presence/game_detector.hpp"
#include "core/state/own_presence.hpp"

namespace tivak::core {

class Actor;
class Client;
struct State;

// {"kind":"music","title":…,"artist":… or null,"app":…}
std::string music_json(const NowPlaying& playing);
// {"kind":"game","name":…}, and "appId", "icon", "iconUrl" when both the app id and the icon
// hash are known.
std::string game_json(const DetectedGame& game, std::string_view icon_host);

// Takes the activity a refresh found. A game that a refresh misses once stays for one more
// refresh while games are broadcast; anything else without a new text goes at once.
void offer_activity(OwnPresence& presence, std::optional<std::string> text, bool broadcast_game);

// On the actor: keeps the refreshed activity, shows it on the own person entry and tells the
// line when it changed.
void set_own_activity(Actor& actor, State& state, std::optional<std::string> text);

// Works out the activity from the music playing (when broadcast) or else the game running
// (when broadcast) and hands it to the actor; completes when the actor has taken it.
boost::asio::awaitable<void> refresh_activity(const Client& client);

}  // namespace tivak::core
