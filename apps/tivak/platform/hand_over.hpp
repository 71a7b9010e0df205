#pragma once

// What a running version hands to the newer one it restarts into. Both records travel as
// JSON text in the new process's environment.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "tivak/platform/place.hpp"
#include "tivak/platform/share.hpp"

namespace tivak::app {

// Media state carried over: the running share, the camera, the streams being watched.
struct Carried {
  std::optional<CarriedShare> share;
  bool camera = false;
  std::vector<std::string> watched;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Carried>("Carried", optional_defaulted("share", &Carried::share),
                           defaulted("camera", &Carried::camera),
                           defaulted("watched", &Carried::watched));
  }
  friend bool operator==(const Carried&, const Carried&) = default;
};

// The state parked for the new version: where the window was, the call, the media.
struct Parked {
  Place place;
  std::optional<std::string> call;  // the call's channel
  Carried carried;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Parked>("Parked", defaulted("place", &Parked::place),
                          optional_defaulted("call", &Parked::call),
                          defaulted("carried", &Parked::carried));
  }
  friend bool operator==(const Parked&, const Parked&) = default;
};

// How the update was begun: at the program's start, or by the user's press.
enum class UpdateVia : std::uint8_t { start, press };
constexpr auto json_words(UpdateVia) {
  return std::to_array<std::string_view>({"start", "press"});
}
constexpr bool json_unit_map(UpdateVia) {
  return true;
}

// When and how an update began, and from which version.
struct Began {
  std::uint64_t at = 0;
  UpdateVia via = UpdateVia::start;
  std::string from;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Began>("Began", required("at", &Began::at), required("via", &Began::via),
                         required("from", &Began::from));
  }
  friend bool operator==(const Began&, const Began&) = default;
};

}  // namespace tivak::app
