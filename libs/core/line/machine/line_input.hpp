#pragma once

// What a connection task reports to the line machine: the connection opened, a batch of frame
// items read from one websocket message, or the connection closed.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/line/frame.hpp"

namespace tivak::core::line {

// A ready frame that does not read; the error text is capped for logging.
struct ReadyNotRead {
  std::string error;
  friend bool operator==(const ReadyNotRead&, const ReadyNotRead&) = default;
};

// An answer or error frame that does not read: its request cannot be told.
struct AnswerNotRead {
  std::string error;
  friend bool operator==(const AnswerNotRead&, const AnswerNotRead&) = default;
};

// An event frame that does not read, with its group and number where those read, so the
// group's numbering goes on.
struct EventNotRead {
  std::string name;
  std::string error;
  std::optional<std::uint64_t> group;
  std::optional<std::uint64_t> number;
  friend bool operator==(const EventNotRead&, const EventNotRead&) = default;
};

using FrameItem = std::variant<Frame, ReadyNotRead, AnswerNotRead, EventNotRead>;

struct LineInput {
  struct Opened {
    friend bool operator==(const Opened&, const Opened&) = default;
  };
  struct Frames {
    std::vector<FrameItem> items;
    friend bool operator==(const Frames&, const Frames&) = default;
  };
  struct Closed {
    std::uint16_t code = 0;
    std::string reason;
    friend bool operator==(const Closed&, const Closed&) = default;
  };

  std::variant<Opened, Frames, Closed> kind;

  template <class T>
  const T* get() const {
    return std::get_if<T>(&kind);
  }
  friend bool operator==(const LineInput&, const LineInput&) = default;
};

// A line input with the connection it concerns, as it travels to the actor.
struct ConnLineInput {
  std::uint64_t conn = 0;
  LineInput input;
};

}  // namespace tivak::core::line
