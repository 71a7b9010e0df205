#pragma once

// The demo world as one demo run shares it: the data set the demo answers serve, behind its
// own lock, and a weak handle to the core that the demo start returned. The actor, the Client
// and the demo REST answers share one DemoState; each lock is held only while its part is
// read or changed, never across a wait, and never together with the other.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "api/api/roles/role.hpp"
#include "core/api_rest/bootstrap.hpp"
#include "core/api_rest/channel_record.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/records/chat_message.hpp"

namespace tivak::core {

struct ClientShared;
struct State;

namespace demo {

// The data set from which the demo REST answers and the simulated line serve the client.
struct DemoSeed {
  BootstrapData bootstrap;
  std::unordered_map<std::string, std::vector<ChannelRecord>> channels;  // by server id
  std::unordered_map<std::string, std::vector<api::Role>> roles;         // by server id
  std::unordered_map<std::string, MemberPageRecord> members;             // by server id
  std::unordered_map<std::string, std::vector<ChatMessage>> messages;    // by channel, oldest first
  std::uint64_t next_id = 0;  // the number of the last made-up id
};

class DemoState {
 public:
  explicit DemoState(DemoSeed seed) : seed_(std::move(seed)) {}

  // Runs `fn` on the data set under its lock and returns what it returns.
  template <class F>
  decltype(auto) with_seed(F&& fn) {
    std::lock_guard lock(seed_mutex_);
    return std::forward<F>(fn)(seed_);
  }

  // A new made-up id: the counter goes up first, so the first id of a run ends in 1.
  std::string make_id();

  // Set once the core runs; the demo operations that must reach the actor upgrade it.
  void set_client(std::weak_ptr<ClientShared> client);
  std::shared_ptr<ClientShared> client() const;

 private:
  mutable std::mutex client_mutex_;
  std::weak_ptr<ClientShared> client_;
  std::mutex seed_mutex_;
  DemoSeed seed_;
};

// Copies the message (or thread parent) the state now holds into the data set, so later
// demo answers see what the line changed. Nothing is stored when the state does not hold it.
void keep_message(const State& state, DemoState& demo, std::string_view channel_id,
                  std::string_view message_id);

// The machine's time in whole milliseconds since 1970.
std::int64_t wall_ms();
// A time in milliseconds written as RFC 3339 with three fraction digits and "Z".
std::string millis_text(std::int64_t ms);

}  // namespace demo
}  // namespace tivak::core
