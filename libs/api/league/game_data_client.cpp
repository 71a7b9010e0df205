#include "api/league/game_data_client.hpp"

#include <algorithm>
#include <charconv>

namespace tivak::api::league {
namespace {

std::shared_ptr<const GameDataClient> build() {
  auto http = http::Client::create();
  if (!http) return nullptr;
  return std::make_shared<const GameDataClient>(std::move(*http));
}

bool starts_with_lower(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Four decimal octets, the first 127, without leading zeros.
bool loopback_ipv4(std::string_view host) {
  int octets = 0;
  while (true) {
    const auto dot = host.find('.');
    const auto part = host.substr(0, dot);
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value > 255 ||
        (part.size() > 1 && part.front() == '0') || (octets == 0 && value != 127)) {
      return false;
    }
    ++octets;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return octets == 4;
}

boost::asio::awaitable<http::Result> refused() {
  co_return std::unexpected(http::HttpError{http::HttpError::Kind::invalid_request,
                                            "the game's data is only read from this machine", ""});
}

}  // namespace

bool on_this_machine(std::string_view url) {
  std::string_view rest;
  if (starts_with_lower(url, "https://")) {
    rest = url.substr(8);
  } else if (starts_with_lower(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  const auto authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with('[')) {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    port = host.substr(close + 1);
    host = host.substr(0, close + 1);
    if (host != "[::1]") return false;
  } else {
    const auto colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    if (!loopback_ipv4(host)) return false;
  }
  if (port.empty()) return true;
  if (!port.starts_with(':')) return false;
  port.remove_prefix(1);
  return port.size() <= 5 &&
         std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

boost::asio::awaitable<http::Result> GameDataClient::get(std::string url) const {
  if (!on_this_machine(url)) return refused();
  http::Request request;
  request.url = std::move(url);
  request.time_limit = kTimeLimit;
  request.redirects = http::Redirects::never;
  request.verify_tls = false;
  request.proxy = http::Proxy::none;
  request.max_body = kMaxAnswer;
  return http_.send(std::move(request));
}

std::shared_ptr<const GameDataClient> http_client() {
  // Kept until the process ends and never torn down: its thread outlives every caller.
  static const auto* const client = new std::shared_ptr<const GameDataClient>(build());
  return *client;
}

}  // namespace tivak::api::league
