#include "core/core_error.hpp"

namespace tivak::core {

const Refusal* CoreError::refusal() const {
  const auto* refused = std::get_if<Refused>(&kind_);
  return refused ? refused->details.get() : nullptr;
}

std::string CoreError::text() const {
  struct Text {
    std::string operator()(const Offline&) const { return "offline"; }
    std::string operator()(const Refused& r) const { return fmt::format("{} refused", r.what); }
    std::string operator()(const Rest& r) const { return "rest: " + r.error.text(); }
    std::string operator()(const NotHeld&) const { return "not held"; }
    std::string operator()(const Voice& v) const { return "voice: " + v.text; }
    std::string operator()(const Stopped&) const { return "stopped"; }
  };
  return std::visit(Text{}, kind_);
}

}  // namespace tivak::core
