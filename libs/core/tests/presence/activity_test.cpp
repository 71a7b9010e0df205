#include <gtest/gtest.h>

#include "core/presence/activity.hpp"
#include "core/state/state.hpp"
#include "presence/core_fixture.hpp"

namespace tivak::core {
namespace {

using testing::LoneActor;
using testing::RunningCore;

constexpr std::string_view kGame = R"({"kind":"game","name":"Chess"})";

TEST(OwnActivity, TextsReadBackAsActivities) {
  EXPECT_EQ(music_json({"Song", "Band", "Player"}),
            R"({"kind":"music","title":"Song","artist":"Band","app":"Player"})");
  const auto unknown_artist = music_json({"Song", std::nullopt, "Player"});
  EXPECT_EQ(unknown_artist, R"({"kind":"music","title":"Song","artist":null,"app":"Player"})");
  EXPECT_EQ(UserActivity::from_json(unknown_artist),
            (UserActivity{MusicActivity{"Song", std::nullopt, "Player"}}));

  const auto full = game_json({"Chess", "42", "abc"}, "https://icons.example");
  EXPECT_EQ(full, R"({"kind":"game","name":"Chess","appId":"42","icon":"abc",)"
                  R"("iconUrl":"https://icons.example/app-icons/42/abc.png?size=64"})");
  EXPECT_TRUE(UserActivity::from_json(full));
  EXPECT_EQ(game_json({"Chess", "42", std::nullopt}, "https://icons.example"), kGame);
}

TEST(OwnActivity, AMissedGameStaysForOneRefresh) {
  struct Step {
    std::optional<std::string> found;
    bool broadcast_game;
    std::optional<std::string> held;
  };
  const std::string music = music_json({"Song", std::nullopt, "Player"});
  const std::vector<std::vector<Step>> runs = {
      {{std::string(kGame), true, std::string(kGame)},
       {{}, true, std::string(kGame)},
       {{}, true, {}}},
      {{std::string(kGame), true, std::string(kGame)}, {{}, false, {}}},
      {{music, true, music}, {{}, true, {}}},
      {{std::string(kGame), true, std::string(kGame)},
       {{}, true, std::string(kGame)},
       {std::string(kGame), true, std::string(kGame)},  // found again: a fresh grace
       {{}, true, std::string(kGame)}},
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    OwnPresence presence;
    for (std::size_t i = 0; i < runs[r].size(); ++i) {
      const auto& step = runs[r][i];
      offer_activity(presence, step.found, step.broadcast_game);
      EXPECT_EQ(presence.activity, step.held) << "run " << r << " step " << i;
    }
  }
}

TEST(OwnActivity, TheOwnEntryFollowsAndTheLineIsTold) {
  LoneActor lone;
  State& state = lone.state();
  state.auth.user_id = "me";
  state.profiles.put(KnownPerson::make("me", "Me", {}, {}, {}, {}));
  state.settings.broadcast_game = true;

  set_own_activity(lone.actor, state, std::string(kGame));
  EXPECT_EQ(state.profiles.find("me")->activity,
            ThreeState<UserActivity>(std::in_place, UserActivity{GameActivity{"Chess", std::nullopt, std::nullopt, std::nullopt}}));
  EXPECT_EQ(lone.changes(), (std::vector<Change>{Change::about(ChangeKind::presence, "me")}));
  EXPECT_EQ(lone.line.take().size(), 1u);

  set_own_activity(lone.actor, state, std::nullopt);  // held for one more refresh
  EXPECT_TRUE(lone.changes().empty());
  set_own_activity(lone.actor, state, std::nullopt);
  EXPECT_EQ(state.profiles.find("me")->activity, told_none<UserActivity>());
  EXPECT_EQ(lone.changes(), (std::vector<Change>{Change::about(ChangeKind::presence, "me")}));
  EXPECT_EQ(lone.line.take_texts().back(), "activity {}");
}

class OneGame final : public GameDetector {
 public:
  explicit OneGame(std::optional<DetectedGame> game) : game_(std::move(game)) {}
  boost::asio::awaitable<std::optional<DetectedGame>> current_game() override {
    ++asked;
    co_return game_;
  }
  std::string icon_host() const override { return "https://icons.example"; }
  std::atomic<int> asked{0};

 private:
  std::optional<DetectedGame> game_;
};

TEST(OwnActivity, RefreshPrefersMusicThenTheDetectedGame) {
  struct Case {
    bool music_playing, broadcast_music, broadcast_game;
    std::optional<DetectedGame> game;
    std::optional<std::string> shown;
  };
  const std::string music = music_json({"Song", "Band", "Player"});
  const std::vector<Case> cases = {
      {true, true, true, DetectedGame{"Chess", std::nullopt, std::nullopt}, music},
      {true, false, true, DetectedGame{"Chess", std::nullopt, std::nullopt}, std::string(kGame)},
      {false, true, false, DetectedGame{"Chess", std::nullopt, std::nullopt}, std::nullopt},
      {false, true, true, DetectedGame{"", std::nullopt, std::nullopt}, std::nullopt},  // a game without a name
      {false, true, true, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    RunningCore core;
    auto detector = std::make_shared<OneGame>(c.game);
    core.on_actor([&](Actor&, State& state) {
      if (c.music_playing) state.presence.music = NowPlaying{"Song", "Band", "Player"};
      state.settings.broadcast_music = c.broadcast_music;
      state.settings.broadcast_game = c.broadcast_game;
      state.presence.game_detector = detector;
    });
    const Client client = *core.client;
    core.rt.block_on(
        [client]() -> boost::asio::awaitable<void> { co_await refresh_activity(client); });
    EXPECT_EQ(core.on_actor([](Actor&, State& state) { return state.presence.activity; }), c.shown);
    EXPECT_EQ(detector->asked.load(), c.music_playing && c.broadcast_music ? 0 : c.broadcast_game);
  }
}

}  // namespace
}  // namespace tivak::core
