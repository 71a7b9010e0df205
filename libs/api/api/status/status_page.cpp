#include "api/api/status/status_page.hpp"

#include <chrono>

#include <fmt/format.h>

#include "api/http/client.hpp"
#include "base/json.hpp"

namespace tivak::api::status {
namespace {

constexpr std::chrono::milliseconds kTimeLimit{5000};

bool troubled(const base::json::Value& document) {
  const auto* at = &document;
  for (const char* key : {"data", "attributes", "aggregate_state"}) {
    if (!at->is_object()) return false;
    auto found = at->find(key);
    if (found == at->end()) return false;
    at = &*found;
  }
  if (!at->is_string()) return false;
  const auto& state = at->get_ref<const std::string&>();
  return state == "downtime" || state == "degraded";
}

}  // namespace

boost::asio::awaitable<bool> aggregate_state(std::string base) {
  auto client = http::Client::create();
  if (!client) co_return false;
  http::Request request;
  request.method = http::Method::get;
  request.url = fmt::format("{}/index.json", base);
  request.time_limit = kTimeLimit;
  request.redirects = http::Redirects::never;
  auto answer = co_await client->send(std::move(request));
  if (!answer || answer->status < 200 || answer->status > 299) co_return false;
  auto document = base::json::from_text<base::json::Value>(answer->body);
  if (!document) co_return false;
  co_return troubled(*document);
}

}  // namespace tivak::api::status
