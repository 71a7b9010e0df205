// The channel, voice, call-link and search endpoints of the real REST interface.

#include "api/api/call_links/call_link_calls.hpp"
#include "api/api/channels/channel_calls.hpp"
#include "api/api/search/search_calls.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"
#include "core/api_rest/client_rest/endpoints_support.hpp"

namespace tivak::core {

namespace channels = api::channels;

Rest<std::vector<ChannelRecord>> ClientRest::server_channels(std::string server) {
  return reshaped<std::vector<ChannelRecord>>(
      channels::server_channels(client_, std::move(server)));
}

Rest<ChannelRecord> ClientRest::create_channel(std::string server, std::string name,
                                               std::uint8_t kind) {
  return reshaped<ChannelRecord>(
      channels::create_channel(client_, std::move(server), std::move(name), kind));
}

Rest<ChannelRecord> ClientRest::update_channel(std::string server, std::string channel,
                                               std::string name) {
  return reshaped<ChannelRecord>(
      channels::update_channel(client_, std::move(server), std::move(channel), std::move(name)));
}

Rest<void> ClientRest::delete_channel(std::string server, std::string channel) {
  return channels::delete_channel(client_, std::move(server), std::move(channel));
}

Rest<std::vector<ChannelRecord>> ClientRest::set_channel_access(std::string server, Ids channel_ids,
                                                                api::ChannelAccessSetting access) {
  return reshaped<std::vector<ChannelRecord>>(channels::set_channel_access(
      client_, std::move(server), std::move(channel_ids), std::move(access)));
}

Rest<ChannelRecord> ClientRest::set_channel_speakers(std::string server, std::string channel,
                                                     std::optional<Ids> roles) {
  return reshaped<ChannelRecord>(channels::set_channel_speakers(
      client_, std::move(server), std::move(channel), std::move(roles)));
}

Rest<VoiceParticipants> ClientRest::voice_participants(std::string server) {
  return reshaped<VoiceParticipants>(channels::voice_participants(client_, std::move(server)));
}

Rest<void> ClientRest::admin_move_voice_participant(std::string server, std::string user,
                                                    std::string target_channel) {
  return channels::admin_move_voice_participant(client_, std::move(server), std::move(user),
                                                std::move(target_channel));
}

Rest<void> ClientRest::admin_disconnect_voice_participant(std::string server, std::string user) {
  return channels::admin_disconnect_voice_participant(client_, std::move(server), std::move(user));
}

Rest<std::vector<VoiceRegion>> ClientRest::voice_regions() {
  return reshaped<std::vector<VoiceRegion>>(channels::voice_regions(client_));
}

Rest<api::LurkPass> ClientRest::lurk_stream(std::string channel, std::string sharer) {
  return channels::lurk_stream(client_, std::move(channel), std::move(sharer));
}

Rest<void> ClientRest::voice_afk() {
  return channels::report_voice_afk(client_);
}

Rest<void> ClientRest::leave_voice_channel(std::string channel) {
  return channels::leave_voice_channel(client_, std::move(channel));
}

Rest<void> ClientRest::mark_channel_read(std::string channel, std::optional<std::string> up_to) {
  return channels::mark_channel_read(client_, std::move(channel), std::move(up_to));
}

Rest<std::string> ClientRest::call_link(std::string channel) {
  return api::call_links::call_link(client_, std::move(channel));
}

Rest<CallLinkTaken> ClientRest::take_call_link(std::string code) {
  return reshaped<CallLinkTaken>(api::call_links::take_call_link(client_, std::move(code)));
}

Rest<CallPreviewDto> ClientRest::call_link_preview(std::string code) {
  return reshaped<CallPreviewDto>(api::call_links::call_link_preview(client_, std::move(code)));
}

Rest<std::vector<UserHit>> ClientRest::search_users(std::string query) {
  return reshaped<std::vector<UserHit>>(api::search::search_users(client_, std::move(query)));
}

Rest<std::vector<MessageHit>> ClientRest::search_server(std::string server, std::string query,
                                                        std::uint32_t limit) {
  return reshaped<std::vector<MessageHit>>(
      api::search::search_server(client_, std::move(server), std::move(query), limit));
}

Rest<std::vector<MessageHit>> ClientRest::search_channel(std::string channel, std::string query,
                                                         std::uint32_t limit) {
  return reshaped<std::vector<MessageHit>>(
      api::search::search_channel(client_, std::move(channel), std::move(query), limit));
}

}  // namespace tivak::core
