#include "api/api/servers/server_calls.hpp"

#include "api/api/uploads/upload_form.hpp"
#include "api/client/answer_reading.hpp"

namespace tivak::api::servers {
namespace {

using http::Method;

ApiError refused(ApiFailure failure) {
  return failure_of(std::move(failure), {});
}

struct ServerFields {
  std::string name;
  std::optional<std::string> icon_url;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<ServerFields>("ServerFields", required("name", &ServerFields::name),
                                optional("iconUrl", &ServerFields::icon_url));
  }
};

struct NoticeSetting {
  bool on = false;
  std::optional<std::string> channel;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<NoticeSetting>("NoticeSetting", required("on", &NoticeSetting::on),
                                 optional("channel", &NoticeSetting::channel));
  }
};

struct NoticeChange {
  std::string name;
  std::optional<std::string> icon_url;
  NoticeSetting join_notice;
  static constexpr auto json_record() {
    using namespace base::json;
    using N = NoticeChange;
    return record<N>("NoticeChange", required("name", &N::name), optional("iconUrl", &N::icon_url),
                     required("joinNotice", &N::join_notice));
  }
};

struct AfkRoom {
  std::optional<std::string> channel;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<AfkRoom>("AfkRoom", optional("channel", &AfkRoom::channel));
  }
};

struct AfkChange {
  std::string name;
  std::optional<std::string> icon_url;
  AfkRoom afk_room;
  static constexpr auto json_record() {
    using namespace base::json;
    using A = AfkChange;
    return record<A>("AfkChange", required("name", &A::name), optional("iconUrl", &A::icon_url),
                     required("afkRoom", &A::afk_room));
  }
};

struct NewOwner {
  std::string new_owner_id;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<NewOwner>("NewOwner", required("newOwnerId", &NewOwner::new_owner_id));
  }
};

struct LayoutBody {
  std::vector<LayoutNode> nodes;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<LayoutBody>("LayoutBody", required("nodes", &LayoutBody::nodes));
  }
};

}  // namespace

ApiOperation<Server> create_server(ApiClient client, std::string name) {
  auto request = ApiRequest::make(Method::post, "/api/servers");
  request.with_json(ServerFields{std::move(name), std::nullopt});
  return call_json<Server>(std::move(client), std::move(request));
}

ApiOperation<Server> update_server(ApiClient client, std::string server, std::string name,
                                   std::optional<std::string> icon_url) {
  auto path = api_path("/api/servers/{}", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(ServerFields{std::move(name), std::move(icon_url)});
  co_return co_await call_json<Server>(std::move(client), std::move(request),
                                       "net.servers.updateServer");
}

ApiOperation<void> delete_server(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.servers.deleteServer");
}

ApiOperation<void> leave_server(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/leave", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.servers.leaveServer");
}

ApiOperation<Server> join_server(ApiClient client, std::string code) {
  auto path = api_path("/api/servers/join/{}", code);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  co_return co_await call_json<Server>(std::move(client), std::move(request),
                                       "net.servers.joinServer");
}

ApiOperation<Server> join_server_with_pass(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/join", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  co_return co_await call_json<Server>(std::move(client), std::move(request),
                                       "net.servers.joinServerWithPass");
}

ApiOperation<Server> transfer_server_ownership(ApiClient client, std::string server,
                                               std::string new_owner) {
  auto path = api_path("/api/servers/{}/transfer-ownership", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(NewOwner{std::move(new_owner)});
  co_return co_await call_json<Server>(std::move(client), std::move(request),
                                       "net.servers.transferServerOwnership");
}

ApiOperation<JoinNotice> join_notice(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  auto answer = co_await call_json<ServerWithNotice>(std::move(client), std::move(request));
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return std::move(answer->join_notice);
}

ApiOperation<JoinNotice> set_join_notice(ApiClient client, Server held, bool on,
                                         std::optional<std::string> channel) {
  auto path = api_path("/api/servers/{}", held.id);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(NoticeChange{std::move(held.name), std::move(held.icon_url),
                                 NoticeSetting{on, std::move(channel)}});
  auto answer = co_await call_json<ServerWithNotice>(std::move(client), std::move(request),
                                                     "net.servers.updateServer");
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return std::move(answer->join_notice);
}

ApiOperation<Server> set_afk_channel(ApiClient client, Server held,
                                     std::optional<std::string> channel) {
  auto path = api_path("/api/servers/{}", held.id);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(
      AfkChange{std::move(held.name), std::move(held.icon_url), AfkRoom{std::move(channel)}});
  co_return co_await call_json<Server>(std::move(client), std::move(request),
                                       "net.servers.updateServer");
}

ApiOperation<Server> upload_server_icon(ApiClient client, std::string server,
                                        upload::UploadFile picture) {
  auto path = api_path("/api/servers/{}/icon", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto form = upload::file_form(std::move(picture));
  if (!form) co_return std::unexpected(refused(std::move(form.error())));
  auto sending = upload::upload_form<Server>(std::move(client), std::move(*path), std::move(*form),
                                             "net.servers.uploadServerIcon");
  co_return co_await std::move(sending);
}

ApiOperation<std::vector<Server>> mutual_servers(ApiClient client, std::string user) {
  auto path = api_path("/api/servers/mutual/{}", user);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<Server>>(std::move(client), std::move(request));
}

ApiOperation<Nodes> server_layout(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/layout", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<Nodes>(std::move(client), std::move(request));
}

ApiOperation<Nodes> update_server_layout(ApiClient client, std::string server,
                                         std::vector<LayoutNode> nodes) {
  auto path = api_path("/api/servers/{}/layout", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(LayoutBody{std::move(nodes)});
  co_return co_await call_json<Nodes>(std::move(client), std::move(request),
                                      "net.servers.updateServerLayout");
}

}  // namespace tivak::api::servers
