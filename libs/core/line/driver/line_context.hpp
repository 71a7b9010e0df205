#pragma once

// The line's part of the actor: the machine, the open connections and their outgoing queues,
// the requests waiting for their answers, the view tracker, the stored gateway, and what the
// driver keeps between actions.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "api/api_base.hpp"
#include "base/json.hpp"
#include "core/line/connection/connection_task.hpp"
#include "core/line/connection/outgoing_command.hpp"
#include "core/line/driver/pending_call.hpp"
#include "core/line/driver/view_tracker.hpp"
#include "core/line/machine/line_machine.hpp"
#include "core/state/ordered_text_map.hpp"

namespace tivak::core::line {

// Answers a line request in demo mode, where no connection is ever made.
using DemoLineAnswer =
    std::function<CallOutcome(Actor&, State&, const std::string& call, const base::json::Value&)>;

// Sees every action before the driver performs it (tests).
using LineObserver = std::function<void(const LineAction&)>;

struct LineContext {
  LineMachine machine;
  std::map<std::uint64_t, OutgoingSender> conns;  // connection number -> its outgoing queue
  std::unordered_map<std::int32_t, PendingCall> pending;
  ViewTracker view;

  std::string api_base;                  // as given at start
  std::optional<api::BaseAddress> base;  // parsed; none when the base does not read
  std::optional<std::string> gateway;    // the stored gateway, saved with the settings

  std::optional<std::int64_t> down_since;  // wall ms: the start of the current outage
  std::optional<std::int64_t> up_since;    // wall ms
  bool first_connect_due = true;
  std::uint64_t refresh_number = 0;  // raised by every session reset

  LineInputSender inputs;         // cloned into every connection task
  ConnectionSettings connection;  // TLS and limits of the connection tasks
  Jitter jitter;                  // the machine's source, kept for its resets
  std::vector<LineTimer> armed;   // line timers set in the actor's map

  // Read marks: when one was last sent per channel, and the one waiting for its timer.
  TextHashMap<std::int64_t> read_stamps;
  TextHashMap<std::optional<std::string>> pending_read_marks;

  DemoLineAnswer demo;  // set in demo mode
  LineObserver observer;

  bool line_up() const { return machine.line_up && machine.status == LineStatus::up; }
};

}  // namespace tivak::core::line
