#include "api/api/social/wisp_report.hpp"

#include "api/client/answer_reading.hpp"

namespace tivak::api {
namespace {

boost::asio::awaitable<ApiResult<void>> run(ApiClient client, WispReport report) {
  auto request = ApiRequest::make(http::Method::post, "/api/support/wisp-report");
  request.with_json(report);
  auto id =
      co_await call_json<ReportId>(std::move(client), std::move(request), "net.social.reportWisp");
  if (!id) co_return std::unexpected(std::move(id.error()));
  co_return ApiResult<void>{};
}

}  // namespace

ApiOperation<void> report_wisp(const ApiClient& client, std::string wisp_id, std::string reason,
                               std::string comment) {
  return run(client, WispReport{std::move(wisp_id), std::move(reason), std::move(comment)});
}

}  // namespace tivak::api
