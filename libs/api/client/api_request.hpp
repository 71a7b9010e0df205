#pragma once

// One request below the API base address, as an endpoint hands it to the executor.

#include <array>
#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "api/error.hpp"
#include "api/http/percent_encoding.hpp"
#include "api/http/request.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct ApiRequest {
  http::Method method = http::Method::get;
  // Begins "/api/"; any query and every value placed in it already percent-encoded.
  std::string path;
  // JSON text; none for requests without a body.
  std::optional<std::string> body;
  // The request's own time limit; none: the configuration's.
  std::optional<std::chrono::milliseconds> timeout;

  static ApiRequest make(http::Method method, std::string path) {
    return ApiRequest{method, std::move(path), std::nullopt, std::nullopt};
  }

  // The record's JSON text becomes the body (keys in declaration order).
  template <class T>
  ApiRequest& with_json(const T& record) {
    body = base::json::to_text(record);
    return *this;
  }

  // "{method} {path}": names the call in log lines and failure texts.
  std::string call_label() const { return fmt::format("{} {}", http::method_name(method), path); }
};

namespace detail {
template <class>
using SegmentText = std::string&;
// An id that cannot stand in a path, as the failure of the request it was meant for.
ApiFailure refused_segment(const http::HttpError& error);
}  // namespace detail

// A path with each id encoded as one segment:
//   api_path("/api/servers/{}/channels/{}", server, channel)
// An empty id, "." or ".." is refused before any request: libcurl would collapse it and send
// the call, token included, to another endpoint.
template <class... Ids>
std::expected<std::string, ApiFailure> api_path(
    fmt::format_string<detail::SegmentText<Ids>...> shape, const Ids&... ids) {
  std::array<std::expected<std::string, http::HttpError>, sizeof...(Ids)> segments{
      http::path_segment(std::string_view(ids))...};
  for (const auto& segment : segments) {
    if (!segment) return std::unexpected(detail::refused_segment(segment.error()));
  }
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return fmt::vformat(fmt::string_view(shape), fmt::make_format_args(*segments[I]...));
  }
  (std::index_sequence_for<Ids...>{});
}

}  // namespace tivak::api
