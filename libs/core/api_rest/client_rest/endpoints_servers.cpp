// The server, layout, member, role, ban, invite and emoji endpoints of the real REST
// interface.

#include "api/api/members/member_calls.hpp"
#include "api/api/servers/invite_calls.hpp"
#include "api/api/servers/server_calls.hpp"
#include "api/api/uploads/file_reading.hpp"
#include "api/api/uploads/file_source.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"
#include "core/api_rest/client_rest/endpoints_support.hpp"

namespace tivak::core {
namespace {

namespace servers = api::servers;
namespace members = api::members;
namespace asio = boost::asio;

Rest<LayoutNodes> save_layout(api::ApiClient client, std::string server, LayoutNodes nodes) {
  // Nodes the core built always carry over; one that does not fails before anything is sent.
  auto wire = to_answer_form(nodes);
  if (!wire) co_return std::unexpected(std::move(wire.error()));
  auto saving =
      servers::update_server_layout(std::move(client), std::move(server), std::move(*wire));
  auto saved = co_await std::move(saving);
  if (!saved) co_return std::unexpected(std::move(saved.error()));
  co_return to_core(*saved);
}

Rest<LayoutNodes> read_layout(api::ApiClient client, std::string server) {
  auto reading = servers::server_layout(std::move(client), std::move(server));
  auto read = co_await std::move(reading);
  if (!read) co_return std::unexpected(std::move(read.error()));
  co_return to_core(*read);
}

Rest<api::JoinNotice> save_notice(api::ApiClient client, ServerRecord server, bool on,
                                  std::optional<std::string> channel) {
  auto held = to_answer_form(server);
  if (!held) co_return std::unexpected(std::move(held.error()));
  auto saving =
      servers::set_join_notice(std::move(client), std::move(*held), on, std::move(channel));
  co_return co_await std::move(saving);
}

Rest<ServerRecord> save_afk_room(api::ApiClient client, ServerRecord server,
                                 std::optional<std::string> channel) {
  auto held = to_answer_form(server);
  if (!held) co_return std::unexpected(std::move(held.error()));
  auto saving = reshaped<ServerRecord>(
      servers::set_afk_channel(std::move(client), std::move(*held), std::move(channel)));
  co_return co_await std::move(saving);
}

Rest<ServerRecord> send_server_icon(api::ApiClient client, std::string server,
                                    api::upload::UploadSource picture) {
  auto reading = api::upload::read_upload(std::move(picture), api::upload::kPictureCap);
  auto file = co_await std::move(reading);
  if (!file) co_return std::unexpected(api::ApiError::from_failure(std::move(file.error())));
  auto sending = reshaped<ServerRecord>(
      servers::upload_server_icon(std::move(client), std::move(server), std::move(*file)));
  co_return co_await std::move(sending);
}

Rest<api::CustomEmoji> send_emoji(api::ApiClient client, std::string server, std::string name,
                                  api::upload::UploadSource picture) {
  auto reading = api::upload::read_upload(std::move(picture), api::upload::kPictureCap);
  auto file = co_await std::move(reading);
  if (!file) co_return std::unexpected(api::ApiError::from_failure(std::move(file.error())));
  auto sending = servers::upload_emoji(std::move(client), std::move(server), std::move(name),
                                       std::move(*file));
  co_return co_await std::move(sending);
}

}  // namespace

Rest<LayoutNodes> ClientRest::server_layout(std::string server) {
  return read_layout(client_, std::move(server));
}

Rest<LayoutNodes> ClientRest::update_server_layout(std::string server, LayoutNodes nodes) {
  return save_layout(client_, std::move(server), std::move(nodes));
}

Rest<std::vector<api::Role>> ClientRest::server_roles(std::string server) {
  return members::server_roles(client_, std::move(server));
}

Rest<api::Role> ClientRest::create_role(std::string server, api::RoleFields fields) {
  return members::create_role(client_, std::move(server), std::move(fields));
}

Rest<api::Role> ClientRest::update_role(std::string server, std::string role,
                                        api::RoleFields fields) {
  return members::update_role(client_, std::move(server), std::move(role), std::move(fields));
}

Rest<void> ClientRest::delete_role(std::string server, std::string role) {
  return members::delete_role(client_, std::move(server), std::move(role));
}

Rest<std::vector<api::Role>> ClientRest::reorder_roles(std::string server,
                                                       std::vector<api::RolePosition> ordering) {
  return members::reorder_roles(client_, std::move(server), std::move(ordering));
}

Rest<Ids> ClientRest::set_member_roles(std::string server, std::string user, Ids role_ids) {
  return reshaped<Ids>(
      members::set_member_roles(client_, std::move(server), std::move(user), std::move(role_ids)));
}

Rest<MemberPageRecord> ClientRest::member_page(std::string server, std::uint32_t offset) {
  return reshaped<MemberPageRecord>(members::member_page(client_, std::move(server), offset));
}

Rest<std::vector<MemberRecord>> ClientRest::members_by_id(std::string server, Ids users) {
  return reshaped<std::vector<MemberRecord>>(
      members::members_by_id(client_, std::move(server), std::move(users)));
}

Rest<PresenceMap> ClientRest::members_presence(std::string server) {
  return reshaped<PresenceMap>(members::members_presence(client_, std::move(server)));
}

Rest<void> ClientRest::kick_member(std::string server, std::string user) {
  return members::kick_member(client_, std::move(server), std::move(user));
}

Rest<void> ClientRest::ban_member(std::string server, std::string user,
                                  std::optional<std::string> reason) {
  return members::ban_member(client_, std::move(server), std::move(user), std::move(reason));
}

Rest<std::vector<ServerBan>> ClientRest::server_bans(std::string server) {
  return reshaped<std::vector<ServerBan>>(members::server_bans(client_, std::move(server)));
}

Rest<void> ClientRest::unban_member(std::string server, std::string user) {
  return members::unban_member(client_, std::move(server), std::move(user));
}

Rest<ServerRecord> ClientRest::create_server(std::string name) {
  return reshaped<ServerRecord>(servers::create_server(client_, std::move(name)));
}

Rest<ServerRecord> ClientRest::update_server(std::string server, std::string name,
                                             std::optional<std::string> icon_url) {
  return reshaped<ServerRecord>(
      servers::update_server(client_, std::move(server), std::move(name), std::move(icon_url)));
}

Rest<void> ClientRest::delete_server(std::string server) {
  return servers::delete_server(client_, std::move(server));
}

Rest<void> ClientRest::leave_server(std::string server) {
  return servers::leave_server(client_, std::move(server));
}

Rest<ServerRecord> ClientRest::join_server(std::string code) {
  return reshaped<ServerRecord>(servers::join_server(client_, std::move(code)));
}

Rest<ServerRecord> ClientRest::join_server_with_pass(std::string server) {
  return reshaped<ServerRecord>(servers::join_server_with_pass(client_, std::move(server)));
}

Rest<ServerRecord> ClientRest::transfer_server_ownership(std::string server,
                                                         std::string new_owner) {
  return reshaped<ServerRecord>(
      servers::transfer_server_ownership(client_, std::move(server), std::move(new_owner)));
}

Rest<api::JoinNotice> ClientRest::server_with_notice(std::string server) {
  return servers::join_notice(client_, std::move(server));
}

Rest<api::JoinNotice> ClientRest::update_server_notice(ServerRecord server, bool on,
                                                       std::optional<std::string> channel) {
  return save_notice(client_, std::move(server), on, std::move(channel));
}

Rest<ServerRecord> ClientRest::update_server_afk_room(ServerRecord server,
                                                      std::optional<std::string> afk_channel) {
  return save_afk_room(client_, std::move(server), std::move(afk_channel));
}

Rest<ServerRecord> ClientRest::upload_server_icon(std::string server,
                                                  api::upload::UploadSource picture) {
  return send_server_icon(client_, std::move(server), std::move(picture));
}

Rest<std::vector<ServerRecord>> ClientRest::mutual_servers(std::string user) {
  return reshaped<std::vector<ServerRecord>>(servers::mutual_servers(client_, std::move(user)));
}

Rest<ServerInvite> ClientRest::permanent_invite(std::string server) {
  return reshaped<ServerInvite>(servers::permanent_invite(client_, std::move(server)));
}

Rest<std::vector<ServerInvite>> ClientRest::server_invites(std::string server) {
  return reshaped<std::vector<ServerInvite>>(servers::server_invites(client_, std::move(server)));
}

Rest<ServerInvite> ClientRest::create_invite(std::string server,
                                             std::optional<std::uint32_t> expires_in_minutes,
                                             std::optional<std::uint32_t> max_uses) {
  return reshaped<ServerInvite>(
      servers::create_invite(client_, std::move(server), expires_in_minutes, max_uses));
}

Rest<void> ClientRest::delete_invite(std::string server, std::string invite) {
  return servers::delete_invite(client_, std::move(server), std::move(invite));
}

Rest<InvitePreviewDto> ClientRest::invite_preview(std::string code) {
  return reshaped<InvitePreviewDto>(servers::invite_preview(client_, std::move(code)));
}

Rest<std::vector<api::CustomEmoji>> ClientRest::available_emojis() {
  return servers::available_emojis(client_);
}

Rest<std::vector<api::CustomEmoji>> ClientRest::server_emojis(std::string server) {
  return servers::server_emojis(client_, std::move(server));
}

Rest<std::vector<api::CustomEmoji>> ClientRest::resolve_emojis(Ids emojis) {
  return servers::resolve_emojis(client_, std::move(emojis));
}

Rest<api::CustomEmoji> ClientRest::upload_emoji(std::string server, std::string name,
                                                api::upload::UploadSource picture) {
  return send_emoji(client_, std::move(server), std::move(name), std::move(picture));
}

Rest<void> ClientRest::delete_emoji(std::string server, std::string emoji) {
  return servers::delete_emoji(client_, std::move(server), std::move(emoji));
}

}  // namespace tivak::core
