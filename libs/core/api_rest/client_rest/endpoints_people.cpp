// The account, sign-up, profile, friend, block, DM, inbox and feedback endpoints of the real
// REST interface.

#include "api/api/account/account_calls.hpp"
#include "api/api/account/sign_up_calls.hpp"
#include "api/api/dm/dm_calls.hpp"
#include "api/api/inbox/notification_calls.hpp"
#include "api/api/profile/profile_calls.hpp"
#include "api/api/social/social_calls.hpp"
#include "api/api/uploads/file_reading.hpp"
#include "api/api/uploads/file_source.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"
#include "core/api_rest/client_rest/endpoints_support.hpp"

namespace tivak::core {
namespace {

namespace account = api::account;
namespace profile = api::profile;
namespace social = api::social;
namespace dm = api::dm;

Rest<PublicProfile> own_profile(api::ApiOperation<api::UserProfile> call) {
  auto answer = co_await std::move(call);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return PublicProfile::from_user_profile(*answer);
}

Rest<PublicProfile> send_avatar(api::ApiClient client, api::upload::UploadSource picture,
                                std::optional<std::string> banner_color) {
  auto reading = api::upload::read_upload(std::move(picture), api::upload::kPictureCap);
  auto file = co_await std::move(reading);
  if (!file) co_return std::unexpected(api::ApiError::from_failure(std::move(file.error())));
  auto sending = own_profile(
      profile::upload_avatar(std::move(client), std::move(*file), std::move(banner_color)));
  co_return co_await std::move(sending);
}

Rest<PublicProfile> send_banner(api::ApiClient client, api::upload::UploadSource picture) {
  auto reading = api::upload::read_upload(std::move(picture), api::upload::kPictureCap);
  auto file = co_await std::move(reading);
  if (!file) co_return std::unexpected(api::ApiError::from_failure(std::move(file.error())));
  auto sending = own_profile(profile::upload_banner(std::move(client), std::move(*file)));
  co_return co_await std::move(sending);
}

}  // namespace

Rest<bool> ClientRest::own_settings() {
  return account::allow_lurking(client_);
}

Rest<void> ClientRest::set_allow_lurking(bool allow) {
  return account::set_allow_lurking(client_, allow);
}

Rest<void> ClientRest::request_data_export() {
  return account::request_data_export(client_);
}

Rest<DeleteAccountPreview> ClientRest::delete_preview() {
  return reshaped<DeleteAccountPreview>(account::delete_preview(client_));
}

Rest<void> ClientRest::delete_my_account() {
  return account::delete_my_account(client_);
}

Rest<api::AuthResponse> ClientRest::register_account(std::string username, std::string email,
                                                     std::string password, bool invite) {
  return account::register_account(client_, std::move(username), std::move(email),
                                   std::move(password), invite);
}

Rest<api::AuthResponse> ClientRest::create_guest_account(std::string nickname, bool invite) {
  return account::create_guest_account(client_, std::move(nickname), invite);
}

Rest<api::AuthResponse> ClientRest::enroll(std::string email, std::string password,
                                           std::string username) {
  return account::enroll(client_, std::move(email), std::move(password), std::move(username));
}

Rest<void> ClientRest::forgot_password(std::string email) {
  return account::forgot_password(client_, std::move(email));
}

Rest<void> ClientRest::send_verify_email() {
  return account::send_verification_email(client_);
}

Rest<void> ClientRest::change_email(std::string email, std::string password) {
  return account::change_email(client_, std::move(email), std::move(password));
}

Rest<api::AuthResponse> ClientRest::reset_password(std::string email, std::string token,
                                                   std::string new_password) {
  return account::reset_password(client_, std::move(email), std::move(token),
                                 std::move(new_password));
}

Rest<bool> ClientRest::username_available(std::string name) {
  return account::check_username(client_, std::move(name));
}

Rest<std::string> ClientRest::handoff(std::string challenge) {
  return account::handoff(client_, std::move(challenge));
}

Rest<api::AuthResponse> ClientRest::redeem_handoff(std::string code, std::string verifier) {
  return account::redeem_handoff(client_, std::move(code), std::move(verifier));
}

Rest<std::string> ClientRest::terms() {
  return account::terms(client_);
}

Rest<void> ClientRest::accept_terms() {
  return account::accept_terms(client_);
}

Rest<void> ClientRest::submit_feedback(std::string kind, std::string message,
                                       std::string app_version, std::string platform) {
  return account::submit_feedback(client_, std::move(kind), std::move(message),
                                  std::move(app_version), std::move(platform));
}

Rest<void> ClientRest::submit_call_feedback(std::uint8_t rating, std::string message,
                                            std::string app_version, std::string platform,
                                            std::string channel, Json telemetry) {
  return account::submit_call_feedback(client_, rating, std::move(message), std::move(app_version),
                                       std::move(platform), std::move(channel),
                                       std::move(telemetry));
}

Rest<bool> ClientRest::pulse_due() {
  return account::pulse_due(client_);
}

Rest<void> ClientRest::submit_pulse(std::optional<std::uint8_t> rating, std::string message,
                                    std::string app_version, std::string platform) {
  return account::submit_pulse(client_, rating, std::move(message), std::move(app_version),
                               std::move(platform));
}

Rest<PublicProfile> ClientRest::update_nickname(std::optional<std::string> nickname) {
  return own_profile(profile::update_nickname(client_, std::move(nickname)));
}

Rest<PublicProfile> ClientRest::update_status(std::optional<std::string> status) {
  return own_profile(profile::update_status(client_, std::move(status)));
}

Rest<PublicProfile> ClientRest::update_colors(std::optional<std::string> banner_color,
                                              std::optional<std::string> avatar_color) {
  return own_profile(
      profile::update_colors(client_, std::move(banner_color), std::move(avatar_color)));
}

Rest<PublicProfile> ClientRest::user_profile(std::string user) {
  return reshaped<PublicProfile>(profile::public_profile(client_, std::move(user)));
}

Rest<PublicProfile> ClientRest::upload_avatar(api::upload::UploadSource picture,
                                              std::optional<std::string> banner_color) {
  return send_avatar(client_, std::move(picture), std::move(banner_color));
}

Rest<PublicProfile> ClientRest::upload_banner(api::upload::UploadSource picture) {
  return send_banner(client_, std::move(picture));
}

Rest<PublicProfile> ClientRest::set_default_avatar(std::string avatar) {
  return own_profile(profile::set_default_avatar(client_, std::move(avatar)));
}

Rest<std::vector<std::string>> ClientRest::default_avatars() {
  return profile::default_avatars(client_);
}

Rest<std::vector<FriendDto>> ClientRest::friends() {
  return reshaped<std::vector<FriendDto>>(social::friends(client_));
}

Rest<std::vector<api::FriendRequestDto>> ClientRest::friend_requests() {
  return social::friend_requests(client_);
}

Rest<std::vector<api::SentFriendRequestDto>> ClientRest::sent_friend_requests() {
  return social::sent_friend_requests(client_);
}

Rest<void> ClientRest::send_friend_request(std::string addressee) {
  return social::send_friend_request(client_, std::move(addressee));
}

Rest<void> ClientRest::accept_friend_request(std::string request) {
  return social::accept_friend_request(client_, std::move(request));
}

Rest<void> ClientRest::decline_friend_request(std::string request) {
  return social::decline_friend_request(client_, std::move(request));
}

Rest<void> ClientRest::withdraw_friend_request(std::string request) {
  return social::withdraw_friend_request(client_, std::move(request));
}

Rest<void> ClientRest::remove_friend(std::string user) {
  return social::remove_friend(client_, std::move(user));
}

Rest<api::BlockedUserDto> ClientRest::block_user(std::string user) {
  return social::block_user(client_, std::move(user));
}

Rest<void> ClientRest::unblock_user(std::string user) {
  return social::unblock_user(client_, std::move(user));
}

Rest<std::vector<DmConversationDto>> ClientRest::dms() {
  return reshaped<std::vector<DmConversationDto>>(dm::dms(client_));
}

Rest<api::UnreadCounts> ClientRest::dms_unread() {
  return reshaped<api::UnreadCounts>(dm::dms_unread(client_));
}

Rest<DmConversationDto> ClientRest::create_dm(std::string other_user) {
  return reshaped<DmConversationDto>(dm::create_dm(client_, std::move(other_user)));
}

Rest<DmConversationDto> ClientRest::open_existing_dm(std::string other_user) {
  return reshaped<DmConversationDto>(dm::open_existing_dm(client_, std::move(other_user)));
}

Rest<void> ClientRest::delete_dm(std::string conversation) {
  return dm::close_dm(client_, std::move(conversation));
}

Rest<DmConversationDto> ClientRest::add_group_dm_members(std::string conversation, Ids users) {
  return reshaped<DmConversationDto>(
      dm::add_group_dm_members(client_, std::move(conversation), std::move(users)));
}

Rest<void> ClientRest::leave_group_dm(std::string conversation) {
  return dm::leave_group_dm(client_, std::move(conversation));
}

Rest<DmConversationDto> ClientRest::rename_group_dm(std::string conversation, std::string name) {
  return reshaped<DmConversationDto>(
      dm::rename_group_dm(client_, std::move(conversation), std::move(name)));
}

Rest<DmConversationDto> ClientRest::expand_dm_call(std::string conversation, Ids invitees) {
  return reshaped<DmConversationDto>(
      dm::expand_dm_call(client_, std::move(conversation), std::move(invitees)));
}

Rest<std::vector<api::RawNotification>> ClientRest::notifications() {
  return api::inbox::notifications(client_);
}

Rest<void> ClientRest::mark_notifications_read(std::optional<Ids> notifications) {
  return api::inbox::mark_notifications_read(client_, std::move(notifications));
}

Rest<void> ClientRest::delete_notification(std::string notification) {
  return api::inbox::delete_notification(client_, std::move(notification));
}

Rest<void> ClientRest::delete_notifications() {
  return api::inbox::clear_notifications(client_);
}

}  // namespace tivak::core
