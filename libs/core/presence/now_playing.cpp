#include "core/presence/now_playing.hpp"

namespace tivak::core {
namespace {

constexpr std::string_view kPlayerPrefix = "org.mpris.MediaPlayer2.";

std::string application_of(MediaPlayers& players, const std::string& player) {
  if (auto name = players.identity(player); name && !name->empty()) return *name;
  std::string_view rest(player);
  if (rest.starts_with(kPlayerPrefix)) rest.remove_prefix(kPlayerPrefix.size());
  // A second copy of a player adds ".instance1234" to its name.
  return std::string(rest.substr(0, rest.find('.')));
}

}  // namespace

std::optional<NowPlaying> now_playing(MediaPlayers& players) {
  for (const auto& player : players.players()) {
    PlayerTrack track = players.track(player);
    if (track.status != "Playing" || !track.title || track.title->empty()) continue;
    NowPlaying playing;
    playing.title = std::move(*track.title);
    for (auto& artist : track.artists) {
      if (artist.empty()) continue;
      playing.artist = playing.artist ? *playing.artist + ", " + artist : std::move(artist);
    }
    playing.app = application_of(players, player);
    return playing;
  }
  return std::nullopt;
}

}  // namespace tivak::core
