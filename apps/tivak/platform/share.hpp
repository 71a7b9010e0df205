#pragma once

// The screen share that travels with an update hand-over.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::app {

// A word that also reads as {"Window": null}.
enum class ShareKind : std::uint8_t { window, monitor };
constexpr auto json_words(ShareKind) {
  return std::to_array<std::string_view>({"Window", "Monitor"});
}
constexpr bool json_unit_map(ShareKind) {
  return true;
}

// The window or display that a share captures; `id` is kept exactly as the capture gave it.
struct ShareTarget {
  std::string id;
  std::string name;
  ShareKind kind = ShareKind::window;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ShareTarget>("ShareTarget", required("id", &ShareTarget::id),
                               required("name", &ShareTarget::name),
                               required("kind", &ShareTarget::kind));
  }
  friend bool operator==(const ShareTarget&, const ShareTarget&) = default;
};

// The share that was running, with its frame rate.
struct CarriedShare {
  ShareTarget target;
  std::uint32_t fps = 0;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<CarriedShare>("CarriedShare", required("target", &CarriedShare::target),
                                required("fps", &CarriedShare::fps));
  }
  friend bool operator==(const CarriedShare&, const CarriedShare&) = default;
};

}  // namespace tivak::app
