#pragma once

// The whole client state. Only the actor writes it; front ends read it under the shared lock.
// Members are added here as the parts that fill them are built.

#include <cstdint>
#include <shared_mutex>
#include <vector>

#include "core/change.hpp"

namespace tivak::core {

struct State {
  std::vector<Change> changes;  // not yet handed to the front ends
  std::vector<Prompt> prompts;  // the prompts the front ends were last told are open
  bool settings_dirty = false;

  // Queues a change unless an equal one is pending.
  void record(Change change) { push_change(changes, std::move(change)); }
  void record(ChangeKind kind) { record(Change::plain(kind)); }

  // The prompts open now, in the fixed order of their kinds.
  std::vector<Prompt> collect_prompts() const;
  // Refreshes the open prompts (recording closed, then opened) and takes the pending changes.
  std::vector<Change> drain_changes();
};

// The state behind its lock, shared by the actor and every client handle.
struct StateCell {
  std::shared_mutex mutex;
  State state;
};

}  // namespace tivak::core
