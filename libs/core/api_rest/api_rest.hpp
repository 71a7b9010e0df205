#pragma once

// The core's one way to the service's REST API, the GIF service and the status page. The core
// holds it as a shared interface object and never knows which implementation stands behind
// it: the real one over the API client, or the demo world's. Operations are listed in their
// fixed order. Every operation of this base answers Unsupported; an implementation overrides
// what it offers.
//
// Answers are the core's own records where it keeps one, else the API layer's records as
// read; a few wisp and GIF answers stay raw JSON values.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "api/api/account/bootstrap_records.hpp"
#include "api/api/account/delete_preview.hpp"
#include "api/api/blob_blocks/upload_source.hpp"
#include "api/api/channels/channel.hpp"
#include "api/api/channels/channel_access.hpp"
#include "api/api/channels/voice_records.hpp"
#include "api/api/clips/clip_upload.hpp"
#include "api/api/logs/log_upload.hpp"
#include "api/api/messages/attachment.hpp"
#include "api/api/messages/attachment_changes.hpp"
#include "api/api/messages/message.hpp"
#include "api/api/messages/thread_reply.hpp"
#include "api/api/profile/user_profile.hpp"
#include "api/api/roles/role.hpp"
#include "api/api/servers/join_notice.hpp"
#include "api/api/servers/layout.hpp"
#include "api/api/servers/server.hpp"
#include "api/api/social/friend.hpp"
#include "api/api/uploads/upload_source.hpp"
#include "api/auth/auth_response.hpp"
#include "api/error.hpp"
#include "base/json.hpp"
#include "core/api_rest/bootstrap.hpp"
#include "core/api_rest/call_link_taken.hpp"
#include "core/api_rest/channel_record.hpp"
#include "core/api_rest/delete_preview.hpp"
#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/friend_record.hpp"
#include "core/api_rest/invite_record.hpp"
#include "core/api_rest/layout_records.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/api_rest/messages_around.hpp"
#include "core/api_rest/preview_records.hpp"
#include "core/api_rest/public_profile.hpp"
#include "core/api_rest/search_records.hpp"
#include "core/api_rest/server_record.hpp"
#include "core/api_rest/uploaded_file.hpp"
#include "core/api_rest/voice_roster.hpp"
#include "core/records/chat_message.hpp"
#include "core/records/clip.hpp"
#include "core/records/server_ban.hpp"
#include "core/records/voice_region.hpp"

namespace tivak::core {

template <class T>
using RestResult = std::expected<T, api::ApiError>;
template <class T>
using Rest = boost::asio::awaitable<RestResult<T>>;
using Json = base::json::Value;
using Ids = std::vector<std::string>;

using LogUpload = boost::asio::awaitable<std::expected<void, api::LogUploadError>>;

// How a token refresh went: refreshed (or still fresh), the service unreachable, or refused.
enum class RefreshVerdict : std::uint8_t { fresh, unreachable, refused };

class ApiRest {
 public:
  virtual ~ApiRest() = default;

  // Session and bootstrap.
  virtual std::optional<std::string> token() const { return std::nullopt; }
  virtual boost::asio::awaitable<RefreshVerdict> refresh_session() {
    co_return RefreshVerdict::unreachable;
  }
  virtual Rest<api::AuthResponse> login(std::string user, std::string password);
  virtual Rest<void> logout();
  virtual void sign_out() {}
  virtual std::optional<api::AuthResponse> stored_sign_in() const { return std::nullopt; }
  virtual boost::asio::awaitable<void> wait_signed_out();
  // Completes at the next change of the sign-in (a refresh adopted or refused), seen from the
  // call on: the actor waits on it and, each time, checks whether the session ended. Never
  // completes where the sign-in cannot change; cancellable.
  virtual boost::asio::awaitable<void> wait_auth_change();
  // `entries` is the list of log entries as JSON objects. A 429 comes back apart, with its
  // Retry-After, so that the caller can wait as asked.
  virtual LogUpload upload_logs(std::int64_t sent_at_ms, Json entries);
  virtual Rest<BootstrapData> bootstrap();
  virtual Rest<BootstrapServers> bootstrap_servers();
  virtual Rest<Json> client_config();
  virtual Rest<void> put_client_config(std::string origin, Json config);

  // Channels, layout, roles, members.
  virtual Rest<std::vector<ChannelRecord>> server_channels(std::string server);
  virtual Rest<ChannelRecord> create_channel(std::string server, std::string name,
                                             std::uint8_t kind);
  virtual Rest<ChannelRecord> update_channel(std::string server, std::string channel,
                                             std::string name);
  virtual Rest<void> delete_channel(std::string server, std::string channel);
  virtual Rest<LayoutNodes> server_layout(std::string server);
  virtual Rest<LayoutNodes> update_server_layout(std::string server, LayoutNodes nodes);
  virtual Rest<std::vector<api::Role>> server_roles(std::string server);
  virtual Rest<api::Role> create_role(std::string server, api::RoleFields fields);
  virtual Rest<api::Role> update_role(std::string server, std::string role, api::RoleFields fields);
  virtual Rest<void> delete_role(std::string server, std::string role);
  virtual Rest<Ids> set_member_roles(std::string server, std::string user, Ids role_ids);
  virtual Rest<MemberPageRecord> member_page(std::string server, std::uint32_t offset);
  virtual Rest<std::vector<MemberRecord>> members_by_id(std::string server, Ids users);
  virtual Rest<PresenceMap> members_presence(std::string server);
  virtual Rest<void> kick_member(std::string server, std::string user);
  virtual Rest<void> ban_member(std::string server, std::string user,
                                std::optional<std::string> reason);
  virtual Rest<VoiceParticipants> voice_participants(std::string server);

  // Servers.
  virtual Rest<ServerRecord> create_server(std::string name);
  virtual Rest<ServerRecord> update_server(std::string server, std::string name,
                                           std::optional<std::string> icon_url);
  virtual Rest<void> delete_server(std::string server);
  virtual Rest<void> leave_server(std::string server);
  virtual Rest<ServerRecord> join_server(std::string code);
  virtual Rest<ServerRecord> transfer_server_ownership(std::string server, std::string new_owner);
  virtual Rest<std::vector<api::CustomEmoji>> available_emojis();
  virtual Rest<std::vector<ServerInvite>> server_invites(std::string server);
  virtual Rest<ServerInvite> create_invite(std::string server,
                                           std::optional<std::uint32_t> expires_in_minutes,
                                           std::optional<std::uint32_t> max_uses);
  virtual Rest<void> delete_invite(std::string server, std::string invite);
  virtual Rest<std::vector<ServerBan>> server_bans(std::string server);
  virtual Rest<void> unban_member(std::string server, std::string user);
  virtual Rest<std::vector<api::Role>> reorder_roles(std::string server,
                                                     std::vector<api::RolePosition> ordering);
  virtual Rest<api::CustomEmoji> upload_emoji(std::string server, std::string name,
                                              api::upload::UploadSource picture);
  virtual Rest<void> delete_emoji(std::string server, std::string emoji);
  virtual Rest<Json> server_wisps(std::string server);
  virtual Rest<Json> change_server_wisp(std::string server, std::string wisp, Json grants);
  virtual Rest<void> remove_server_wisp(std::string server, std::string wisp);
  virtual Rest<api::JoinNotice> server_with_notice(std::string server);
  virtual Rest<api::JoinNotice> update_server_notice(ServerRecord server, bool on,
                                                     std::optional<std::string> channel);
  virtual Rest<ServerRecord> update_server_afk_room(ServerRecord server,
                                                    std::optional<std::string> afk_channel);
  virtual Rest<void> voice_afk();

  // Account.
  virtual Rest<bool> own_settings();
  virtual Rest<void> set_allow_lurking(bool allow);
  virtual Rest<void> request_data_export();
  virtual Rest<DeleteAccountPreview> delete_preview();
  virtual Rest<void> delete_my_account();
  virtual Rest<void> change_password(std::string current, std::string next);

  // Messages.
  virtual Rest<std::vector<ChatMessage>> channel_messages(std::string channel,
                                                          std::optional<std::string> before,
                                                          std::optional<std::string> after);
  virtual Rest<MessagesAround> messages_around(std::string channel, std::string message);
  virtual Rest<ChatMessage> edit_message(std::string channel, std::string message,
                                         std::string content, api::AttachmentChanges attachments);
  virtual Rest<void> delete_message(std::string channel, std::string message);
  virtual Rest<ThreadReply> edit_thread_reply(std::string channel, std::string message,
                                              std::string reply, std::string content,
                                              api::AttachmentChanges attachments);
  virtual Rest<void> delete_thread_reply(std::string channel, std::string message,
                                         std::string reply);
  virtual Rest<void> pin_message(std::string channel, std::string message, bool pinned);
  virtual Rest<std::vector<ChatMessage>> pinned_messages(std::string channel,
                                                         std::optional<std::string> before);
  virtual Rest<void> remove_embed(std::string channel, std::string message,
                                  std::optional<std::string> reply, std::string url);
  virtual Rest<void> report_message(std::string message, std::string reason, std::string comment);
  virtual Rest<Json> server_commands(std::string server);
  virtual Rest<void> mark_channel_read(std::string channel, std::optional<std::string> up_to);

  // Conversations and people.
  virtual Rest<std::vector<DmConversationDto>> dms();
  virtual Rest<api::UnreadCounts> dms_unread();
  virtual Rest<DmConversationDto> create_dm(std::string other_user);
  virtual Rest<DmConversationDto> open_existing_dm(std::string other_user);
  virtual Rest<PublicProfile> user_profile(std::string user);
  virtual Rest<std::vector<FriendDto>> friends();
  virtual Rest<std::vector<api::FriendRequestDto>> friend_requests();
  virtual Rest<std::vector<api::SentFriendRequestDto>> sent_friend_requests();
  virtual Rest<void> send_friend_request(std::string addressee);
  virtual Rest<void> accept_friend_request(std::string request);
  virtual Rest<void> decline_friend_request(std::string request);
  virtual Rest<void> withdraw_friend_request(std::string request);
  virtual Rest<void> remove_friend(std::string user);
  virtual Rest<api::BlockedUserDto> block_user(std::string user);
  virtual Rest<void> unblock_user(std::string user);
  virtual Rest<PublicProfile> update_nickname(std::optional<std::string> nickname);
  virtual Rest<PublicProfile> update_status(std::optional<std::string> status);
  virtual Rest<PublicProfile> update_colors(std::optional<std::string> banner_color,
                                            std::optional<std::string> avatar_color);
  virtual Rest<void> mark_notifications_read(std::optional<Ids> notifications);
  virtual Rest<void> delete_notification(std::string notification);
  virtual Rest<void> delete_notifications();
  virtual Rest<std::vector<api::RawNotification>> notifications();
  virtual Rest<void> leave_voice_channel(std::string channel);

  // Sign-up and sign-in steps.
  virtual Rest<api::AuthResponse> register_account(std::string username, std::string email,
                                                   std::string password, bool invite);
  virtual Rest<api::AuthResponse> create_guest_account(std::string nickname, bool invite);
  virtual Rest<api::AuthResponse> enroll(std::string email, std::string password,
                                         std::string username);
  virtual Rest<void> forgot_password(std::string email);
  virtual Rest<void> send_verify_email();
  virtual Rest<void> change_email(std::string email, std::string password);
  virtual Rest<api::AuthResponse> reset_password(std::string email, std::string token,
                                                 std::string new_password);
  virtual Rest<bool> username_available(std::string name);
  virtual Rest<std::string> handoff(std::string challenge);
  virtual Rest<api::AuthResponse> redeem_handoff(std::string code, std::string verifier);
  virtual Rest<std::string> terms();
  virtual Rest<void> accept_terms();

  // Search, previews, feedback, status.
  virtual Rest<std::vector<UserHit>> search_users(std::string query);
  virtual Rest<std::vector<MessageHit>> search_server(std::string server, std::string query,
                                                      std::uint32_t limit);
  virtual Rest<std::vector<MessageHit>> search_channel(std::string channel, std::string query,
                                                       std::uint32_t limit);
  virtual Rest<InvitePreviewDto> invite_preview(std::string code);
  virtual Rest<CallPreviewDto> call_link_preview(std::string code);
  virtual Rest<std::vector<ServerRecord>> mutual_servers(std::string user);
  virtual Rest<void> submit_feedback(std::string kind, std::string message, std::string app_version,
                                     std::string platform);
  virtual Rest<void> submit_call_feedback(std::uint8_t rating, std::string message,
                                          std::string app_version, std::string platform,
                                          std::string channel, Json telemetry);
  virtual Rest<bool> pulse_due();
  virtual Rest<void> submit_pulse(std::optional<std::uint8_t> rating, std::string message,
                                  std::string app_version, std::string platform);
  virtual boost::asio::awaitable<bool> service_degraded() { co_return false; }

  // Uploads and pictures.
  virtual Rest<UploadedFile> upload_channel_file(std::string channel,
                                                 api::upload::UploadSource file);
  virtual Rest<UploadedFile> direct_upload(std::string channel, api::upload::UploadSource file,
                                           api::blob_blocks::UploadProgress progress);
  virtual Rest<PublicProfile> upload_avatar(api::upload::UploadSource picture,
                                            std::optional<std::string> banner_color);
  virtual Rest<PublicProfile> upload_banner(api::upload::UploadSource picture);
  virtual Rest<PublicProfile> set_default_avatar(std::string avatar);
  virtual Rest<std::vector<std::string>> default_avatars();
  virtual Rest<ServerRecord> upload_server_icon(std::string server,
                                                api::upload::UploadSource picture);
  virtual Rest<std::vector<api::CustomEmoji>> server_emojis(std::string server);
  virtual Rest<std::vector<api::CustomEmoji>> resolve_emojis(Ids emojis);
  virtual Rest<ServerInvite> permanent_invite(std::string server);
  virtual Rest<ServerRecord> join_server_with_pass(std::string server);

  // Channel access, group conversations, calls and voice.
  virtual Rest<std::vector<ChannelRecord>> set_channel_access(std::string server, Ids channels,
                                                              api::ChannelAccessSetting access);
  virtual Rest<ChannelRecord> set_channel_speakers(std::string server, std::string channel,
                                                   std::optional<Ids> roles);
  virtual Rest<void> delete_dm(std::string conversation);
  virtual Rest<DmConversationDto> add_group_dm_members(std::string conversation, Ids users);
  virtual Rest<void> leave_group_dm(std::string conversation);
  virtual Rest<DmConversationDto> rename_group_dm(std::string conversation, std::string name);
  virtual Rest<DmConversationDto> expand_dm_call(std::string conversation, Ids invitees);
  virtual Rest<std::string> call_link(std::string channel);
  virtual Rest<CallLinkTaken> take_call_link(std::string code);
  virtual Rest<api::LurkPass> lurk_stream(std::string channel, std::string sharer);
  virtual Rest<std::vector<VoiceRegion>> voice_regions();
  virtual Rest<void> admin_move_voice_participant(std::string server, std::string user,
                                                  std::string target_channel);
  virtual Rest<void> admin_disconnect_voice_participant(std::string server, std::string user);

  // Clips and wisps.
  virtual Rest<std::vector<ClipDto>> clips();
  virtual Rest<ClipQuota> clip_quota();
  virtual Rest<void> delete_clip(std::string clip);
  virtual Rest<std::string> clip_bytes(std::string address);
  virtual Rest<ClipDto> upload_clip(api::ClipToUpload clip);
  virtual Rest<Json> wisp(std::string wisp);
  virtual Rest<Json> add_wisp(std::string server, std::string wisp, Json grants);
  virtual Rest<Json> wisp_here(std::string server, std::string wisp);
  virtual Rest<void> report_wisp(std::string wisp, std::string reason, std::string comment);

  // GIFs.
  virtual Rest<std::vector<Json>> gif_feed(std::optional<std::string> search, std::uint32_t page);
  virtual Rest<void> gif_shared(std::string gif);

 protected:
  template <class T>
  static RestResult<T> unsupported() {
    return std::unexpected(api::ApiError{api::ApiError::Unsupported{}});
  }
};

}  // namespace tivak::core
