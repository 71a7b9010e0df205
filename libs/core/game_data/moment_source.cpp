#include "core/game_data/moment_source.hpp"

#include <utility>

#include <fmt/format.h>

namespace tivak::core {
namespace {

// Every request holds its own reference to the client, so dropping the source while one runs
// is safe.
boost::asio::awaitable<std::optional<std::string>> fetch(std::shared_ptr<LiveClient> client,
                                                         std::string_view resource) {
  co_return co_await client->get(resource);
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid sequence starting at `at`, or 0. A broken sequence is replaced as
// one unit up to the first byte that cannot continue it (its maximal valid prefix).
std::size_t sequence_at(std::string_view bytes, std::size_t at, std::size_t& broken) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  broken = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= bytes.size()) return 0;
    const unsigned char next = byte(at + k);
    const unsigned char min = k == 1 ? low : 0x80;
    const unsigned char max = k == 1 ? high : 0xBF;
    if (next < min || next > max) return 0;
    broken = k + 1;
  }
  return length;
}

}  // namespace

std::string valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t broken = 1;
    const std::size_t length = sequence_at(bytes, at, broken);
    if (length > 0) {
      out.append(bytes.substr(at, length));
      at += length;
    } else {
      out.append(kReplacement);
      at += broken;
    }
  }
  return out;
}

std::shared_ptr<const api::league::GameDataClient> LiveClient::http() {
  std::call_once(made_, [this] { http_ = factory_ ? factory_() : nullptr; });
  return http_;
}

boost::asio::awaitable<std::optional<std::string>> LiveClient::get(std::string_view resource) {
  const auto http = this->http();
  if (!http) co_return std::nullopt;
  auto answer = co_await http->get(fmt::format("{}/{}", base_, resource));
  if (!answer || answer->status < 200 || answer->status > 299) co_return std::nullopt;
  co_return valid_utf8(answer->body);
}

boost::asio::awaitable<std::optional<std::string>> LiveMomentSource::event_data() {
  return fetch(client_, "eventdata");
}
boost::asio::awaitable<std::optional<std::string>> LiveMomentSource::active_player_name() {
  return fetch(client_, "activeplayername");
}
boost::asio::awaitable<std::optional<std::string>> LiveMomentSource::game_stats() {
  return fetch(client_, "gamestats");
}

}  // namespace tivak::core
