#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/settings/clip_tracks.hpp"
#include "core/settings/feedback_prompt_history.hpp"
#include "core/settings/lenient_readers.hpp"
#include "core/settings/server_groups.hpp"

namespace tivak::core {

struct SettingsFile;

// The user's preferences. Every key reads leniently: a value that does not fit gives that
// setting its default. Written in declaration order.
struct Settings {
  std::optional<std::string> selected_mic_id;      // none: the system default device
  std::optional<std::string> selected_speaker_id;  // none: the system default device
  std::optional<std::string> selected_camera_id;
  std::optional<float> mic_sensitivity;
  std::optional<float> mic_gate_db;
  std::optional<float> mic_volume;
  std::optional<float> app_volume;
  bool rnnoise_enabled = true;
  bool echo_cancellation = true;
  std::uint8_t screen_bitrate = 8;  // 5 or 8
  bool clips_categorized = false;
  std::uint8_t clip_seconds = 30;  // 30, 60 or 90
  bool instant_replay = false;
  bool replay_game_only = true;
  ClipTracks clip_tracks;
  bool moments_league = false;
  bool moments_counter_strike = false;
  bool match_whole_league = false;
  bool match_whole_counter_strike = false;
  lenient::NotificationLevels server_notification_prefs;   // server id -> level
  lenient::NotificationLevels channel_notification_prefs;  // channel id -> level
  bool disable_popups = false;
  bool ask_call_quality = true;
  FeedbackPromptHistory feedback_prompt_history;
  bool do_not_disturb = false;
  bool invisible = false;
  bool broadcast_music = false;
  bool broadcast_game = false;
  std::vector<std::string> server_order;
  std::optional<std::string> favorite_server_id;
  ServerGroups server_groups;
  std::set<std::string> open_server_groups;
  std::set<std::string> collapsed_sections;
  TextMap last_text_channels;  // server id -> channel id
  float ui_zoom = 1.0f;        // 0.5 to 2.0
  bool launch_on_startup = true;
  bool close_to_tray = true;
  lenient::KeyBindings keybinds;                  // command id -> key combination, or none
  std::vector<base::json::Value> gif_favourites;  // as the GIF picker stored them
  bool voice_muted = false;
  bool voice_deafened = false;
  std::optional<base::json::Value> debug_telemetry;
  bool client_config_dirty = false;  // a synced change has not reached the service yet

  friend bool operator==(const Settings&, const Settings&) = default;

  // Writes settings.json in the folder (made when missing) so that it is never left torn.
  // A failure is logged and handed back; the settings stay in memory for the next save.
  static std::expected<void, std::string> write_json(const std::filesystem::path& folder,
                                                     const SettingsFile& file);

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    using namespace tivak::core::lenient;
    using S = Settings;
    return record<S>(
        "Settings", defaulted<OptionalText>("selectedMicId", &S::selected_mic_id),
        defaulted<OptionalText>("selectedSpeakerId", &S::selected_speaker_id),
        defaulted<OptionalText>("selectedCameraId", &S::selected_camera_id),
        defaulted<LevelNumber>("micSensitivity", &S::mic_sensitivity),
        defaulted<LevelNumber>("micGateDb", &S::mic_gate_db),
        defaulted<LevelNumber>("micVolume", &S::mic_volume),
        defaulted<LevelNumber>("appVolume", &S::app_volume),
        defaulted<OnSwitch>("rnnoiseEnabled", &S::rnnoise_enabled),
        defaulted<OnSwitch>("echoCancellation", &S::echo_cancellation),
        defaulted<BitrateChoice>("screenBitrate", &S::screen_bitrate),
        defaulted<OffSwitch>("clipsCategorized", &S::clips_categorized),
        defaulted<ClipLengthChoice>("clipSeconds", &S::clip_seconds),
        defaulted<OffSwitch>("instantReplay", &S::instant_replay),
        defaulted<OnSwitch>("replayGameOnly", &S::replay_game_only),
        defaulted<OrDefault<ClipTracks>>("clipTracks", &S::clip_tracks),
        defaulted<OffSwitch>("momentsLeague", &S::moments_league),
        defaulted<OffSwitch>("momentsCounterStrike", &S::moments_counter_strike),
        defaulted<OffSwitch>("matchWholeLeague", &S::match_whole_league),
        defaulted<OffSwitch>("matchWholeCounterStrike", &S::match_whole_counter_strike),
        defaulted<NotificationLevelMap>("serverNotificationPrefs", &S::server_notification_prefs),
        defaulted<NotificationLevelMap>("channelNotificationPrefs", &S::channel_notification_prefs),
        defaulted<OffSwitch>("disablePopups", &S::disable_popups),
        defaulted<OnSwitch>("askCallQuality", &S::ask_call_quality),
        defaulted<OrDefault<FeedbackPromptHistory>>("feedbackPromptHistory",
                                                    &S::feedback_prompt_history),
        defaulted<OffSwitch>("doNotDisturb", &S::do_not_disturb),
        defaulted<OffSwitch>("invisible", &S::invisible),
        defaulted<OffSwitch>("broadcastMusic", &S::broadcast_music),
        defaulted<OffSwitch>("broadcastGame", &S::broadcast_game),
        defaulted<TextList>("serverOrder", &S::server_order),
        defaulted<OptionalText>("favoriteServerId", &S::favorite_server_id),
        defaulted("serverGroups", &S::server_groups),
        defaulted<TextSet>("openServerGroups", &S::open_server_groups),
        defaulted<TextSet>("collapsedSections", &S::collapsed_sections),
        defaulted<LenientTextMap>("lastTextChannels", &S::last_text_channels),
        defaulted<ZoomFactor>("uiZoom", &S::ui_zoom),
        defaulted<OnSwitch>("launchOnStartup", &S::launch_on_startup),
        defaulted<OnSwitch>("closeToTray", &S::close_to_tray),
        defaulted<KeyBindingMap>("keybinds", &S::keybinds),
        defaulted<JsonValueList>("tivak_gif_favourites", &S::gif_favourites),
        defaulted<OffSwitch>("voiceMuted", &S::voice_muted),
        defaulted<OffSwitch>("voiceDeafened", &S::voice_deafened),
        defaulted<DiagnosticValue>("debugTelemetry", &S::debug_telemetry),
        defaulted<OffSwitch>("clientConfigDirty", &S::client_config_dirty));
  }
};

// Reads the settings record from a parsed value (an object, or an array in declared order);
// fails only for another kind of value or an array longer than the record.
base::json::Result<Settings> settings_from_value(base::json::Value value);

}  // namespace tivak::core
