#include "api/api/call_links/call_link_calls.hpp"

#include "api/client/answer_reading.hpp"

namespace tivak::api::call_links {
namespace {

using http::Method;

ApiError refused(ApiFailure failure) {
  return failure_of(std::move(failure), {});
}

}  // namespace

ApiOperation<std::string> call_link(ApiClient client, std::string call) {
  auto path = api_path("/api/calls/{}/link", call);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  auto code =
      co_await call_json<Code>(std::move(client), std::move(request), "net.callLinks.getCallLink");
  if (!code) co_return std::unexpected(std::move(code.error()));
  co_return std::move(code->code);
}

ApiOperation<CallLinkTaken> take_call_link(ApiClient client, std::string code) {
  auto path = api_path("/api/calls/link/{}/take", code);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  co_return co_await call_json<CallLinkTaken>(std::move(client), std::move(request),
                                              "net.callLinks.takeCallLink");
}

ApiOperation<CallLinkPreview> call_link_preview(ApiClient client, std::string code) {
  auto path = api_path("/api/calls/link/{}", code);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<CallLinkPreview>(std::move(client), std::move(request),
                                                "net.callLinks.getCallLinkPreview");
}

}  // namespace tivak::api::call_links
