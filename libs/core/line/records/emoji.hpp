#pragma once

// Custom emoji of servers.

#include <string>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// "emoji"
struct Emoji {
  Uuid id;
  Uuid server;
  std::string name;
  std::string url;
  std::string server_name;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Emoji>("Emoji", required("id", &Emoji::id), required("server", &Emoji::server),
                         required("name", &Emoji::name), required("url", &Emoji::url),
                         required("serverName", &Emoji::server_name));
  }
  friend bool operator==(const Emoji&, const Emoji&) = default;
};

// "emoji.gone"
struct EmojiGone {
  Uuid id;
  Uuid server;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<EmojiGone>("EmojiGone", required("id", &EmojiGone::id),
                             required("server", &EmojiGone::server));
  }
  friend bool operator==(const EmojiGone&, const EmojiGone&) = default;
};

}  // namespace tivak::core::line
