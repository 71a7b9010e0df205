#pragma once

// The core's REST interface in demo mode: every operation is answered from the demo world in
// memory and no request leaves the machine. Each operation does its work when called (one
// lock at a time, never across a wait) and returns an answer that is ready at its first
// resumption; the pin also hands its line event to the actor. Operations the demo does not
// offer keep the interface's own answer, Unsupported.

#include <memory>
#include <mutex>
#include <vector>

#include "core/api_rest/api_rest.hpp"
#include "core/demo/demo_state.hpp"
#include "core/demo/wisp_records.hpp"

namespace tivak::core::demo {

// The lists the demo start gives the backend.
struct RestLists {
  std::vector<ServerInvite> invites;
  std::vector<ServerBan> bans;
  std::vector<InstalledWisp> wisps;
};

// The two invites, the two bans and the two installed wisps of a demo start, in order.
RestLists initial_lists();

class DemoRest final : public ApiRest {
 public:
  DemoRest(std::shared_ptr<DemoState> state, RestLists lists);

  const std::shared_ptr<DemoState>& state() const { return state_; }

  // Session and bootstrap.
  std::optional<std::string> token() const override;
  boost::asio::awaitable<RefreshVerdict> refresh_session() override;
  Rest<api::AuthResponse> login(std::string user, std::string password) override;
  Rest<void> logout() override;
  void sign_out() override {}
  Rest<BootstrapData> bootstrap() override;
  Rest<BootstrapServers> bootstrap_servers() override;
  Rest<Json> client_config() override;
  Rest<void> put_client_config(std::string origin, Json config) override;

  // Channels, layout, roles, members.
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

  // Servers.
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
  Rest<Json> server_wisps(std::string server) override;
  Rest<Json> change_server_wisp(std::string server, std::string wisp, Json grants) override;
  Rest<void> remove_server_wisp(std::string server, std::string wisp) override;
  Rest<api::JoinNotice> server_with_notice(std::string server) override;
  Rest<api::JoinNotice> update_server_notice(ServerRecord server, bool on,
                                             std::optional<std::string> channel) override;
  Rest<ServerRecord> update_server_afk_room(ServerRecord server,
                                            std::optional<std::string> afk_channel) override;
  Rest<void> voice_afk() override;

  // Account.
  Rest<bool> own_settings() override;
  Rest<void> set_allow_lurking(bool allow) override;
  Rest<void> request_data_export() override;
  Rest<DeleteAccountPreview> delete_preview() override;
  Rest<void> change_password(std::string current, std::string next) override;

  // Messages.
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
  Rest<void> mark_channel_read(std::string channel, std::optional<std::string> up_to) override;

  // Conversations and people.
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

  // GIFs.
  Rest<std::vector<Json>> gif_feed(std::optional<std::string> search, std::uint32_t page) override;

 private:
  std::shared_ptr<DemoState> state_;
  std::mutex join_notice_mutex_;
  api::JoinNotice join_notice_;
  std::mutex invites_mutex_;
  std::vector<ServerInvite> invites_;
  std::mutex bans_mutex_;
  std::vector<ServerBan> bans_;
  std::mutex wisps_mutex_;
  std::vector<InstalledWisp> wisps_;
  std::mutex lurking_mutex_;
  bool allow_lurking_ = true;
};

// The failure of a change that names a record that does not exist: status 404, no label.
api::ApiError not_found();

}  // namespace tivak::core::demo
