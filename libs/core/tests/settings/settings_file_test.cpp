#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "api/api_base.hpp"
#include "core/settings/settings_file.hpp"

namespace tivak::core {
namespace {

namespace fs = std::filesystem;
namespace json = base::json;

// The file a start without one writes at its first save.
constexpr std::string_view kDefaultFile = R"({
  "selectedMicId": null,
  "selectedSpeakerId": null,
  "selectedCameraId": null,
  "micSensitivity": null,
  "micGateDb": null,
  "micVolume": null,
  "appVolume": null,
  "rnnoiseEnabled": true,
  "echoCancellation": true,
  "screenBitrate": 8,
  "clipsCategorized": false,
  "clipSeconds": 30,
  "instantReplay": false,
  "replayGameOnly": true,
  "clipTracks": {
    "game": true,
    "friends": true,
    "mic": true
  },
  "momentsLeague": false,
  "momentsCounterStrike": false,
  "matchWholeLeague": false,
  "matchWholeCounterStrike": false,
  "serverNotificationPrefs": {},
  "channelNotificationPrefs": {},
  "disablePopups": false,
  "askCallQuality": true,
  "feedbackPromptHistory": {
    "prompted": [],
    "ignoreRun": 0
  },
  "doNotDisturb": false,
  "invisible": false,
  "broadcastMusic": false,
  "broadcastGame": false,
  "serverOrder": [],
  "favoriteServerId": null,
  "serverGroups": {
    "groups": [],
    "assignments": {}
  },
  "openServerGroups": [],
  "collapsedSections": [],
  "lastTextChannels": {},
  "uiZoom": 1.0,
  "launchOnStartup": true,
  "closeToTray": true,
  "keybinds": {},
  "tivak_gif_favourites": [],
  "voiceMuted": false,
  "voiceDeafened": false,
  "debugTelemetry": null,
  "clientConfigDirty": false,
  "dmCategories": {
    "categories": [
      {
        "id": "me",
        "name": ""
      },
      {
        "id": "all",
        "name": ""
      }
    ],
    "assignments": {},
    "collapsed": {}
  },
  "gateway": null
})";

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

api::BaseAddress base_of(std::string_view text) {
  return api::parse_base(text).value();
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tivak-settings-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }

  SettingsFile load() { return SettingsFile::load(dir_, base_); }
  fs::path path() const { return dir_ / "settings.json"; }

  fs::path dir_;
  api::BaseAddress base_ = base_of("https://chat.example.com");
};

TEST_F(SettingsFileTest, DefaultFileByteForByte) {
  const SettingsFile file = load();
  EXPECT_FALSE(fs::exists(path()));
  ASSERT_TRUE(Settings::write_json(dir_, file));
  EXPECT_EQ(read_all(path()), kDefaultFile);
  EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));

  // Read back, it is the same file.
  EXPECT_EQ(load(), file);
}

TEST_F(SettingsFileTest, NoFolderGivesDefaults) {
  const SettingsFile file = SettingsFile::load(std::nullopt, base_);
  SettingsFile expected;
  expected.dm_categories.ensure_builtin();
  EXPECT_EQ(file, expected);
}

TEST_F(SettingsFileTest, UnreadableFilesGiveWay) {
  struct Case {
    std::string text;
    std::string why;  // the reader's message, position left out
  };
  const Case cases[] = {
      {"", "EOF while parsing a value"},
      {" \n\t ", "EOF while parsing a value"},
      {"[]", "invalid type: sequence, expected a settings object"},
      {"\xef\xbb\xbf{}", ""},
      {"{} x", "trailing characters"},
      {"{}{}", "trailing characters"},
      {R"({"micVolume": 1, "micVolume": 2})", "duplicate field `micVolume`"},
      {R"({"gateway": null, "gateway": null})", "duplicate field `gateway`"},
      {R"({"dmCategories": {"categories": []}, "dmCategories": {"categories": []}})",
       "duplicate field `dmCategories`"},
      {R"({"gateway": 5})", "invalid type: integer `5`, expected a string"},
      {R"({"dmCategories": {}})", "missing field `categories`"},
      {R"({"dmCategories": {"categories": [{"id": "work"}]}})", "missing field `name`"},
      {R"({"dmCategories": {"categories": [], "categories": []}})", "duplicate field `categories`"},
      {R"({"uiZoom": 1.5)", "EOF while parsing an object"},
      {"{\"selectedMicId\": \"\xff\"}", ""},
  };
  for (const auto& c : cases) {
    const auto read = SettingsFile::from_text(c.text);
    ASSERT_FALSE(read.has_value()) << c.text;
    if (!c.why.empty()) {
      EXPECT_EQ(read.error().message, c.why) << c.text;
    }

    write_text(path(), c.text);
    fs::remove(dir_ / "settings.json.unreadable");
    SettingsFile expected;
    expected.dm_categories.ensure_builtin();
    EXPECT_EQ(load(), expected) << c.text;
    // The file stays as it was, and a copy is kept for the user beside it.
    EXPECT_EQ(read_all(path()), c.text);
    EXPECT_EQ(read_all(dir_ / "settings.json.unreadable"), c.text);
  }
}

TEST_F(SettingsFileTest, KeysReadOneByOne) {
  write_text(path(), R"( {
    "rnnoiseEnabled": "no",
    "instantReplay": "true",
    "uiZoom": 0.1,
    "clipSeconds": "90",
    "screenBitrate": 5.0,
    "serverOrder": ["a", 1],
    "openServerGroups": ["x", "x"],
    "keybinds": {"mute": null},
    "selectedMicId": "",
    "foo": {"deep": [[[1]]]},
    "foo": 2,
    "gateway": "wss://gw.example.com/ws",
    "dmCategories": {"categories": [{"id": "work", "name": "Work"}],
                     "collapsed": {"work": true, "play": false}}
  } )");
  const SettingsFile file = load();
  EXPECT_TRUE(file.rnnoise_enabled);
  EXPECT_TRUE(file.instant_replay);
  EXPECT_EQ(file.ui_zoom, 0.5f);
  EXPECT_EQ(file.clip_seconds, 30);
  EXPECT_EQ(file.screen_bitrate, 5);
  EXPECT_TRUE(file.server_order.empty());
  EXPECT_EQ(file.open_server_groups, (std::set<std::string>{"x"}));
  EXPECT_EQ(file.keybinds, (lenient::KeyBindings{{"mute", std::nullopt}}));
  EXPECT_EQ(file.selected_mic_id, "");
  EXPECT_FALSE(file.gateway.has_value());  // another scheme than the service's
  ASSERT_EQ(file.dm_categories.categories.size(), 3u);
  EXPECT_EQ(file.dm_categories.categories[2].id, "work");
  EXPECT_EQ(file.dm_categories.collapsed, (std::vector<std::string>{"work"}));
  EXPECT_FALSE(fs::exists(dir_ / "settings.json.unreadable"));

  // The unknown key is gone from the next file written.
  ASSERT_TRUE(Settings::write_json(dir_, file));
  EXPECT_EQ(read_all(path()).find("foo"), std::string::npos);
  EXPECT_EQ(load(), file);
}

TEST_F(SettingsFileTest, GatewayKeptOnlyOnTheServiceSite) {
  struct Case {
    std::string base;
    std::string gateway;
    bool kept;
  };
  const Case cases[] = {
      {"https://chat.example.com", "https://gw.eu.example.com/ws", true},
      {"https://chat.example.com", "HTTPS://GW.Example.COM", true},
      {"https://chat.example.com", "https://example.com", true},
      {"https://chat.example.com", "https://gw.example.org", false},
      {"https://chat.example.com", "http://gw.example.com", false},
      {"https://chat.example.com", "gw.example.com", false},
      {"https://chat.example.com", "not a url", false},
      {"http://127.0.0.1:5231", "http://127.0.0.1:6000/ws", true},
      {"http://127.0.0.1:5231", "http://0.0.1:5231", false},
      {"http://[::1]:5231", "http://[::1]:9", true},
      {"http://localhost:5231", "http://localhost:1", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gateway_for_service(c.gateway, base_of(c.base)).has_value(), c.kept)
        << c.base << " " << c.gateway;
  }
  write_text(path(), R"({"gateway": "https://gw.example.com/ws"})");
  EXPECT_EQ(load().gateway, "https://gw.example.com/ws");
  write_text(path(), R"({"gateway": null})");
  EXPECT_EQ(load().gateway, std::nullopt);
}

TEST_F(SettingsFileTest, RoundTripOfEverySetting) {
  SettingsFile file = load();
  file.selected_mic_id = "mic \"1\"";
  file.mic_gate_db = -40.5f;
  file.mic_volume = 0.1f;
  file.screen_bitrate = 5;
  file.clip_seconds = 90;
  file.clip_tracks.friends = false;
  file.server_notification_prefs = {{"s", NotificationLevel::muted}};
  file.channel_notification_prefs = {{"c", NotificationLevel::mentions}};
  file.feedback_prompt_history = {{1, 18446744073709551615u}, 4};
  file.server_order = {"b", "a", "b"};
  file.server_groups.groups = {{"g", "Games", GroupColor::emerald}};
  file.server_groups.assignments = {{"s", "g"}};
  file.open_server_groups = {"g"};
  file.collapsed_sections = {"x", "y"};
  file.last_text_channels = {{"s", "c"}};
  file.ui_zoom = 1.1f;
  file.keybinds = {{"mute", "Ctrl+M"}, {"deafen", std::nullopt}};
  file.gif_favourites = {json::parse(R"({"url": "u", "size": [1, 2.5]})").value()};
  file.debug_telemetry = json::parse(R"([true])").value();
  file.client_config_dirty = true;
  file.dm_categories.assignments = {{"dm", "all"}};
  file.dm_categories.collapsed = {"me"};
  file.gateway = "https://gw.example.com";
  ASSERT_TRUE(Settings::write_json(dir_, file));
  EXPECT_EQ(load(), file);
}

TEST_F(SettingsFileTest, SaveMakesPrivateFolders) {
  const fs::path folder = dir_ / "a" / "b";
  ASSERT_TRUE(Settings::write_json(folder, SettingsFile{}));
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((folder / "settings.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsFileTest, FailedSaveIsReported) {
  write_text(dir_ / "file", "x");
  const auto saved = Settings::write_json(dir_ / "file" / "sub", SettingsFile{});
  ASSERT_FALSE(saved.has_value());
  EXPECT_NE(saved.error().find("file/sub"), std::string::npos);
}

// A process killed in the middle of saving leaves the earlier file or the new one, whole.
TEST_F(SettingsFileTest, KilledSaveNeverTearsTheFile) {
  SettingsFile small = load();
  SettingsFile large = small;
  for (int i = 0; i < 2000; ++i)
    large.server_order.push_back("server-" + std::to_string(i));
  ASSERT_TRUE(Settings::write_json(dir_, small));
  const std::string small_text = small.to_text();
  const std::string large_text = large.to_text();

  for (int round = 0; round < 30; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i)
        (void)Settings::write_json(dir_, i % 2 ? small : large);
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 500));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = read_all(path());
    EXPECT_TRUE(now == small_text || now == large_text) << "round " << round;
  }
  EXPECT_TRUE(SettingsFile::from_text(read_all(path())).has_value());
}

}  // namespace
}  // namespace tivak::core
