#include "api/api/servers/invite_calls.hpp"

#include "api/api/uploads/upload_form.hpp"
#include "api/client/answer_reading.hpp"

namespace tivak::api::servers {
namespace {

using http::Method;

ApiError refused(ApiFailure failure) {
  return failure_of(std::move(failure), {});
}

struct InviteTerms {
  std::optional<std::uint32_t> expires_in_minutes;
  std::optional<std::uint32_t> max_uses;
  static constexpr auto json_record() {
    using namespace base::json;
    using I = InviteTerms;
    return record<I>("InviteTerms", optional("expiresInMinutes", &I::expires_in_minutes),
                     optional("maxUses", &I::max_uses));
  }
};

struct EmojiIds {
  std::vector<std::string> ids;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<EmojiIds>("EmojiIds", required("ids", &EmojiIds::ids));
  }
};

}  // namespace

ApiOperation<ServerInvite> permanent_invite(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/invites/permanent", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  co_return co_await call_json<ServerInvite>(std::move(client), std::move(request),
                                             "net.invites.getPermanentInvite");
}

ApiOperation<std::vector<ServerInvite>> server_invites(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/invites", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<ServerInvite>>(std::move(client), std::move(request));
}

ApiOperation<ServerInvite> create_invite(ApiClient client, std::string server,
                                         std::optional<std::uint32_t> expires_in_minutes,
                                         std::optional<std::uint32_t> max_uses) {
  auto path = api_path("/api/servers/{}/invites", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(InviteTerms{expires_in_minutes, max_uses});
  co_return co_await call_json<ServerInvite>(std::move(client), std::move(request),
                                             "net.invites.createInvite");
}

ApiOperation<void> delete_invite(ApiClient client, std::string server, std::string invite) {
  auto path = api_path("/api/servers/{}/invites/{}", server, invite);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.invites.deleteInvite");
}

ApiOperation<InvitePreview> invite_preview(ApiClient client, std::string code) {
  auto path = api_path("/api/servers/invite/{}/preview", code);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<InvitePreview>(std::move(client), std::move(request),
                                              "net.servers.getInvitePreview");
}

ApiOperation<std::vector<CustomEmoji>> available_emojis(ApiClient client) {
  return call_json<std::vector<CustomEmoji>>(
      std::move(client), ApiRequest::make(Method::get, "/api/emojis/available"));
}

ApiOperation<std::vector<CustomEmoji>> server_emojis(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/emojis", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<CustomEmoji>>(std::move(client), std::move(request));
}

ApiOperation<std::vector<CustomEmoji>> resolve_emojis(ApiClient client,
                                                      std::vector<std::string> ids) {
  auto request = ApiRequest::make(Method::post, "/api/emojis/resolve");
  request.with_json(EmojiIds{std::move(ids)});
  return call_json<std::vector<CustomEmoji>>(std::move(client), std::move(request));
}

ApiOperation<CustomEmoji> upload_emoji(ApiClient client, std::string server, std::string name,
                                       upload::UploadFile picture) {
  auto path = api_path("/api/servers/{}/emojis", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto file = upload::file_part(std::move(picture));
  if (!file) co_return std::unexpected(refused(std::move(file.error())));
  file->name = "file";
  http::Multipart form;
  form.parts.push_back(http::FormPart{"name", std::move(name), std::nullopt, std::nullopt});
  form.parts.push_back(std::move(*file));
  auto sending = upload::upload_form<CustomEmoji>(std::move(client), std::move(*path),
                                                  std::move(form), "net.emoji.uploadEmoji");
  co_return co_await std::move(sending);
}

ApiOperation<void> delete_emoji(ApiClient client, std::string server, std::string emoji) {
  auto path = api_path("/api/servers/{}/emojis/{}", server, emoji);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.emoji.deleteEmoji");
}

}  // namespace tivak::api::servers
