#pragma once

// The line protocol of the test service's /ws: the hello and its checks, the ready, answers
// and errors to requests, numbered events per group with scripted gaps and repeats, resume
// with replay, pings, and every way a connection can end. Frames are literal texts built
// here, never with the client's own writers. Every member function may be called from any
// thread.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "harness/service_state.hpp"

namespace tivak::harness {

struct LineOptions {
  // The ready's values: small, so tests see silence and back-off quickly.
  std::uint32_t silence_s = 1;
  std::uint32_t replay_s = 60;
  std::uint32_t retry_cap_s = 1;
  std::uint32_t retry_later_s = 2;
  std::uint32_t retry_after_s = 10;
  std::string media = "https://media.test/";
  std::optional<std::string> gateway;
  // Pings to every ready connection this often; zero sends none.
  std::chrono::milliseconds ping_every{250};
  // The hello's `a` must be a token the service issued (else close 4401).
  bool check_token = true;
};

// How the service answers the next hello instead of with a ready.
struct HelloOutcome {
  enum class Kind : std::uint8_t { close, close_without_code, drop, never_ready };
  Kind kind = Kind::close;
  std::uint16_t code = 0;
  std::string reason;
};

class LineService {
 public:
  using TokenCheck = std::function<bool(std::string_view token)>;
  LineService(LineOptions options, TokenCheck token_valid);

  // Script: the next hellos (one entry each) get these outcomes, in order.
  void on_next_hello(HelloOutcome outcome);
  // Requests of this call are answered with the value (JSON text), or refused with an error
  // frame holding these members (JSON object text, without `r`).
  void answer(std::string call, std::string value);
  void refuse(std::string call, std::string error_members);
  // A numbered event to every ready connection; its number. A resumed session gets the events
  // after the numbers of its hello, and every event of the groups its hello did not name.
  std::uint64_t event(std::uint64_t group, std::string_view name, std::string_view payload);
  // The group's next `count` numbers are skipped: never sent, never replayed.
  void skip(std::uint64_t group, std::uint64_t count = 1);
  // The group's last event again, to every ready connection.
  void repeat_last(std::uint64_t group);
  // A frame as written, to every ready connection.
  void send_ready_peers(std::string frame);
  // To every open connection not already being ended; how many that were.
  std::size_t end_all(WsOutgoing how);
  // Sends nothing (pings, events) to ready connections while set; events are still kept for
  // replay.
  void set_silent(bool silent);

  // What the service saw.
  std::vector<std::string> hellos() const;
  std::size_t readies() const;
  std::size_t resumes() const;
  std::size_t ready_peers() const;
  std::uint64_t last_number(std::uint64_t group) const;

  // The peers' side, called by the service.
  void opened(std::shared_ptr<WsOutlet> peer);
  std::vector<WsOutgoing> received(const WsOutlet* peer, std::string_view frame);
  void closed(const WsOutlet* peer);
  // Forgets every peer (the service is stopping).
  void drop_peers();
  // One round of pings.
  void ping();
  std::chrono::milliseconds ping_every() const { return options_.ping_every; }

 private:
  struct Peer {
    std::shared_ptr<WsOutlet> outlet;
    bool said_hello = false;
    bool ready = false;
    bool ending = false;
  };
  struct Logged {
    std::uint64_t group;
    std::uint64_t number;
    std::string text;
  };
  struct Reply {
    bool error = false;
    std::string body;
  };

  std::vector<WsOutgoing> hello(Peer& peer, std::string_view frame);
  std::vector<WsOutgoing> request(std::string_view frame);
  void push_ready_peers(const std::string& text);

  LineOptions options_;
  TokenCheck token_valid_;
  mutable std::mutex lock_;
  std::map<const WsOutlet*, Peer> peers_;
  std::deque<HelloOutcome> hello_outcomes_;
  std::map<std::string, Reply, std::less<>> replies_;
  std::map<std::uint64_t, std::uint64_t> numbers_;  // the last number used per group
  std::vector<std::uint64_t> group_order_;          // groups in the order they began
  std::vector<Logged> log_;
  std::set<std::string, std::less<>> sessions_;
  std::vector<std::string> hellos_;
  std::size_t readies_ = 0;
  std::size_t resumes_ = 0;
  std::uint64_t serial_ = 0;
  bool silent_ = false;
};

}  // namespace tivak::harness
