#pragma once

// What the main window shows, as handed to the next version of the app. The JSON form is an
// internally tagged choice: the key "at" names the kind of place, the kind's fields follow.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/json.hpp"

namespace tivak::app {

namespace place {

struct Home {
  friend bool operator==(const Home&, const Home&) = default;
};

// The clips view, with the category it shows.
struct Clips {
  std::optional<std::string> category;
  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Clips>("variant Place::Clips", optional("category", &Clips::category));
  }
  friend bool operator==(const Clips&, const Clips&) = default;
};

// A DM, by its channel. Identifiers are kept as given, unchecked.
struct Dm {
  std::string channel;
  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Dm>("variant Place::Dm", required("channel", &Dm::channel));
  }
  friend bool operator==(const Dm&, const Dm&) = default;
};

struct Server {
  std::string server;
  std::optional<std::string> channel;
  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Server>("variant Place::Server", required("server", &Server::server),
                          optional("channel", &Server::channel));
  }
  friend bool operator==(const Server&, const Server&) = default;
};

struct ServerClips {
  std::string server;
  std::optional<std::string> category;
  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ServerClips>("variant Place::ServerClips",
                               required("server", &ServerClips::server),
                               optional("category", &ServerClips::category));
  }
  friend bool operator==(const ServerClips&, const ServerClips&) = default;
};

// The tag words, in the order of the alternatives of Place.
enum class Tag : std::uint8_t { home, clips, dm, server, server_clips };
constexpr auto json_words(Tag) {
  return std::to_array<std::string_view>({"home", "clips", "dm", "server", "serverClips"});
}

}  // namespace place

// The default place is home.
struct Place
    : std::variant<place::Home, place::Clips, place::Dm, place::Server, place::ServerClips> {
  using variant::variant;
  const variant& as_variant() const { return *this; }
  place::Tag tag() const { return static_cast<place::Tag>(index()); }
};

// Reads a place from JSON text only: the tag may stand anywhere among the keys, so the
// fields are read once the whole place has been taken in.
struct PlaceCodec {
  static bool read(base::json::TextReader& r, Place& out);
  static void write(base::json::Writer& w, const Place& place);
  static base::json::Value to_value(const Place& place);
};

}  // namespace tivak::app

namespace tivak::base::json {
template <>
struct Codec<app::Place> : app::PlaceCodec {};
}  // namespace tivak::base::json
