#pragma once

// One of the machine's two connection attempts: the main slot (re)connects the line, the move
// slot opens a second connection when the service asks the client to move.

#include <cstdint>
#include <optional>

namespace tivak::core::line {

enum class SlotId : std::uint8_t { main = 0, move = 1 };

struct SlotAttempt {
  std::uint64_t conn = 0;
  bool opened = false;
  bool resumed = false;  // its hello asked to resume
  friend bool operator==(const SlotAttempt&, const SlotAttempt&) = default;
};

struct ConnSlot {
  enum class State : std::uint8_t { empty, reconnect, move };
  // What the slot waits for before its next attempt.
  enum class Waiting : std::uint8_t {
    server_hint = 0,  // a delay the service asked for
    backoff = 1,      // a computed back-off
    not_waiting = 2,
    token_refresh = 4,  // the report of a token refresh
  };

  State state = State::empty;
  std::uint64_t moving_conn = 0;  // state move: the line connection being moved away from
  std::optional<SlotAttempt> attempt;
  std::uint32_t attempts = 0;  // failed attempts so far; 0 connects at once
  bool after_loss = false;     // started because the line was lost
  Waiting waiting = Waiting::not_waiting;

  bool empty() const { return state == State::empty; }
  bool holds(std::uint64_t conn) const { return attempt && attempt->conn == conn; }
  // One more failed attempt; the next one is still to be scheduled.
  void count_failure() {
    if (attempts < UINT32_MAX) ++attempts;
    attempt.reset();
  }

  friend bool operator==(const ConnSlot&, const ConnSlot&) = default;
};

}  // namespace tivak::core::line
