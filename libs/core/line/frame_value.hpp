#pragma once

// Frames composed as parsed values (the demo line, the UI driver): the fields of an event
// frame, read as a record from the frame's own object.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

struct EventFrameFields {
  std::optional<std::uint64_t> c;
  std::optional<std::uint64_t> n;
  std::vector<Uuid> g;
  std::string t;
  json::Value d;  // taken over unchanged

  static constexpr auto json_record() {
    using namespace base::json;
    return record<EventFrameFields>(
        "EventFrame", optional_defaulted("c", &EventFrameFields::c),
        optional_defaulted("n", &EventFrameFields::n), defaulted("g", &EventFrameFields::g),
        required("t", &EventFrameFields::t), required("d", &EventFrameFields::d));
  }
};

}  // namespace tivak::core::line
