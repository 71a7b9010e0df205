#pragma once

// The steps the line machine asks of its driver, in the order they are to be performed.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/actor/timers.hpp"
#include "core/line/event.hpp"
#include "core/line/machine/call_outcome.hpp"
#include "core/line/machine/line_status.hpp"

namespace tivak::core::line {

struct LineAction {
  // Open a new connection with this number.
  struct Connect {
    std::uint64_t conn = 0;
    friend bool operator==(const Connect&, const Connect&) = default;
  };
  // Write one text message on a connection.
  struct Send {
    std::uint64_t conn = 0;
    std::string text;
    friend bool operator==(const Send&, const Send&) = default;
  };
  struct Close {
    std::uint64_t conn = 0;
    std::uint16_t code = 1000;
    friend bool operator==(const Close&, const Close&) = default;
  };
  struct SetTimer {
    LineTimer timer;
    std::int64_t deadline = 0;
    friend bool operator==(const SetTimer&, const SetTimer&) = default;
  };
  struct CancelTimer {
    LineTimer timer;
    friend bool operator==(const CancelTimer&, const CancelTimer&) = default;
  };
  // Apply a service event to the state.
  struct Deliver {
    Event event;
    friend bool operator==(const Deliver&, const Deliver&) = default;
  };
  // Settle a request.
  struct Answer {
    std::int32_t id = 0;
    CallOutcome outcome;
    friend bool operator==(const Answer&, const Answer&) = default;
  };
  // A group's numbers skipped one: what it held is to be loaded again.
  struct Reload {
    friend bool operator==(const Reload&, const Reload&) = default;
  };
  struct Status {
    LineStatus status = LineStatus::off;
    friend bool operator==(const Status&, const Status&) = default;
  };
  // A resuming connection opened: hold incoming call invitations until its ready.
  struct Hold {
    friend bool operator==(const Hold&, const Hold&) = default;
  };
  struct Release {
    friend bool operator==(const Release&, const Release&) = default;
  };
  // A ready made a connection the line; the driver keeps these.
  struct Ready {
    std::optional<std::string> gateway;
    std::string media;
    friend bool operator==(const Ready&, const Ready&) = default;
  };
  // The line went down and will be retried.
  struct Lost {
    friend bool operator==(const Lost&, const Lost&) = default;
  };
  // A connection that replaced a lost (0) or moved (1) line became the line.
  struct Reconnected {
    std::uint8_t moved = 0;
    friend bool operator==(const Reconnected&, const Reconnected&) = default;
  };
  // Every ready that did not complete a move.
  struct Up {
    friend bool operator==(const Up&, const Up&) = default;
  };
  // The line stopped for good.
  struct Down {
    DownReason reason = DownReason::none;
    friend bool operator==(const Down&, const Down&) = default;
  };
  struct RefreshToken {
    friend bool operator==(const RefreshToken&, const RefreshToken&) = default;
  };
  // An attempt closed or went silent before it opened: stop using the stored gateway.
  struct ForgetGateway {
    friend bool operator==(const ForgetGateway&, const ForgetGateway&) = default;
  };

  using Kinds =
      std::variant<Connect, Send, Close, SetTimer, CancelTimer, Deliver, Answer, Reload, Status,
                   Hold, Release, Ready, Lost, Reconnected, Up, Down, RefreshToken, ForgetGateway>;
  Kinds kind;

  template <class T>
  const T* get() const {
    return std::get_if<T>(&kind);
  }
  friend bool operator==(const LineAction&, const LineAction&) = default;
};

using LineActions = std::vector<LineAction>;

template <class T>
void emit(LineActions& actions, T step) {
  actions.push_back(LineAction{std::move(step)});
}

// The line's timers, as keys of the actor's timer map.
inline LineTimer silence_timer(std::uint64_t conn) {
  return {LineTimer::Kind::silence, conn, 0};
}
inline LineTimer attempt_timer(std::uint64_t conn) {
  return {LineTimer::Kind::attempt, conn, 0};
}
inline LineTimer backoff_timer(std::uint8_t slot) {
  return {LineTimer::Kind::backoff, 0, slot};
}

}  // namespace tivak::core::line
