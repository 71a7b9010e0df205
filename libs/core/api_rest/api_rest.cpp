#include "core/api_rest/api_rest.hpp"

#include <chrono>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tivak::core {

Rest<api::AuthResponse> ApiRest::login(std::string, std::string) {
  co_return unsupported<api::AuthResponse>();
}
Rest<void> ApiRest::logout() {
  co_return unsupported<void>();
}
LogUpload ApiRest::upload_logs(std::int64_t, Json) {
  co_return std::unexpected(api::LogUploadError{api::ApiError{api::ApiError::Unsupported{}}});
}
Rest<BootstrapData> ApiRest::bootstrap() {
  co_return unsupported<BootstrapData>();
}
Rest<BootstrapServers> ApiRest::bootstrap_servers() {
  co_return unsupported<BootstrapServers>();
}
Rest<Json> ApiRest::client_config() {
  co_return unsupported<Json>();
}
Rest<void> ApiRest::put_client_config(std::string, Json) {
  co_return unsupported<void>();
}
Rest<std::vector<ChannelRecord>> ApiRest::server_channels(std::string) {
  co_return unsupported<std::vector<ChannelRecord>>();
}
Rest<ChannelRecord> ApiRest::create_channel(std::string, std::string, std::uint8_t) {
  co_return unsupported<ChannelRecord>();
}
Rest<ChannelRecord> ApiRest::update_channel(std::string, std::string, std::string) {
  co_return unsupported<ChannelRecord>();
}
Rest<void> ApiRest::delete_channel(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<LayoutNodes> ApiRest::server_layout(std::string) {
  co_return unsupported<LayoutNodes>();
}
Rest<LayoutNodes> ApiRest::update_server_layout(std::string, LayoutNodes) {
  co_return unsupported<LayoutNodes>();
}
Rest<std::vector<api::Role>> ApiRest::server_roles(std::string) {
  co_return unsupported<std::vector<api::Role>>();
}
Rest<api::Role> ApiRest::create_role(std::string, api::RoleFields) {
  co_return unsupported<api::Role>();
}
Rest<api::Role> ApiRest::update_role(std::string, std::string, api::RoleFields) {
  co_return unsupported<api::Role>();
}
Rest<void> ApiRest::delete_role(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<Ids> ApiRest::set_member_roles(std::string, std::string, Ids) {
  co_return unsupported<Ids>();
}
Rest<MemberPageRecord> ApiRest::member_page(std::string, std::uint32_t) {
  co_return unsupported<MemberPageRecord>();
}
Rest<std::vector<MemberRecord>> ApiRest::members_by_id(std::string, Ids) {
  co_return unsupported<std::vector<MemberRecord>>();
}
Rest<PresenceMap> ApiRest::members_presence(std::string) {
  co_return unsupported<PresenceMap>();
}
Rest<void> ApiRest::kick_member(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::ban_member(std::string, std::string, std::optional<std::string>) {
  co_return unsupported<void>();
}
Rest<VoiceParticipants> ApiRest::voice_participants(std::string) {
  co_return unsupported<VoiceParticipants>();
}
Rest<ServerRecord> ApiRest::create_server(std::string) {
  co_return unsupported<ServerRecord>();
}
Rest<ServerRecord> ApiRest::update_server(std::string, std::string, std::optional<std::string>) {
  co_return unsupported<ServerRecord>();
}
Rest<void> ApiRest::delete_server(std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::leave_server(std::string) {
  co_return unsupported<void>();
}
Rest<ServerRecord> ApiRest::join_server(std::string) {
  co_return unsupported<ServerRecord>();
}
Rest<ServerRecord> ApiRest::transfer_server_ownership(std::string, std::string) {
  co_return unsupported<ServerRecord>();
}
Rest<std::vector<api::CustomEmoji>> ApiRest::available_emojis() {
  co_return unsupported<std::vector<api::CustomEmoji>>();
}
Rest<std::vector<ServerInvite>> ApiRest::server_invites(std::string) {
  co_return unsupported<std::vector<ServerInvite>>();
}
Rest<ServerInvite> ApiRest::create_invite(std::string, std::optional<std::uint32_t>,
                                          std::optional<std::uint32_t>) {
  co_return unsupported<ServerInvite>();
}
Rest<void> ApiRest::delete_invite(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<std::vector<ServerBan>> ApiRest::server_bans(std::string) {
  co_return unsupported<std::vector<ServerBan>>();
}
Rest<void> ApiRest::unban_member(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<std::vector<api::Role>> ApiRest::reorder_roles(std::string, std::vector<api::RolePosition>) {
  co_return unsupported<std::vector<api::Role>>();
}
Rest<api::CustomEmoji> ApiRest::upload_emoji(std::string, std::string, api::upload::UploadSource) {
  co_return unsupported<api::CustomEmoji>();
}
Rest<void> ApiRest::delete_emoji(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<Json> ApiRest::server_wisps(std::string) {
  co_return unsupported<Json>();
}
Rest<Json> ApiRest::change_server_wisp(std::string, std::string, Json) {
  co_return unsupported<Json>();
}
Rest<void> ApiRest::remove_server_wisp(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<api::JoinNotice> ApiRest::server_with_notice(std::string) {
  co_return unsupported<api::JoinNotice>();
}
Rest<api::JoinNotice> ApiRest::update_server_notice(ServerRecord, bool,
                                                    std::optional<std::string>) {
  co_return unsupported<api::JoinNotice>();
}
Rest<ServerRecord> ApiRest::update_server_afk_room(ServerRecord, std::optional<std::string>) {
  co_return unsupported<ServerRecord>();
}
Rest<void> ApiRest::voice_afk() {
  co_return unsupported<void>();
}
Rest<bool> ApiRest::own_settings() {
  co_return unsupported<bool>();
}
Rest<void> ApiRest::set_allow_lurking(bool) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::request_data_export() {
  co_return unsupported<void>();
}
Rest<DeleteAccountPreview> ApiRest::delete_preview() {
  co_return unsupported<DeleteAccountPreview>();
}
Rest<void> ApiRest::delete_my_account() {
  co_return unsupported<void>();
}
Rest<void> ApiRest::change_password(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<std::vector<ChatMessage>> ApiRest::channel_messages(std::string, std::optional<std::string>,
                                                         std::optional<std::string>) {
  co_return unsupported<std::vector<ChatMessage>>();
}
Rest<MessagesAround> ApiRest::messages_around(std::string, std::string) {
  co_return unsupported<MessagesAround>();
}
Rest<ChatMessage> ApiRest::edit_message(std::string, std::string, std::string,
                                        api::AttachmentChanges) {
  co_return unsupported<ChatMessage>();
}
Rest<void> ApiRest::delete_message(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<ThreadReply> ApiRest::edit_thread_reply(std::string, std::string, std::string, std::string,
                                             api::AttachmentChanges) {
  co_return unsupported<ThreadReply>();
}
Rest<void> ApiRest::delete_thread_reply(std::string, std::string, std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::pin_message(std::string, std::string, bool) {
  co_return unsupported<void>();
}
Rest<std::vector<ChatMessage>> ApiRest::pinned_messages(std::string, std::optional<std::string>) {
  co_return unsupported<std::vector<ChatMessage>>();
}
Rest<void> ApiRest::remove_embed(std::string, std::string, std::optional<std::string>,
                                 std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::report_message(std::string, std::string, std::string) {
  co_return unsupported<void>();
}
Rest<Json> ApiRest::server_commands(std::string) {
  co_return unsupported<Json>();
}
Rest<void> ApiRest::mark_channel_read(std::string, std::optional<std::string>) {
  co_return unsupported<void>();
}
Rest<std::vector<DmConversationDto>> ApiRest::dms() {
  co_return unsupported<std::vector<DmConversationDto>>();
}
Rest<api::UnreadCounts> ApiRest::dms_unread() {
  co_return unsupported<api::UnreadCounts>();
}
Rest<DmConversationDto> ApiRest::create_dm(std::string) {
  co_return unsupported<DmConversationDto>();
}
Rest<DmConversationDto> ApiRest::open_existing_dm(std::string) {
  co_return unsupported<DmConversationDto>();
}
Rest<PublicProfile> ApiRest::user_profile(std::string) {
  co_return unsupported<PublicProfile>();
}
Rest<std::vector<FriendDto>> ApiRest::friends() {
  co_return unsupported<std::vector<FriendDto>>();
}
Rest<std::vector<api::FriendRequestDto>> ApiRest::friend_requests() {
  co_return unsupported<std::vector<api::FriendRequestDto>>();
}
Rest<std::vector<api::SentFriendRequestDto>> ApiRest::sent_friend_requests() {
  co_return unsupported<std::vector<api::SentFriendRequestDto>>();
}
Rest<void> ApiRest::send_friend_request(std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::accept_friend_request(std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::decline_friend_request(std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::withdraw_friend_request(std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::remove_friend(std::string) {
  co_return unsupported<void>();
}
Rest<api::BlockedUserDto> ApiRest::block_user(std::string) {
  co_return unsupported<api::BlockedUserDto>();
}
Rest<void> ApiRest::unblock_user(std::string) {
  co_return unsupported<void>();
}
Rest<PublicProfile> ApiRest::update_nickname(std::optional<std::string>) {
  co_return unsupported<PublicProfile>();
}
Rest<PublicProfile> ApiRest::update_status(std::optional<std::string>) {
  co_return unsupported<PublicProfile>();
}
Rest<PublicProfile> ApiRest::update_colors(std::optional<std::string>, std::optional<std::string>) {
  co_return unsupported<PublicProfile>();
}
Rest<void> ApiRest::mark_notifications_read(std::optional<Ids>) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::delete_notification(std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::delete_notifications() {
  co_return unsupported<void>();
}
Rest<std::vector<api::RawNotification>> ApiRest::notifications() {
  co_return unsupported<std::vector<api::RawNotification>>();
}
Rest<void> ApiRest::leave_voice_channel(std::string) {
  co_return unsupported<void>();
}
Rest<api::AuthResponse> ApiRest::register_account(std::string, std::string, std::string, bool) {
  co_return unsupported<api::AuthResponse>();
}
Rest<api::AuthResponse> ApiRest::create_guest_account(std::string, bool) {
  co_return unsupported<api::AuthResponse>();
}
Rest<api::AuthResponse> ApiRest::enroll(std::string, std::string, std::string) {
  co_return unsupported<api::AuthResponse>();
}
Rest<void> ApiRest::forgot_password(std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::send_verify_email() {
  co_return unsupported<void>();
}
Rest<void> ApiRest::change_email(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<api::AuthResponse> ApiRest::reset_password(std::string, std::string, std::string) {
  co_return unsupported<api::AuthResponse>();
}
Rest<bool> ApiRest::username_available(std::string) {
  co_return unsupported<bool>();
}
Rest<std::string> ApiRest::handoff(std::string) {
  co_return unsupported<std::string>();
}
Rest<api::AuthResponse> ApiRest::redeem_handoff(std::string, std::string) {
  co_return unsupported<api::AuthResponse>();
}
Rest<std::string> ApiRest::terms() {
  co_return unsupported<std::string>();
}
Rest<void> ApiRest::accept_terms() {
  co_return unsupported<void>();
}
Rest<std::vector<UserHit>> ApiRest::search_users(std::string) {
  co_return unsupported<std::vector<UserHit>>();
}
Rest<std::vector<MessageHit>> ApiRest::search_server(std::string, std::string, std::uint32_t) {
  co_return unsupported<std::vector<MessageHit>>();
}
Rest<std::vector<MessageHit>> ApiRest::search_channel(std::string, std::string, std::uint32_t) {
  co_return unsupported<std::vector<MessageHit>>();
}
Rest<InvitePreviewDto> ApiRest::invite_preview(std::string) {
  co_return unsupported<InvitePreviewDto>();
}
Rest<CallPreviewDto> ApiRest::call_link_preview(std::string) {
  co_return unsupported<CallPreviewDto>();
}
Rest<std::vector<ServerRecord>> ApiRest::mutual_servers(std::string) {
  co_return unsupported<std::vector<ServerRecord>>();
}
Rest<void> ApiRest::submit_feedback(std::string, std::string, std::string, std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::submit_call_feedback(std::uint8_t, std::string, std::string, std::string,
                                         std::string, Json) {
  co_return unsupported<void>();
}
Rest<bool> ApiRest::pulse_due() {
  co_return unsupported<bool>();
}
Rest<void> ApiRest::submit_pulse(std::optional<std::uint8_t>, std::string, std::string,
                                 std::string) {
  co_return unsupported<void>();
}
Rest<UploadedFile> ApiRest::upload_channel_file(std::string, api::upload::UploadSource) {
  co_return unsupported<UploadedFile>();
}
Rest<UploadedFile> ApiRest::direct_upload(std::string, api::upload::UploadSource,
                                          api::blob_blocks::UploadProgress) {
  co_return unsupported<UploadedFile>();
}
Rest<PublicProfile> ApiRest::upload_avatar(api::upload::UploadSource, std::optional<std::string>) {
  co_return unsupported<PublicProfile>();
}
Rest<PublicProfile> ApiRest::upload_banner(api::upload::UploadSource) {
  co_return unsupported<PublicProfile>();
}
Rest<PublicProfile> ApiRest::set_default_avatar(std::string) {
  co_return unsupported<PublicProfile>();
}
Rest<std::vector<std::string>> ApiRest::default_avatars() {
  co_return unsupported<std::vector<std::string>>();
}
Rest<ServerRecord> ApiRest::upload_server_icon(std::string, api::upload::UploadSource) {
  co_return unsupported<ServerRecord>();
}
Rest<std::vector<api::CustomEmoji>> ApiRest::server_emojis(std::string) {
  co_return unsupported<std::vector<api::CustomEmoji>>();
}
Rest<std::vector<api::CustomEmoji>> ApiRest::resolve_emojis(Ids) {
  co_return unsupported<std::vector<api::CustomEmoji>>();
}
Rest<ServerInvite> ApiRest::permanent_invite(std::string) {
  co_return unsupported<ServerInvite>();
}
Rest<ServerRecord> ApiRest::join_server_with_pass(std::string) {
  co_return unsupported<ServerRecord>();
}
Rest<std::vector<ChannelRecord>> ApiRest::set_channel_access(std::string, Ids,
                                                             api::ChannelAccessSetting) {
  co_return unsupported<std::vector<ChannelRecord>>();
}
Rest<ChannelRecord> ApiRest::set_channel_speakers(std::string, std::string, std::optional<Ids>) {
  co_return unsupported<ChannelRecord>();
}
Rest<void> ApiRest::delete_dm(std::string) {
  co_return unsupported<void>();
}
Rest<DmConversationDto> ApiRest::add_group_dm_members(std::string, Ids) {
  co_return unsupported<DmConversationDto>();
}
Rest<void> ApiRest::leave_group_dm(std::string) {
  co_return unsupported<void>();
}
Rest<DmConversationDto> ApiRest::rename_group_dm(std::string, std::string) {
  co_return unsupported<DmConversationDto>();
}
Rest<DmConversationDto> ApiRest::expand_dm_call(std::string, Ids) {
  co_return unsupported<DmConversationDto>();
}
Rest<std::string> ApiRest::call_link(std::string) {
  co_return unsupported<std::string>();
}
Rest<CallLinkTaken> ApiRest::take_call_link(std::string) {
  co_return unsupported<CallLinkTaken>();
}
Rest<api::LurkPass> ApiRest::lurk_stream(std::string, std::string) {
  co_return unsupported<api::LurkPass>();
}
Rest<std::vector<VoiceRegion>> ApiRest::voice_regions() {
  co_return unsupported<std::vector<VoiceRegion>>();
}
Rest<void> ApiRest::admin_move_voice_participant(std::string, std::string, std::string) {
  co_return unsupported<void>();
}
Rest<void> ApiRest::admin_disconnect_voice_participant(std::string, std::string) {
  co_return unsupported<void>();
}
Rest<std::vector<ClipDto>> ApiRest::clips() {
  co_return unsupported<std::vector<ClipDto>>();
}
Rest<ClipQuota> ApiRest::clip_quota() {
  co_return unsupported<ClipQuota>();
}
Rest<void> ApiRest::delete_clip(std::string) {
  co_return unsupported<void>();
}
Rest<std::string> ApiRest::clip_bytes(std::string) {
  co_return unsupported<std::string>();
}
Rest<ClipDto> ApiRest::upload_clip(api::ClipToUpload) {
  co_return unsupported<ClipDto>();
}
Rest<Json> ApiRest::wisp(std::string) {
  co_return unsupported<Json>();
}
Rest<Json> ApiRest::add_wisp(std::string, std::string, Json) {
  co_return unsupported<Json>();
}
Rest<Json> ApiRest::wisp_here(std::string, std::string) {
  co_return unsupported<Json>();
}
Rest<void> ApiRest::report_wisp(std::string, std::string, std::string) {
  co_return unsupported<void>();
}
Rest<std::vector<Json>> ApiRest::gif_feed(std::optional<std::string>, std::uint32_t) {
  co_return unsupported<std::vector<Json>>();
}
Rest<void> ApiRest::gif_shared(std::string) {
  co_return unsupported<void>();
}

boost::asio::awaitable<void> ApiRest::wait_signed_out() {
  co_return;
}
boost::asio::awaitable<void> ApiRest::wait_auth_change() {
  // Nothing here changes the sign-in: wait until given up.
  boost::asio::steady_timer forever(co_await boost::asio::this_coro::executor,
                                    std::chrono::steady_clock::time_point::max());
  co_await forever.async_wait(boost::asio::use_awaitable);
}

}  // namespace tivak::core
