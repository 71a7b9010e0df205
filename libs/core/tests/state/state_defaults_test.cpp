#include <gtest/gtest.h>

#include <chrono>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(FreshState, SignedOutEmptyAndDefaulted) {
  const std::int64_t before = now_ms();
  const State state;
  const std::int64_t after = now_ms();
  EXPECT_FALSE(state.auth.signed_in());
  EXPECT_EQ(state.profiles.masked_name, "Blocked");
  EXPECT_TRUE(state.servers.bootstrap_loading);
  EXPECT_EQ(state.presence.sent, 255);
  ASSERT_EQ(state.dm_categories.categories.size(), 2u);
  EXPECT_EQ(state.dm_categories.categories[0], (DmCategory{"me", ""}));
  EXPECT_EQ(state.dm_categories.categories[1], (DmCategory{"all", ""}));
  EXPECT_GE(state.avatars.session, before);
  EXPECT_LE(state.avatars.session, after);
  EXPECT_EQ(state.app.session_epoch, 0u);
  EXPECT_FALSE(state.app.signing_out);
  EXPECT_FALSE(state.nav.active_server_id);
  EXPECT_TRUE(state.changes.empty());
  EXPECT_TRUE(state.prompts.empty());

  const Settings& s = state.settings;
  EXPECT_EQ(s.ui_zoom, 1.0f);
  EXPECT_EQ(s.screen_bitrate, 8);
  EXPECT_EQ(s.clip_seconds, 30);
  EXPECT_TRUE(s.rnnoise_enabled && s.echo_cancellation && s.replay_game_only);
  EXPECT_TRUE(s.clip_tracks.game && s.clip_tracks.friends && s.clip_tracks.mic);
  EXPECT_TRUE(s.ask_call_quality && s.launch_on_startup && s.close_to_tray);
  EXPECT_FALSE(s.clips_categorized || s.instant_replay || s.moments_league ||
               s.moments_counter_strike || s.match_whole_league || s.match_whole_counter_strike ||
               s.disable_popups || s.do_not_disturb || s.invisible || s.broadcast_music ||
               s.broadcast_game || s.voice_muted || s.voice_deafened || s.client_config_dirty);

  EXPECT_EQ(connection_status_word(state.voice.connection_status), "idle");
  EXPECT_FALSE(state.voice.meter_fault);
  EXPECT_FALSE(state.voice.active_voice_channel_id);
}

TEST(StatePrompts, CollectedInKindOrderAndReportedOnChange) {
  State state;
  state.app.call_prompt.emplace().id = 7;
  state.app.capture_fault = CaptureFault{};
  state.wisp_forms.open = OpenForm{"c", "f1"};
  state.wisp_approval.wisp_id = "w";
  EXPECT_EQ(state.collect_prompts(),
            (std::vector<Prompt>{Prompt::wisp_approval("w"), Prompt::form_sheet("f1"),
                                 Prompt::capture_fault(), Prompt::call_card(7)}));
  EXPECT_EQ(state.drain_changes().size(), 4u);
  EXPECT_TRUE(state.drain_changes().empty());

  state.wisp_forms.open->form_id = "f2";
  EXPECT_EQ(state.drain_changes(), (std::vector<Change>{Change::closed(Prompt::form_sheet("f1")),
                                                        Change::opened(Prompt::form_sheet("f2"))}));
}

}  // namespace
}  // namespace tivak::core
