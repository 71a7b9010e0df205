#include <gtest/gtest.h>

#include <string>

#include "base/json.hpp"
#include "core/config_sync/client_config.hpp"
#include "core/state/state.hpp"

namespace tivak::core::client_config {
namespace {

namespace json = base::json;

json::Value parse(std::string_view text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value) << text;
  return value ? std::move(*value) : json::Value();
}

TEST(ClientConfig, WritesItsMembersInOrder) {
  State state;
  state.settings.server_order = {"s2", "s1"};
  state.settings.server_groups.groups.push_back({"g1", "Friends", GroupColor::sky});
  state.settings.server_groups.assignments["s1"] = "g1";
  state.settings.favorite_server_id = "s2";
  state.settings.server_notification_prefs["s1"] = NotificationLevel::muted;
  EXPECT_EQ(json::dump(to_json(state)),
            R"({"serverOrder":["s2","s1"],)"
            R"("serverGroups":{"groups":[{"id":"g1","name":"Friends","color":"sky"}],)"
            R"("assignments":{"s1":"g1"}},"favoriteServerId":"s2","doNotDisturb":false,)"
            R"("invisible":false,"dmCategories":{"categories":[{"id":"me","name":""},)"
            R"({"id":"all","name":""}],"assignments":{},"collapsed":{}},"gifFavourites":[],)"
            R"("askCallQuality":true,"feedbackPrompt":{"prompted":[],"ignoreRun":0},)"
            R"("serverNotificationPrefs":{"s1":"muted"},"channelNotificationPrefs":{}})");

  // The telemetry value is written only when one is held, null included.
  read(state, parse(R"({"debugTelemetry": null})"));
  EXPECT_EQ(to_json(state).back(), json::Value());
  EXPECT_TRUE(to_json(state).contains("debugTelemetry"));
}

TEST(ClientConfig, ReadTakesWhatHasItsFormAndSkipsTheRest) {
  const auto start = [] {
    State state;
    state.settings.favorite_server_id = "fav";
    state.settings.server_order = {"a"};
    state.settings.server_groups.groups.push_back({"g", "G", GroupColor::rose});
    state.settings.server_groups.assignments["a"] = "g";
    state.settings.server_notification_prefs["a"] = NotificationLevel::all;
    state.settings.do_not_disturb = true;
    state.dm_categories.categories.push_back({"work", "Work"});
    state.dm_categories.assignments["d"] = "work";
    state.dm_categories.collapsed = {"work"};
    return state;
  };
  struct Case {
    const char* config;
    std::function<void(const State&)> check;
  };
  for (
      const Case& c : {
          Case{R"({"favoriteServerId": ""})",
               [](const State& s) { EXPECT_FALSE(s.settings.favorite_server_id); }},
          Case{R"({"favoriteServerId": null})",
               [](const State& s) { EXPECT_FALSE(s.settings.favorite_server_id); }},
          Case{R"({"favoriteServerId": 5})",
               [](const State& s) { EXPECT_FALSE(s.settings.favorite_server_id); }},
          Case{"{}", [](const State& s) { EXPECT_EQ(s.settings.favorite_server_id, "fav"); }},
          Case{R"({"serverGroups": null})",
               [](const State& s) {
                 EXPECT_TRUE(s.settings.server_groups.groups.empty());
                 EXPECT_TRUE(s.settings.server_groups.assignments.empty());
               }},
          Case{R"({"serverNotificationPrefs": "muted"})",
               [](const State& s) { EXPECT_EQ(s.settings.server_notification_prefs.size(), 1u); }},
          Case{R"({"serverNotificationPrefs": {}})",
               [](const State& s) { EXPECT_TRUE(s.settings.server_notification_prefs.empty()); }},
          Case{R"({"channelNotificationPrefs": {"c": "mentions", "d": "loud"}})",
               [](const State& s) {
                 EXPECT_EQ(s.settings.channel_notification_prefs,
                           (lenient::NotificationLevels{{"c", NotificationLevel::mentions}}));
               }},
          Case{R"({"doNotDisturb": "true", "invisible": true})",
               [](const State& s) {
                 EXPECT_TRUE(s.settings.do_not_disturb);
                 EXPECT_TRUE(s.settings.invisible);
               }},
          Case{R"({"serverOrder": ["s1", 2]})",
               [](const State& s) {
                 EXPECT_EQ(s.settings.server_order, std::vector<std::string>{"a"});
               }},
          Case{R"({"serverOrder": ["s1", "s2"]})",
               [](const State& s) {
                 EXPECT_EQ(s.settings.server_order, (std::vector<std::string>{"s1", "s2"}));
               }},
          Case{R"({"dmCategories": {"categories": [{"id": "work"}]}})",
               [](const State& s) { EXPECT_EQ(s.dm_categories.categories.size(), 3u); }},
          Case{R"({"dmCategories": {"categories": []}})",
               [](const State& s) {
                 EXPECT_EQ(s.dm_categories.categories,
                           (std::vector<DmCategory>{{"me", ""}, {"all", ""}}));
                 EXPECT_TRUE(s.dm_categories.assignments.empty());
                 EXPECT_TRUE(s.dm_categories.collapsed.empty());
               }},
          Case{
              R"({"feedbackPrompt": {"prompted": [3, 4], "ignoreRun": 2}, "gifFavourites": [{"id": 1}]})",
              [](const State& s) {
                EXPECT_EQ(s.settings.feedback_prompt_history.prompted,
                          (std::vector<std::uint64_t>{3, 4}));
                EXPECT_EQ(s.settings.gif_favourites.size(), 1u);
              }},
          Case{R"({"feedbackPrompt": {"prompted": "x"}, "gifFavourites": {}})",
               [](const State& s) {
                 EXPECT_TRUE(s.settings.feedback_prompt_history.prompted.empty());
                 EXPECT_TRUE(s.settings.gif_favourites.empty());
               }},
      }) {
    State state = start();
    read(state, parse(c.config));
    c.check(state);
    EXPECT_EQ(state.changes, std::vector<Change>{Change::plain(ChangeKind::settings)}) << c.config;
    EXPECT_FALSE(state.settings.client_config_dirty);
  }

  State state = start();
  read(state, parse("null"));
  read(state, parse("[1]"));
  EXPECT_TRUE(state.changes.empty());
  EXPECT_EQ(state.settings.favorite_server_id, "fav");
}

TEST(ClientConfig, CanonicalBytesSortMembersAtEveryDepth) {
  EXPECT_EQ(canonical_bytes(parse(R"({"b": 1, "a": {"d": 2, "c": [3, 1]}})")),
            R"({"a":{"c":[3,1],"d":2},"b":1})");
  EXPECT_EQ(canonical_bytes(parse(R"({"ab": 1, "a": 2, "B": 3})")), R"({"B":3,"a":2,"ab":1})");
  EXPECT_EQ(canonical_bytes(parse(R"([{"y": null, "x": "é"}])")), R"([{"x":"é","y":null}])");
}

TEST(ClientConfig, OnlySyncedFieldsDiffer) {
  Settings a;
  a.gif_favourites = {parse(R"({"id": 1, "url": "u"})")};
  Settings b = a;
  b.gif_favourites = {parse(R"({"url": "u", "id": 1})")};
  b.debug_telemetry = parse("true");
  b.disable_popups = true;
  b.ui_zoom = 1.5f;
  EXPECT_FALSE(differs(a, b));

  const std::vector<std::function<void(Settings&)>> edits = {
      [](Settings& s) { s.server_order.push_back("x"); },
      [](Settings& s) { s.server_groups.assignments["s"] = "g"; },
      [](Settings& s) { s.favorite_server_id = "f"; },
      [](Settings& s) { s.invisible = true; },
      [](Settings& s) { s.gif_favourites.push_back(parse("1")); },
      [](Settings& s) { s.ask_call_quality = false; },
      [](Settings& s) { s.feedback_prompt_history.ignore_run = 1; },
      [](Settings& s) { s.channel_notification_prefs["c"] = NotificationLevel::muted; },
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    Settings changed = a;
    edits[i](changed);
    EXPECT_TRUE(differs(a, changed)) << i;
  }
}

}  // namespace
}  // namespace tivak::core::client_config
