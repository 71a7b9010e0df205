#pragma once

// The core's REST interface over the real API client. It keeps nothing but the client: the
// session, the token refresh, the auth-change broadcast and the GIF base all live there.
// Each operation builds its request, runs it through the client's executor and, where the
// core's record differs from the answer record, carries the answer over through a JSON value
// (a member that does not read back fails as "an answer's shape").
//
// The operations are defined in files of their own beside this one, grouped by area.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "api/client/api_client.hpp"
#include "core/api_rest/api_rest.hpp"

namespace tivak::core {

class ClientRest final : public ApiRest {
  api::ApiClient client_;

 public:
  explicit ClientRest(api::ApiClient client) : client_(std::move(client)) {}

  const api::ApiClient& client() const { return client_; }

  // Session and bootstrap.
  std::optional<std::string> token() const override;
  boost::asio::awaitable<RefreshVerdict> refresh_session() override;
  Rest<api::AuthResponse> login(std::string user, std::string password) override;
  Rest<void> logout() override;
  void sign_out() override;
  std::optional<api::AuthResponse> stored_sign_in() const override;
  boost::asio::awaitable<void> wait_signed_out() override;
  boost::asio::awaitable<void> wait_auth_change() override;
  LogUpload upload_logs(std::int64_t sent_at_ms, Json entries) override;
  Rest<BootstrapData> bootstrap() override;
  Rest<BootstrapServers> bootstrap_servers() override;
  Rest<Json> client_config() override;
  Rest<void> put_client_config(std::string origin, Json config) override;

  // GIFs.
  Rest<std::vector<Json>> gif_feed(std::optional<std::string> search, std::uint32_t page) override;
  Rest<void> gif_shared(std::string gif) override;

  // The worked example of the executor's contract.
  Rest<void> report_wisp(std::string wisp, std::string reason, std::string comment) override;

  // Endpoint operations
  // The service's endpoint calls; each area defines its own in client_rest_<area>.cpp.
  // Messages, channels, servers, people and account, media: endpoints_<area>.cpp.
  Rest<std::vector<ChannelRecord>> server_channels(std::string server) override;
  Rest<ChannelRecord> create_channel(std::string server, std::string name,
                                     std::uint8_t kind) override;
  Rest<ChannelRecord> update_channel(std::string server, std::string channel,
                                     std::string name) override;
  Rest<void> delete_channel(std::string server, std::string channel) override;
  Rest<LayoutNodes> server_layout(std::string server) override;
  Rest<LayoutNodes> update_server_layout(std::string server, LayoutNodes nodes) override;
  Rest<std::vector<api::Role>> server_roles(std::string server) override;
  Rest<api::Role> create_role(std::string server, api::RoleFields fields) override;
  Rest<api::Role> update_role(std::string server, std::string role,
                              api::RoleFields fields) override;
  Rest<void> delete_role(std::string server, std::string role) override;
  Rest<Ids> set_member_roles(std::string server, std::string user, Ids role_ids) override;
  Rest<MemberPageRecord> member_page(std::string server, std::uint32_t offset) override;
  Rest<std::vector<MemberRecord>> members_by_id(std::string server, Ids users) override;
  Rest<PresenceMap> members_presence(std::string server) override;
  Rest<void> kick_member(std::string server, std::string user) override;
  Rest<void> ban_member(std::string server, std::string user,
                        std::optional<std::string> reason) override;
  Rest<VoiceParticipants> voice_participants(std::string server) override;
  Rest<ServerRecord> create_server(std::string name) override;
  Rest<ServerRecord> update_server(std::string server, std::string name,
                                   std::optional<std::string> icon_url) override;
  Rest<void> delete_server(std::string server) override;
  Rest<void> leave_server(std::string server) override;
  Rest<ServerRecord> join_server(std::string code) override;
  Rest<ServerRecord> transfer_server_ownership(std::string server, std::string new_owner) override;
  Rest<std::vector<api::CustomEmoji>> available_emojis() override;
  Rest<std::vector<ServerInvite>> server_invites(std::string server) override;
  Rest<ServerInvite> create_invite(std::string server,
                                   std::optional<std::uint32_t> expires_in_minutes,
                                   std::optional<std::uint32_t> max_uses) override;
  Rest<void> delete_invite(std::string server, std::string invite) override;
  Rest<std::vector<ServerBan>> server_bans(std::string server) override;
  Rest<void> unban_member(std::string server, std::string user) override;
  Rest<std::vector<api::Role>> reorder_roles(std::string server,
                                             std::vector<api::RolePosition> ordering) override;
  Rest<api::CustomEmoji> upload_emoji(std::string server, std::string name,
                                      api::upload::UploadSource picture) override;
  Rest<void> delete_emoji(std::string server, std::string emoji) override;
  Rest<api::JoinNotice> server_with_notice(std::string server) override;
  Rest<api::JoinNotice> update_server_notice(ServerRecord server, bool on,
                                             std::optional<std::string> channel) override;
  Rest<ServerRecord> update_server_afk_room(ServerRecord server,
                                            std::optional<std::string> afk_channel) override;
  Rest<void> voice_afk() override;
  Rest<bool> own_settings() override;
  Rest<void> set_allow_lurking(bool allow) override;
  Rest<void> request_data_export() override;
  Rest<DeleteAccountPreview> delete_preview() override;
  Rest<void> delete_my_account() override;
  Rest<void> change_password(std::string current, std::string next) override;
  Rest<std::vector<ChatMessage>> channel_messages(std::string channel,
                                                  std::optional<std::string> before,
                                                  std::optional<std::string> after) override;
  Rest<MessagesAround> messages_around(std::string channel, std::string message) override;
  Rest<ChatMessage> edit_message(std::string channel, std::string message, std::string content,
                                 api::AttachmentChanges attachments) override;
  Rest<void> delete_message(std::string channel, std::string message) override;
  Rest<ThreadReply> edit_thread_reply(std::string channel, std::string message, std::string reply,
                                      std::string content,
                                      api::AttachmentChanges attachments) override;
  Rest<void> delete_thread_reply(std::string channel, std::string message,
                                 std::string reply) override;
  Rest<void> pin_message(std::string channel, std::string message, bool pinned) override;
  Rest<std::vector<ChatMessage>> pinned_messages(std::string channel,
                                                 std::optional<std::string> before) override;
  Rest<void> remove_embed(std::string channel, std::string message,
                          std::optional<std::string> reply, std::string url) override;
  Rest<void> mark_channel_read(std::string channel, std::optional<std::string> up_to) override;
  Rest<std::vector<DmConversationDto>> dms() override;
  Rest<api::UnreadCounts> dms_unread() override;
  Rest<DmConversationDto> create_dm(std::string other_user) override;
  Rest<DmConversationDto> open_existing_dm(std::string other_user) override;
  Rest<PublicProfile> user_profile(std::string user) override;
  Rest<std::vector<FriendDto>> friends() override;
  Rest<std::vector<api::FriendRequestDto>> friend_requests() override;
  Rest<std::vector<api::SentFriendRequestDto>> sent_friend_requests() override;
  Rest<void> send_friend_request(std::string addressee) override;
  Rest<void> accept_friend_request(std::string request) override;
  Rest<void> decline_friend_request(std::string request) override;
  Rest<void> withdraw_friend_request(std::string request) override;
  Rest<void> remove_friend(std::string user) override;
  Rest<api::BlockedUserDto> block_user(std::string user) override;
  Rest<void> unblock_user(std::string user) override;
  Rest<PublicProfile> update_nickname(std::optional<std::string> nickname) override;
  Rest<PublicProfile> update_status(std::optional<std::string> status) override;
  Rest<PublicProfile> update_colors(std::optional<std::string> banner_color,
                                    std::optional<std::string> avatar_color) override;
  Rest<void> mark_notifications_read(std::optional<Ids> notifications) override;
  Rest<void> delete_notification(std::string notification) override;
  Rest<void> delete_notifications() override;
  Rest<std::vector<api::RawNotification>> notifications() override;
  Rest<void> leave_voice_channel(std::string channel) override;
  Rest<api::AuthResponse> register_account(std::string username, std::string email,
                                           std::string password, bool invite) override;
  Rest<api::AuthResponse> create_guest_account(std::string nickname, bool invite) override;
  Rest<api::AuthResponse> enroll(std::string email, std::string password,
                                 std::string username) override;
  Rest<void> forgot_password(std::string email) override;
  Rest<void> send_verify_email() override;
  Rest<void> change_email(std::string email, std::string password) override;
  Rest<api::AuthResponse> reset_password(std::string email, std::string token,
                                         std::string new_password) override;
  Rest<bool> username_available(std::string name) override;
  Rest<std::string> handoff(std::string challenge) override;
  Rest<api::AuthResponse> redeem_handoff(std::string code, std::string verifier) override;
  Rest<std::string> terms() override;
  Rest<void> accept_terms() override;
  Rest<std::vector<UserHit>> search_users(std::string query) override;
  Rest<std::vector<MessageHit>> search_server(std::string server, std::string query,
                                              std::uint32_t limit) override;
  Rest<std::vector<MessageHit>> search_channel(std::string channel, std::string query,
                                               std::uint32_t limit) override;
  Rest<InvitePreviewDto> invite_preview(std::string code) override;
  Rest<CallPreviewDto> call_link_preview(std::string code) override;
  Rest<std::vector<ServerRecord>> mutual_servers(std::string user) override;
  Rest<void> submit_feedback(std::string kind, std::string message, std::string app_version,
                             std::string platform) override;
  Rest<void> submit_call_feedback(std::uint8_t rating, std::string message, std::string app_version,
                                  std::string platform, std::string channel,
                                  Json telemetry) override;
  Rest<bool> pulse_due() override;
  Rest<void> submit_pulse(std::optional<std::uint8_t> rating, std::string message,
                          std::string app_version, std::string platform) override;
  boost::asio::awaitable<bool> service_degraded() override;
  Rest<UploadedFile> upload_channel_file(std::string channel,
                                         api::upload::UploadSource file) override;
  Rest<UploadedFile> direct_upload(std::string channel, api::upload::UploadSource file,
                                   api::blob_blocks::UploadProgress progress) override;
  Rest<PublicProfile> upload_avatar(api::upload::UploadSource picture,
                                    std::optional<std::string> banner_color) override;
  Rest<PublicProfile> upload_banner(api::upload::UploadSource picture) override;
  Rest<PublicProfile> set_default_avatar(std::string avatar) override;
  Rest<std::vector<std::string>> default_avatars() override;
  Rest<ServerRecord> upload_server_icon(std::string server,
                                        api::upload::UploadSource picture) override;
  Rest<std::vector<api::CustomEmoji>> server_emojis(std::string server) override;
  Rest<std::vector<api::CustomEmoji>> resolve_emojis(Ids emojis) override;
  Rest<ServerInvite> permanent_invite(std::string server) override;
  Rest<ServerRecord> join_server_with_pass(std::string server) override;
  Rest<std::vector<ChannelRecord>> set_channel_access(std::string server, Ids channels,
                                                      api::ChannelAccessSetting access) override;
  Rest<ChannelRecord> set_channel_speakers(std::string server, std::string channel,
                                           std::optional<Ids> roles) override;
  Rest<void> delete_dm(std::string conversation) override;
  Rest<DmConversationDto> add_group_dm_members(std::string conversation, Ids users) override;
  Rest<void> leave_group_dm(std::string conversation) override;
  Rest<DmConversationDto> rename_group_dm(std::string conversation, std::string name) override;
  Rest<DmConversationDto> expand_dm_call(std::string conversation, Ids invitees) override;
  Rest<std::string> call_link(std::string channel) override;
  Rest<CallLinkTaken> take_call_link(std::string code) override;
  Rest<api::LurkPass> lurk_stream(std::string channel, std::string sharer) override;
  Rest<std::vector<VoiceRegion>> voice_regions() override;
  Rest<void> admin_move_voice_participant(std::string server, std::string user,
                                          std::string target_channel) override;
  Rest<void> admin_disconnect_voice_participant(std::string server, std::string user) override;
  Rest<std::vector<ClipDto>> clips() override;
  Rest<ClipQuota> clip_quota() override;
  Rest<void> delete_clip(std::string clip) override;
  Rest<std::string> clip_bytes(std::string address) override;
  Rest<ClipDto> upload_clip(api::ClipToUpload clip) override;
};

}  // namespace tivak::core
