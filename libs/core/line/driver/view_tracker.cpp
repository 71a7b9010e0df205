#include "core/line/driver/view_tracker.hpp"

namespace tivak::core::line {
namespace {

// The member `key` of an object answer, if any.
std::optional<base::json::Value> member(const std::optional<base::json::Value>& answer,
                                        const char* key) {
  if (!answer || !answer->is_object()) return std::nullopt;
  const auto found = answer->find(key);
  if (found == answer->end() || found->is_null()) return std::nullopt;
  return *found;
}

}  // namespace

std::optional<std::string> ViewTracker::to_tell() const {
  if (looking && active) return active;
  return std::nullopt;
}

bool ViewTracker::settled(bool line_up) const {
  return !in_flight && (!line_up || told == to_tell());
}

void ViewTracker::hold_point(std::int64_t now_ms) {
  told = hello_view;
  in_view = told.has_value();
  in_view_since = now_ms;
  if (told) left_channels.erase(*told);
  resume.reset();
  in_flight.reset();
}

void ViewTracker::on_answer(const std::optional<base::json::Value>& answer, std::int64_t now_ms) {
  if (!in_flight) return;
  const InFlight sent = std::move(*in_flight);
  in_flight.reset();
  // The answer may say what the channel told before held for the user when it was left.
  if (told) {
    if (auto left = member(answer, "left")) {
      left_channels.insert_or_assign(*told, std::move(*left));
    } else {
      left_channels.erase(*told);
    }
  }
  told = sent.channel;
  in_view = told.has_value();
  in_view_since = now_ms;
  resume = told ? member(answer, "resume") : std::nullopt;
}

}  // namespace tivak::core::line
