#pragma once

// The channel endpoints of one server, the voice roster, the server administrator's voice
// moves, the voice regions, the lurk pass, and the small voice and read calls.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/channels/channel.hpp"
#include "api/api/channels/channel_access.hpp"
#include "api/api/channels/voice_participants.hpp"
#include "api/api/channels/voice_records.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::channels {

// The calls that a voice step waits on carry this limit of their own.
inline constexpr std::chrono::milliseconds kVoiceCallTimeLimit{10000};

// Text channels only: kinds 0 and 1, in answer order; every access word kept as read.
ApiOperation<std::vector<Channel>> server_channels(ApiClient client, std::string server);
ApiOperation<Channel> create_channel(ApiClient client, std::string server, std::string name,
                                     std::uint8_t kind);
ApiOperation<Channel> update_channel(ApiClient client, std::string server, std::string channel,
                                     std::string name);
ApiOperation<void> delete_channel(ApiClient client, std::string server, std::string channel);
// Every channel of the answer, of any kind.
ApiOperation<std::vector<Channel>> set_channel_access(ApiClient client, std::string server,
                                                      std::vector<std::string> channels,
                                                      ChannelAccessSetting access);
// No list sends "roles": null.
ApiOperation<Channel> set_channel_speakers(ApiClient client, std::string server,
                                           std::string channel,
                                           std::optional<std::vector<std::string>> roles);

ApiOperation<VoiceParticipants> voice_participants(ApiClient client, std::string server);

ApiOperation<void> admin_move_voice_participant(ApiClient client, std::string server,
                                                std::string user, std::string target_channel);
ApiOperation<void> admin_disconnect_voice_participant(ApiClient client, std::string server,
                                                      std::string user);
ApiOperation<std::vector<VoiceRegion>> voice_regions(ApiClient client);
ApiOperation<LurkPass> lurk_stream(ApiClient client, std::string channel, std::string sharer);

ApiOperation<void> report_voice_afk(ApiClient client);
ApiOperation<void> leave_voice_channel(ApiClient client, std::string channel);
// Up to `up_to` when given, else the whole channel.
ApiOperation<void> mark_channel_read(ApiClient client, std::string channel,
                                     std::optional<std::string> up_to);

}  // namespace tivak::api::channels
