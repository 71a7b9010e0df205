#pragma once

// Servers the user belongs to, and unread notices of their channels.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "core/line/records/preview.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// Only "mark" marks the server unread; another text is kept and marks nothing.
enum class UnreadMark : std::uint8_t { mark };
constexpr auto json_words(UnreadMark) {
  return std::to_array<std::string_view>({"mark"});
}

// "server": a server just gained (`is_new`) or changed.
struct Server {
  Uuid id;
  std::string name;
  std::optional<std::string> icon;
  Uuid owner;
  bool is_new = false;
  std::optional<json::Open<UnreadMark>> unread;
  std::optional<Uuid> afk;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Server>("Server", required("id", &Server::id), required("name", &Server::name),
                          optional_defaulted("icon", &Server::icon),
                          required("owner", &Server::owner), defaulted("new", &Server::is_new),
                          optional_defaulted("unread", &Server::unread),
                          optional_defaulted("afk", &Server::afk));
  }
  friend bool operator==(const Server&, const Server&) = default;
};

enum class ServerGoneWhy : std::uint8_t { deleted, left, kicked, banned, removed };
constexpr auto json_words(ServerGoneWhy) {
  return std::to_array<std::string_view>({"deleted", "left", "kicked", "banned", "removed"});
}

// "server.gone"
struct ServerGone {
  Uuid id;
  json::Open<ServerGoneWhy> why;
  std::optional<std::string> name;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<ServerGone>("ServerGone", required("id", &ServerGone::id),
                              required("why", &ServerGone::why),
                              optional_defaulted("name", &ServerGone::name));
  }
  friend bool operator==(const ServerGone&, const ServerGone&) = default;
};

// "unread": a channel has a message the user has not read. `name` stands before `at`.
struct Unread {
  Uuid server;
  Uuid channel;
  std::optional<std::string> name;
  std::uint64_t at = 0;
  std::optional<Preview> last;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Unread>("Unread", required("server", &Unread::server),
                          required("channel", &Unread::channel),
                          optional_defaulted("name", &Unread::name), required("at", &Unread::at),
                          optional_defaulted("last", &Unread::last));
  }
  friend bool operator==(const Unread&, const Unread&) = default;
};

}  // namespace tivak::core::line
