#pragma once

// The frames the client sends: the hello that opens every line connection, requests, and
// the moved frame that completes a move. `Frame::write` turns one into compact JSON text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

struct ClientFrame {
  struct Hello {
    json::OrderedMap<std::uint64_t, std::uint64_t> r;  // resume positions, per group
    std::optional<std::string> e;                      // the last ready frame's `e`
    std::optional<Uuid> w;                             // the channel being viewed
    std::string a;                                     // the access token; empty for none
    std::uint32_t f = 1;
    std::optional<std::uint32_t> slice;
  };
  struct Moved {};
  // Without `i` no answer is expected (the typing notice never carries one).
  struct Request {
    std::optional<std::uint32_t> i;
    std::string t;
    json::Value d;
  };

  std::variant<Hello, Moved, Request> frame;
};

// The viewed channel for a hello's `w`: only a text that reads as a UUID.
std::optional<Uuid> viewed_channel(std::string_view text);

}  // namespace tivak::core::line
