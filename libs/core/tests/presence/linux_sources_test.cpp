#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "core/presence/now_playing.hpp"
#include "core/presence/os/linux/mpris_players.hpp"
#include "core/presence/os/linux/proc_processes.hpp"
#include "core/presence/process_games.hpp"

namespace tivak::core {
namespace {

class FakePlayers final : public MediaPlayers {
 public:
  std::vector<std::string> players() override {
    std::vector<std::string> names;
    for (const auto& [name, track] : tracks)
      names.push_back(name);
    return names;
  }
  PlayerTrack track(const std::string& player) override { return tracks.at(player); }
  std::optional<std::string> identity(const std::string& player) override {
    const auto found = identities.find(player);
    if (found == identities.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, PlayerTrack> tracks;  // in name order
  std::map<std::string, std::string> identities;
};

TEST(NowPlaying, FirstPlayerPlayingATitledTrack) {
  FakePlayers players;
  EXPECT_FALSE(now_playing(players));
  players.tracks["org.mpris.MediaPlayer2.a"] = {"Paused", "Quiet", {"X"}};
  players.tracks["org.mpris.MediaPlayer2.b"] = {"Playing", "", {"X"}};  // no title
  players.tracks["org.mpris.MediaPlayer2.c.instance42"] = {"Playing", "Song", {"Ann", "", "Bob"}};
  players.tracks["org.mpris.MediaPlayer2.d"] = {"Playing", "Later", {}};
  EXPECT_EQ(now_playing(players), (NowPlaying{"Song", "Ann, Bob", "c"}));

  players.identities["org.mpris.MediaPlayer2.c.instance42"] = "Player C";
  players.tracks["org.mpris.MediaPlayer2.c.instance42"].artists.clear();
  EXPECT_EQ(now_playing(players), (NowPlaying{"Song", std::nullopt, "Player C"}));
}

TEST(NowPlaying, WithoutASessionBusThereAreNoPlayers) {
  // A bus address that leads nowhere: no players, no track, no failure.
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string kept = saved ? saved : "";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tivak-bus", 1);
  MprisPlayers players(std::chrono::milliseconds(50));
  EXPECT_TRUE(players.players().empty());
  EXPECT_FALSE(players.track("org.mpris.MediaPlayer2.x").status);
  EXPECT_FALSE(now_playing(players));
  if (saved) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
  } else {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

class ListedProcesses final : public ProcessList {
 public:
  explicit ListedProcesses(std::vector<std::string> names) : names_(std::move(names)) {}
  std::vector<std::string> running() override { return names_; }

 private:
  std::vector<std::string> names_;
};

std::optional<DetectedGame> detect(std::vector<KnownGame> games, std::vector<std::string> running) {
  ProcessGameDetector detector(std::move(games), std::make_unique<ListedProcesses>(running), "");
  boost::asio::io_context context;
  std::optional<DetectedGame> found;
  boost::asio::co_spawn(
      context, detector.current_game(),
      [&](std::exception_ptr, std::optional<DetectedGame> game) { found = game; });
  context.run();
  return found;
}

TEST(ProcessGames, RunningExecutablesByFileNameInAnyCase) {
  const std::vector<KnownGame> games = {
      {"Chess", {"chess.exe", "chess-linux"}, "42", "abc"},
      {"Go", {"go.exe"}, std::nullopt, std::nullopt},
  };
  EXPECT_EQ(executable_name(R"(C:\Games\Chess\CHESS.EXE)"), "chess.exe");
  EXPECT_EQ(executable_name("/usr/games/chess-linux"), "chess-linux");
  EXPECT_FALSE(detect(games, {"/usr/bin/bash", "/usr/bin/chess"}));
  EXPECT_EQ(detect(games, {"/usr/bin/bash", "Z:\\games\\Go.exe", R"(C:\x\Chess.exe)"}),
            (DetectedGame{"Chess", "42", "abc"}))
      << "the first game of the list wins";
  EXPECT_EQ(detect(games, {"go.exe"}), (DetectedGame{"Go", std::nullopt, std::nullopt}));
}

TEST(ProcessGames, ProcListsEachProcessFirstArgument) {
  char pattern[] = "/tmp/tivak-proc-XXXXXX";
  const std::filesystem::path root = ::mkdtemp(pattern);
  const auto process = [&](std::string pid, std::string cmdline) {
    std::filesystem::create_directories(root / pid);
    std::ofstream(root / pid / "cmdline", std::ios::binary) << cmdline;
  };
  process("12", std::string("/usr/bin/game\0--fast\0", 21));
  process("13", "");  // a kernel thread
  process("self", std::string("/usr/bin/other\0", 15));
  std::filesystem::create_directories(root / "14");  // went away: no cmdline
  EXPECT_EQ(ProcProcesses(root).running(), (std::vector<std::string>{"/usr/bin/game"}));
  EXPECT_TRUE(ProcProcesses(root / "missing").running().empty());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tivak::core
