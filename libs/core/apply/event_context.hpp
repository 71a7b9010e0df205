#pragma once

// What an event's applier works with: the state, what the line knows of the front end (the
// channel shown, calls held back while the line catches up, the media address), the actor's
// session record, the follow-ups it pushes, this client's origin id and the arrival time.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "core/apply/follow_up.hpp"
#include "core/line/driver/view_tracker.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

struct EventContext {
  State& state;
  line::ViewTracker& view;
  FollowUps& follow_ups;
  std::string_view origin_id;  // this client's id, to tell its own configuration changes
  std::int64_t now = 0;        // milliseconds since 1970, taken once per event

  SessionView& session() { return state.session; }
  // Toasts are held back (and calls parked) while the line catches up.
  bool toasts_suppressed() const { return view.holding; }
  std::optional<std::string_view> media_base() const {
    if (view.media.empty()) return std::nullopt;
    return view.media;
  }
  // The focused front end shows the channel.
  bool sees(std::string_view channel) const {
    return state.app.focused && view.active && *view.active == channel;
  }

  void push(FollowUp follow_up) { follow_ups.push_back(std::move(follow_up)); }
  // Records the toast unless toasts are held back.
  void toast(ToastChange toast) {
    state.record_change(toasts_suppressed(), Change::toast(std::move(toast)));
  }
};

}  // namespace tivak::core
