#pragma once

// A line machine on a fake clock with a fixed jitter, and short ways to feed it.

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/line/machine/line_machine.hpp"

namespace tivak::core::line {

// Readable actions in failure messages.
std::string describe(const LineAction& action);
inline void PrintTo(const LineAction& action, std::ostream* out) {
  *out << describe(action);
}

namespace testing {

// A ready frame with the given numbers (`s`) and resumed flag (`g` not empty).
std::string ready_text(std::string_view s = R"({"3":4})", bool resumed = false,
                       std::string_view session = "sess-1", std::uint32_t silence = 0,
                       std::uint32_t replay = 0, std::string_view extra = "");
FrameItem frame(std::string_view text);
std::string event_text(std::uint64_t group, std::uint64_t number);

inline Jitter fixed_jitter(double value) {
  return [value] { return value; };
}

class MachineTest : public ::testing::Test {
 protected:
  LineActions opened(std::uint64_t conn, HelloFacts facts = {}) {
    return machine.handle(conn, LineInput{LineInput::Opened{}}, now, facts);
  }
  LineActions frames(std::uint64_t conn, std::vector<FrameItem> items) {
    return machine.handle(conn, LineInput{LineInput::Frames{std::move(items)}}, now);
  }
  LineActions frames(std::uint64_t conn, std::initializer_list<std::string_view> texts) {
    std::vector<FrameItem> items;
    for (auto text : texts)
      items.push_back(frame(text));
    return frames(conn, std::move(items));
  }
  LineActions closed(std::uint64_t conn, std::uint16_t code, std::string reason = {}) {
    return machine.handle(conn, LineInput{LineInput::Closed{code, std::move(reason)}}, now);
  }
  LineActions fire(const LineTimer& timer) {
    LineActions actions;
    machine.on_timer(timer, now, actions);
    return actions;
  }
  // Starts the line and makes its first connection the line with `ready`; returns it.
  std::uint64_t bring_up(const std::string& ready = ready_text()) {
    machine.start(now);
    const std::uint64_t conn = machine.main_slot.attempt->conn;
    opened(conn);
    frames(conn, {ready});
    return conn;
  }
  // Loses the line with a close and opens the main slot's next attempt at once.
  std::uint64_t reconnect(std::uint64_t line, std::uint16_t code = 1000) {
    closed(line, code);
    fire(backoff_timer(0));
    return machine.main_slot.attempt->conn;
  }

  LineMachine machine{fixed_jitter(0.5)};
  std::int64_t now = 1'700'000'000'000;
};

// The actions of one kind, in order.
template <class T>
std::vector<T> only(const LineActions& actions) {
  std::vector<T> out;
  for (const auto& action : actions) {
    if (const T* step = action.get<T>()) out.push_back(*step);
  }
  return out;
}

template <class T>
bool has(const LineActions& actions) {
  return !only<T>(actions).empty();
}

}  // namespace testing
}  // namespace tivak::core::line
