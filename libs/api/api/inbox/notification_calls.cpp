#include "api/api/inbox/notification_calls.hpp"

#include "api/client/answer_reading.hpp"

namespace tivak::api::inbox {
namespace {

using http::Method;

struct ReadIds {
  std::optional<std::vector<std::string>> ids;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<ReadIds>("ReadIds", optional("ids", &ReadIds::ids));
  }
};

}  // namespace

ApiOperation<std::vector<RawNotification>> notifications(ApiClient client) {
  return call_json<std::vector<RawNotification>>(
      std::move(client), ApiRequest::make(Method::get, "/api/notifications"));
}

ApiOperation<void> mark_notifications_read(ApiClient client,
                                           std::optional<std::vector<std::string>> ids) {
  auto request = ApiRequest::make(Method::post, "/api/notifications/read");
  request.with_json(ReadIds{std::move(ids)});
  return call_discarding(std::move(client), std::move(request));
}

ApiOperation<void> delete_notification(ApiClient client, std::string notification) {
  auto path = api_path("/api/notifications/{}", notification);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request));
}

ApiOperation<void> clear_notifications(ApiClient client) {
  return call_discarding(std::move(client),
                         ApiRequest::make(Method::delete_, "/api/notifications"));
}

}  // namespace tivak::api::inbox
