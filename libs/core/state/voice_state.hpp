#pragma once

// The user's own call state. The voice side fills it; a fresh one is idle with nothing held.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/state/capture_fault.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

struct VoicePeer {
  std::string user_id;
  std::optional<std::string> display_name;
  bool is_muted = false;
  bool is_deafened = false;
  float volume = 1.0f;
  bool is_screen_sharing = false;
  bool is_camera_on = false;
};

enum class ConnectionStatus : std::uint8_t { idle, connecting, connected, error };
std::string_view connection_status_word(ConnectionStatus status);

// Microphone health: starting, ready, or unavailable at a stage of the chain.
struct MicUnavailable {
  enum class Stage : std::uint8_t { capture, processing, transport };
  Stage stage = Stage::capture;
  std::string message;
  std::optional<std::string> error_name;
  bool permission_denied = false;
};
struct DeviceStarting {};
struct DeviceReady {};
using MicHealth = std::variant<DeviceStarting, DeviceReady, MicUnavailable>;

struct SpeakerUnavailable {
  std::string message;
};
using SpeakerHealth = std::variant<DeviceReady, SpeakerUnavailable>;

struct DeviceNotice {
  std::string key;
  std::optional<std::string> device;
};

// What a watched stream is doing (0 to 8), with an optional explanation.
struct StreamDiagnostic {
  std::uint8_t state = 0;
  std::optional<std::string> message;
};

struct StreamStats {
  std::string codec;
  std::string decoder;
  bool hardware = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t decoded_fps = 0;
  std::uint32_t kbps = 0;
  float loss_pct = 0;
  float decode_ms = 0;
  std::optional<std::uint8_t> layer;
};

struct RegionMove {
  std::string name;
  std::int64_t at = 0;  // milliseconds since 1970
};

enum class MeterFault : std::uint8_t { blocked, in_use, missing, failed };

struct ShareSendStats {
  std::string codec;
  std::string backend;
  std::optional<std::string> encoder_name;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t target_kbps = 0;
  float loss_pct = 0;
  std::uint64_t bytes_sent = 0;
  std::uint64_t frames_encoded = 0;
  std::uint64_t encode_us = 0;
  std::uint64_t pli = 0;
  std::uint64_t nack = 0;
  std::uint64_t keyframes = 0;
  bool audience_gated = false;
};

struct OwnShare {
  enum class TargetKind : std::uint8_t { window, monitor };
  enum class Phase : std::uint8_t { connecting, encoder, live };
  std::string target_id;
  std::string target_name;
  TargetKind target_kind = TargetKind::window;
  std::uint32_t fps = 0;
  Phase phase = Phase::connecting;
  std::optional<ShareSendStats> send;
  std::optional<std::uint32_t> node_watchers;
  bool preview = false;
  std::optional<std::int64_t> format_switched_at;
};

struct VoiceDiagnostics {
  std::optional<float> rtt_ms;
  std::optional<float> jitter_buffer_ms;
  std::optional<float> playout_ms;
  std::optional<float> output_ms;
};

struct VoiceState {
  std::optional<std::string> active_voice_channel_id;
  std::vector<VoicePeer> voice_peers;
  ConnectionStatus connection_status = ConnectionStatus::idle;
  std::optional<std::string> voice_error;
  std::optional<std::string> voice_error_detail;
  std::optional<CaptureFault> voice_error_fault;
  std::optional<MicHealth> mic_health;
  std::optional<SpeakerHealth> speaker_health;
  std::optional<DeviceNotice> mic_notice;
  std::optional<DeviceNotice> speaker_notice;
  std::optional<std::string> transport_error;
  bool is_muted = false;
  bool is_deafened = false;
  bool listen_only = false;
  bool is_screen_sharing = false;
  bool is_camera_on = false;
  TextHashSet speaking_peer_ids;
  std::vector<std::string> watched_peer_ids;
  TextHashSet screen_audio_peer_ids;
  TextHashMap<float> screen_audio_volumes;
  TextHashMap<StreamDiagnostic> stream_diagnostics;
  TextHashMap<StreamStats> stream_stats;
  TextHashMap<std::vector<std::string>> stream_watchers;
  std::optional<std::string> room_region;
  std::optional<RegionMove> room_region_moved_by;
  bool meter_on = false;
  std::optional<MeterFault> meter_fault;
  std::optional<OwnShare> own_share;
  std::optional<VoiceDiagnostics> diagnostics;
  bool in_afk_channel = false;
};

}  // namespace tivak::core
