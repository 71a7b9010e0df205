#include <gtest/gtest.h>

#include <string>

#include "base/json.hpp"
#include "core/settings/settings.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

json::Value parsed(std::string_view text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(json::Value());
}

// Reads {"<key>": <value>} as settings from a parsed value.
Settings with(std::string_view key, std::string_view value) {
  auto settings = settings_from_value(parsed(fmt::format("{{\"{}\": {}}}", key, value)));
  EXPECT_TRUE(settings.has_value()) << key << ": " << value;
  return settings.value_or(Settings{});
}

// One key's value as the settings file writes it.
std::string written(const Settings& settings, std::string_view key) {
  const std::string text = json::to_text(settings);
  json::TextReader r(text);
  r.peek();
  r.bump();
  std::string scratch;
  bool more = true;
  while (more) {
    std::string_view name;
    std::string_view span;
    if (!r.read_key(name, scratch) || !r.expect_colon() || !r.skip_value(&span)) break;
    if (name == key) return std::string(span);
    if (!r.next_in_object(more)) break;
  }
  return "<missing>";
}

TEST(SettingsValues, Switches) {
  struct Case {
    std::string value;
    bool off_default;  // what an off-by-default switch reads
    bool on_default;   // what an on-by-default switch reads
  };
  const Case cases[] = {
      {"true", true, true},        {"false", false, false},   {"\"true\"", true, true},
      {"\"false\"", false, false}, {"\"True\"", false, true}, {"\" true\"", false, true},
      {"\"no\"", false, true},     {"\"\"", false, true},     {"1", false, true},
      {"0", false, true},          {"null", false, true},     {"[]", false, true},
      {"{}", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(with("instantReplay", c.value).instant_replay, c.off_default) << c.value;
    EXPECT_EQ(with("clientConfigDirty", c.value).client_config_dirty, c.off_default) << c.value;
    EXPECT_EQ(with("rnnoiseEnabled", c.value).rnnoise_enabled, c.on_default) << c.value;
    EXPECT_EQ(with("closeToTray", c.value).close_to_tray, c.on_default) << c.value;
  }
}

TEST(SettingsValues, Numbers) {
  struct Case {
    std::string key;
    std::string value;
    std::string written;  // the key's value as written back
  };
  const Case cases[] = {
      {"uiZoom", "3", "2.0"},
      {"uiZoom", "0.1", "0.5"},
      {"uiZoom", "1.25", "1.25"},
      {"uiZoom", "\"1.5\"", "1.0"},
      {"uiZoom", "1e300", "1.0"},
      {"uiZoom", "1e39", "1.0"},
      {"uiZoom", "-1e39", "1.0"},
      {"uiZoom", "null", "1.0"},
      {"uiZoom", "0.3333333333", "0.5"},
      {"uiZoom", "1.1", "1.1"},
      {"micGateDb", "-40", "-40.0"},
      {"micGateDb", "1e39", "null"},
      {"micGateDb", "\"-40\"", "null"},
      {"micVolume", "0.1", "0.1"},
      {"micVolume", "123456789", "123456790.0"},
      {"micSensitivity", "true", "null"},
      {"screenBitrate", "5", "5"},
      {"screenBitrate", "5.0", "5"},
      {"screenBitrate", "8", "8"},
      {"screenBitrate", "5.5", "8"},
      {"screenBitrate", "10", "8"},
      {"screenBitrate", "6", "8"},
      {"screenBitrate", "\"5\"", "8"},
      {"screenBitrate", "null", "8"},
      {"clipSeconds", "90", "90"},
      {"clipSeconds", "60.9", "60"},
      {"clipSeconds", "60.7", "60"},
      {"clipSeconds", "45", "30"},
      {"clipSeconds", "-60", "30"},
      {"clipSeconds", "\"60\"", "30"},
      {"clipSeconds", "\"90\"", "30"},
      {"clipSeconds", "null", "30"},
      {"clipSeconds", "1e300", "30"},
      {"clipSeconds", "-1e300", "30"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(with(c.key, c.value), c.key), c.written) << c.key << ": " << c.value;
  }
  EXPECT_FLOAT_EQ(with("micGateDb", "-40").mic_gate_db.value_or(0), -40.0f);
}

TEST(SettingsValues, Collections) {
  struct Case {
    std::string key;
    std::string value;
    std::string written;
  };
  const Case cases[] = {
      {"serverNotificationPrefs",
       R"({"a": "muted", "b": "loud", "c": {"all": null}, "d": {"all": 1}, "e": 5})",
       R"({"a":"muted","c":"all"})"},
      {"serverNotificationPrefs", R"({"s1": {"mentions": null}})", R"({"s1":"mentions"})"},
      {"serverNotificationPrefs", R"({"s1": {}, "s2": {"all": null, "muted": null}})", "{}"},
      {"channelNotificationPrefs", R"(["muted"])", "{}"},
      {"channelNotificationPrefs", R"("all")", "{}"},
      {"selectedMicId", "7", "null"},
      {"selectedMicId", "\"\"", "\"\""},
      {"favoriteServerId", "\"s\"", "\"s\""},
      {"serverOrder", R"(["a", 1, "b"])", "[]"},
      {"serverOrder", R"(["b", "a", "b"])", R"(["b","a","b"])"},
      {"serverOrder", R"("a")", "[]"},
      {"collapsedSections", R"(["x", "y", "x"])", R"(["x","y"])"},
      {"openServerGroups", R"(["x", "x"])", R"(["x"])"},
      {"openServerGroups", R"(["x", null])", "[]"},
      {"lastTextChannels", R"({"s": "c"})", R"({"s":"c"})"},
      {"lastTextChannels", R"({"s": "c", "t": 1})", "{}"},
      {"lastTextChannels", "[]", "{}"},
      {"keybinds", R"({"mute": "Ctrl+M", "deafen": null})", R"({"deafen":null,"mute":"Ctrl+M"})"},
      {"keybinds", R"({"mute": "Ctrl+M", "deafen": true})", "{}"},
      {"keybinds", R"({"mute": 5})", "{}"},
      {"tivak_gif_favourites", R"([{"url": "u", "w": 1.5}, 3, "x", null])",
       R"([{"url":"u","w":1.5},3,"x",null])"},
      {"tivak_gif_favourites", R"({"url": "u"})", "[]"},
      {"debugTelemetry", R"({"b": 1, "a": [true]})", R"({"b":1,"a":[true]})"},
      {"debugTelemetry", "null", "null"},
      {"debugTelemetry", "0", "0"},
      {"clipTracks", R"({"game": false, "friends": false, "mic": false})",
       R"({"game":false,"friends":false,"mic":false})"},
      {"clipTracks", R"({"game": true, "friends": false, "mic": true, "extra": [1]})",
       R"({"game":true,"friends":false,"mic":true})"},
      {"clipTracks", R"({"game": false})", R"({"game":true,"friends":true,"mic":true})"},
      {"clipTracks", R"({"game": true, "friends": false})",
       R"({"game":true,"friends":true,"mic":true})"},
      {"clipTracks", R"({"game": "false", "friends": true, "mic": true})",
       R"({"game":true,"friends":true,"mic":true})"},
      {"clipTracks", "[true, false, true]", R"({"game":true,"friends":false,"mic":true})"},
      {"clipTracks", "[true, false]", R"({"game":true,"friends":true,"mic":true})"},
      {"clipTracks", "[false, false, false, false]", R"({"game":true,"friends":true,"mic":true})"},
      {"feedbackPromptHistory", "{}", R"({"prompted":[],"ignoreRun":0})"},
      {"feedbackPromptHistory", "[]", R"({"prompted":[],"ignoreRun":0})"},
      {"feedbackPromptHistory", R"({"prompted": [1, 2]})", R"({"prompted":[1,2],"ignoreRun":0})"},
      {"feedbackPromptHistory", R"({"ignoreRun": 3, "other": 1})",
       R"({"prompted":[],"ignoreRun":3})"},
      {"feedbackPromptHistory", "[[7], 2]", R"({"prompted":[7],"ignoreRun":2})"},
      {"feedbackPromptHistory", R"({"prompted": [1.5], "ignoreRun": 3})",
       R"({"prompted":[],"ignoreRun":0})"},
      {"feedbackPromptHistory", R"({"prompted": [-1]})", R"({"prompted":[],"ignoreRun":0})"},
      {"feedbackPromptHistory", R"({"ignoreRun": 4294967296})", R"({"prompted":[],"ignoreRun":0})"},
      {"feedbackPromptHistory", R"({"ignoreRun": 4294967295})",
       R"({"prompted":[],"ignoreRun":4294967295})"},
      {"feedbackPromptHistory", "[[], 1, 2]", R"({"prompted":[],"ignoreRun":0})"},
      {"feedbackPromptHistory", R"({"prompted": null})", R"({"prompted":[],"ignoreRun":0})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(with(c.key, c.value), c.key), c.written) << c.key << ": " << c.value;
  }
}

TEST(SettingsValues, ServerGroups) {
  const std::string name40(40, 'n');
  const std::string accents =
      "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
      "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
      "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
      "\u00e9\u00e9\u00e9";  // 33 characters, 66 bytes
  const auto settings = with("serverGroups", fmt::format(R"({{
    "groups": [
      {{"id": "g", "name": "first", "color": "sky"}},
      {{"id": "g", "name": "second"}},
      {{"name": "no id"}},
      {{"id": "", "name": "empty id"}},
      {{"id": 5}},
      "not a group",
      {{"id": "h", "name": "{}", "color": "Rose"}},
      {{"id": "i", "name": "{}", "color": "violet"}},
      {{"id": "j", "name": 3, "color": 1}}
    ],
    "assignments": {{"s1": "g", "s2": "unknown", "s3": "h", "s4": 7}}
  }})",
                                                         name40, accents));
  const auto& groups = settings.server_groups.groups;
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0], (ServerGroup{"g", "first", GroupColor::sky}));
  EXPECT_EQ(groups[1], (ServerGroup{"h", std::string(32, 'n'), GroupColor::rose}));
  EXPECT_EQ(groups[2].name.size(), 64u);  // 32 two-byte characters
  EXPECT_EQ(groups[2].color, GroupColor::violet);
  EXPECT_EQ(groups[3], (ServerGroup{"j", "", GroupColor::rose}));
  EXPECT_EQ(settings.server_groups.assignments, (TextMap{{"s1", "g"}, {"s3", "h"}}));

  EXPECT_EQ(with("serverGroups", "[1]").server_groups, ServerGroups{});
  EXPECT_EQ(with("serverGroups", R"({"groups": {}, "assignments": {"s": "g"}})").server_groups,
            ServerGroups{});
  EXPECT_EQ(json::dump(json::to_value(
                with("serverGroups", R"({"groups": [{"id": "g"}]})"))["serverGroups"]),
            R"({"groups":[{"id":"g","name":"","color":"rose"}],"assignments":{}})");
}

TEST(SettingsRecord, WholeRecord) {
  EXPECT_EQ(settings_from_value(parsed("{}")).value(), Settings{});
  EXPECT_EQ(settings_from_value(parsed("[]")).value(), Settings{});

  const auto zoomed = settings_from_value(parsed(R"({"uiZoom": 3})")).value();
  Settings expected;
  expected.ui_zoom = 2.0f;
  EXPECT_EQ(zoomed, expected);

  // Keys of the file around the record, and keys in another letter case, are skipped.
  EXPECT_EQ(
      settings_from_value(parsed(R"({"dmCategories": 5, "gateway": [], "UiZoom": 3})")).value(),
      Settings{});

  EXPECT_EQ(settings_from_value(parsed(R"("settings")")).error().message,
            R"(invalid type: string "settings", expected struct Settings)");
  EXPECT_EQ(settings_from_value(parsed("7")).error().message,
            "invalid type: integer `7`, expected struct Settings");
}

TEST(SettingsRecord, ArrayForm) {
  std::string all = "[";
  for (int i = 0; i < 43; ++i)
    all += i ? ",null" : "null";
  const auto read = settings_from_value(parsed(all + "]"));
  ASSERT_TRUE(read.has_value());
  // Every position is read: null gives each reader's own answer.
  EXPECT_TRUE(read->rnnoise_enabled);
  EXPECT_FALSE(read->instant_replay);
  EXPECT_EQ(read->ui_zoom, 1.0f);

  const auto first = settings_from_value(parsed(R"(["mic", null, null, 2.5])")).value();
  EXPECT_EQ(first.selected_mic_id, "mic");
  EXPECT_EQ(first.mic_sensitivity, 2.5f);

  const auto longer = settings_from_value(parsed(all + ",null]"));
  ASSERT_FALSE(longer.has_value());
  EXPECT_EQ(longer.error().message, "invalid length 44, expected fewer elements in array");
}

}  // namespace
}  // namespace tivak::core
