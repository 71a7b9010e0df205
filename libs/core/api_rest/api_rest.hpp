#pragma once

// The core's one way to the service's REST API, the GIF service and the status page. The core
// holds it as a shared interface object and never knows which implementation stands behind
// it: the real one over the API client, or the demo world's. Operations are listed in their
// fixed order. Every operation of this base answers Unsupported; an implementation overrides
// what it offers.
//
// Answers that are not read into records yet are raw JSON values; the endpoint work that
// builds their records gives them their types.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "api/api/account/bootstrap_records.hpp"
#include "api/api/channels/channel.hpp"
#include "api/api/messages/attachment.hpp"
#include "api/api/messages/message.hpp"
#include "api/api/messages/thread_reply.hpp"
#include "api/api/profile/user_profile.hpp"
#include "api/api/roles/role.hpp"
#include "api/api/servers/layout.hpp"
#include "api/api/servers/join_notice.hpp"
#include "api/api/servers/server.hpp"
#include "api/api/social/friend.hpp"
#include "api/auth/auth_response.hpp"
#include "api/error.hpp"
#include "base/json.hpp"
#include "core/api_rest/bootstrap.hpp"
#include "core/api_rest/channel_record.hpp"
#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/friend_record.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/api_rest/public_profile.hpp"
#include "core/api_rest/server_record.hpp"
#include "core/api_rest/voice_roster.hpp"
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
  virtual Rest<void> upload_logs(std::int64_t sent_at_ms, Json entries);
  virtual Rest<BootstrapData> bootstrap();
  virtual Rest<BootstrapServers> bootstrap_servers();
  virtual Rest<Json> client_config();
  virtual Rest<void> put_client_config(std::string origin, Json config);

  // Channels, layout, roles, members.
  virtual Rest<std::vector<api::Channel>> server_channels(std::string server);
  virtual Rest<api::Channel> create_channel(std::string server, Json fields);
  virtual Rest<api::Channel> update_channel(std::string server, std::string channel, Json changes);
  virtual Rest<void> delete_channel(std::string server, std::string channel);
  virtual Rest<api::Nodes> server_layout(std::string server);
  virtual Rest<api::Nodes> update_server_layout(std::string server,
                                                std::vector<api::LayoutNode> nodes);
  virtual Rest<std::vector<api::Role>> server_roles(std::string server);
  virtual Rest<api::Role> create_role(std::string server, Json fields);
  virtual Rest<api::Role> update_role(std::string server, std::string role, Json changes);
  virtual Rest<void> delete_role(std::string server, std::string role);
  virtual Rest<Ids> set_member_roles(std::string server, std::string user, Ids role_ids);
  virtual Rest<MemberPageRecord> member_page(std::string server, std::uint32_t offset);
  virtual Rest<std::vector<MemberRecord>> members_by_id(std::string server, Ids users);
  virtual Rest<std::vector<PresenceEntry>> members_presence(std::string server);
  virtual Rest<void> kick_member(std::string server, std::string user);
  virtual Rest<ServerBan> ban_member(std::string server, std::string user, std::string reason);
  virtual Rest<VoiceParticipants> voice_participants(std::string server);

  // Servers.
  virtual Rest<ServerRecord> create_server(std::string name, std::optional<std::string> icon_url);
  virtual Rest<ServerRecord> update_server(std::string server, std::string name,
                                           std::optional<std::string> icon_url);
  virtual Rest<void> delete_server(std::string server);
  virtual Rest<void> leave_server(std::string server);
  virtual Rest<ServerRecord> join_server(std::string code);
  virtual Rest<ServerRecord> transfer_server_ownership(std::string server, std::string new_owner);
  virtual Rest<Json> available_emojis();
  virtual Rest<Json> server_invites(std::string server);
  virtual Rest<Json> create_invite(std::string server,
                                   std::optional<std::uint32_t> expires_in_minutes,
                                   std::optional<std::uint32_t> max_uses);
  virtual Rest<void> delete_invite(std::string server, std::string invite);
  virtual Rest<std::vector<ServerBan>> server_bans(std::string server);
  virtual Rest<void> unban_member(std::string server, std::string user);
  virtual Rest<std::vector<api::Role>> reorder_roles(std::string server, Json ordering);
  virtual Rest<Json> upload_emoji(std::string server, std::string name, Json file);
  virtual Rest<void> delete_emoji(std::string server, std::string emoji);
  virtual Rest<Json> server_wisps(std::string server);
  virtual Rest<Json> change_server_wisp(std::string server, std::string wisp, Json grants);
  virtual Rest<void> remove_server_wisp(std::string server, std::string wisp);
  virtual Rest<api::ServerWithNotice> server_with_notice(std::string server);
  virtual Rest<api::ServerWithNotice> update_server_notice(std::string server, std::string name,
                                                           std::optional<std::string> icon_url,
                                                           Json join_notice);
  virtual Rest<ServerRecord> update_server_afk_room(std::string server, std::string name,
                                                    std::optional<std::string> icon_url,
                                                    std::optional<std::string> afk_channel);
  virtual Rest<void> voice_afk();

  // Account.
  virtual Rest<Json> own_settings();
  virtual Rest<Json> set_allow_lurking(bool allow);
  virtual Rest<void> request_data_export();
  virtual Rest<Json> delete_preview();
  virtual Rest<void> delete_my_account();
  virtual Rest<void> change_password(std::string current, std::string next);

  // Messages.
  virtual Rest<std::vector<api::Message>> channel_messages(std::string channel,
                                                           std::optional<std::string> before,
                                                           std::optional<std::string> after);
  virtual Rest<Json> messages_around(std::string channel, std::string message);
  virtual Rest<api::Message> edit_message(std::string channel, std::string message,
                                          std::string content, Json attachments);
  virtual Rest<void> delete_message(std::string channel, std::string message);
  virtual Rest<api::ThreadReply> edit_thread_reply(std::string channel, std::string message,
                                                   std::string reply, std::string content,
                                                   Json attachments);
  virtual Rest<void> delete_thread_reply(std::string channel, std::string message,
                                         std::string reply);
  virtual Rest<void> pin_message(std::string channel, std::string message, bool pinned);
  virtual Rest<std::vector<api::Message>> pinned_messages(std::string channel,
                                                          std::optional<std::string> before);
  virtual Rest<void> remove_embed(std::string channel, std::string message,
                                  std::optional<std::string> reply, std::string url);
  virtual Rest<void> report_message(std::string message, std::string reason, std::string comment);
  virtual Rest<Json> server_commands(std::string server);
  virtual Rest<void> mark_channel_read(std::string channel, std::optional<std::string> up_to);

  // Conversations and people.
  virtual Rest<std::vector<DmConversationDto>> dms();
  virtual Rest<Json> dms_unread();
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
  virtual Rest<api::UserProfile> update_nickname(std::string nickname);
  virtual Rest<api::UserProfile> update_status(std::optional<std::string> status);
  virtual Rest<api::UserProfile> update_colors(std::optional<std::string> banner_color,
                                               std::optional<std::string> avatar_color);
  virtual Rest<void> mark_notifications_read(Ids notifications);
  virtual Rest<void> delete_notification(std::string notification);
  virtual Rest<void> delete_notifications();
  virtual Rest<std::vector<api::RawNotification>> notifications();
  virtual Rest<void> leave_voice_channel(std::string channel);

  // Sign-up and sign-in steps.
  virtual Rest<api::AuthResponse> register_account(Json registration);
  virtual Rest<api::AuthResponse> create_guest_account(std::string nickname, bool accepted_terms,
                                                       Json arrival);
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
  virtual Rest<Json> terms();
  virtual Rest<void> accept_terms();

  // Search, previews, feedback, status.
  virtual Rest<Json> search_users(std::string query);
  virtual Rest<Json> search_server(std::string server, std::string query, std::uint32_t limit);
  virtual Rest<Json> search_channel(std::string channel, std::string query, std::uint32_t limit);
  virtual Rest<Json> invite_preview(std::string code);
  virtual Rest<Json> call_link_preview(std::string code);
  virtual Rest<Json> mutual_servers(std::string user);
  virtual Rest<void> submit_feedback(std::string kind, std::string message);
  virtual Rest<void> submit_call_feedback(std::uint8_t rating, std::string message,
                                          std::string channel, Json telemetry);
  virtual Rest<bool> pulse_due();
  virtual Rest<void> submit_pulse(std::uint8_t rating, std::string message);
  virtual boost::asio::awaitable<bool> service_degraded() { co_return false; }

  // Uploads and pictures.
  virtual Rest<api::Attachment> upload_channel_file(std::string channel, Json file);
  virtual Rest<api::Attachment> direct_upload(std::string channel, Json file);
  virtual Rest<api::UserProfile> upload_avatar(Json picture,
                                               std::optional<std::string> banner_color);
  virtual Rest<api::UserProfile> upload_banner(Json picture);
  virtual Rest<api::UserProfile> set_default_avatar(std::string avatar);
  virtual Rest<Json> default_avatars();
  virtual Rest<ServerRecord> upload_server_icon(std::string server, Json picture);
  virtual Rest<Json> server_emojis(std::string server);
  virtual Rest<Json> resolve_emojis(Ids emojis);
  virtual Rest<Json> permanent_invite(std::string server);
  virtual Rest<ServerRecord> join_server_with_pass(std::string server);

  // Channel access, group conversations, calls and voice.
  virtual Rest<api::Channel> set_channel_access(std::string server, Ids channels, Json access);
  virtual Rest<api::Channel> set_channel_speakers(std::string server, std::string channel,
                                                  Ids roles);
  virtual Rest<void> delete_dm(std::string conversation);
  virtual Rest<DmConversationDto> add_group_dm_members(std::string conversation, Ids users);
  virtual Rest<void> leave_group_dm(std::string conversation);
  virtual Rest<DmConversationDto> rename_group_dm(std::string conversation, std::string name);
  virtual Rest<DmConversationDto> expand_dm_call(std::string conversation, Ids invitees);
  virtual Rest<std::string> call_link(std::string channel);
  virtual Rest<Json> take_call_link(std::string code);
  virtual Rest<Json> lurk_stream(std::string channel, std::string sharer);
  virtual Rest<std::vector<VoiceRegion>> voice_regions();
  virtual Rest<void> admin_move_voice_participant(std::string server, std::string user,
                                                  std::string target_channel);
  virtual Rest<void> admin_disconnect_voice_participant(std::string server, std::string user);

  // Clips and wisps.
  virtual Rest<std::vector<ClipDto>> clips();
  virtual Rest<ClipQuota> clip_quota();
  virtual Rest<void> delete_clip(std::string clip);
  virtual Rest<std::string> clip_bytes(std::string address);
  virtual Rest<ClipDto> upload_clip(Json clip);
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
