#pragma once

// What the user looks at, what the service was last told, and the call invitations held while
// a resuming connection catches up.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json.hpp"
#include "core/runtime/channel.hpp"
#include "core/state/app_state.hpp"
#include "core/state/ordered_text_map.hpp"

namespace tivak::core::line {

// An incoming call invitation kept back until the resumed line's ready.
struct HeldInvitation {
  std::int64_t deadline_ms = 0;  // when the invitation expires
  CallPrompt prompt;
};

struct ViewTracker {
  // The view request waiting for its answer: a channel, or the withdrawal of the view.
  struct InFlight {
    std::optional<std::string> channel;  // none: withdraw
  };

  bool in_view = false;  // a channel was told as the one in view
  std::int64_t in_view_since = 0;
  bool hidden = false;  // the window is hidden; the view is still kept
  std::int64_t hidden_deadline = 0;
  std::optional<std::string> active;        // the channel the user has open
  std::optional<std::string> told;          // the channel the service was last told about
  std::optional<std::string> hello_view;    // the channel the last hello named
  std::optional<base::json::Value> resume;  // what the last view answer said about `told`
  std::optional<InFlight> in_flight;
  TextHashMap<base::json::Value> left_channels;  // what the service said of channels left
  bool looking = false;                          // the user counts as looking at the app
  std::string media;                             // the ready's media base address
  std::map<std::string, HeldInvitation> held;    // by channel
  bool holding = false;
  // Callers waiting for the view to settle.
  std::vector<runtime::Sender<std::monostate>> waiters;

  // The channel to tell: the active one while the user looks, else none.
  std::optional<std::string> to_tell() const;
  // Whether callers waiting for the view may go: nothing in flight, and the line not up or
  // the told view the one to tell.
  bool settled(bool line_up) const;

  // A hold point: the hello's view becomes the told one.
  void hold_point(std::int64_t now_ms);
  // The answer to the view request in flight (none for a local failure or no line).
  void on_answer(const std::optional<base::json::Value>& answer, std::int64_t now_ms);
};

}  // namespace tivak::core::line
