#pragma once

// What the test service knows, shared by its connections and its owner: the scripted answers,
// the request log, the tokens it issued and its websocket peers. Every member function may be
// called from any thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "harness/answer.hpp"

namespace tivak::harness {

// What a websocket peer is asked to do: send a text frame, close with a code and reason or
// with no code at all, or drop the connection without a close.
struct WsOutgoing {
  enum class Kind : std::uint8_t { text, close, close_without_code, drop };
  Kind kind = Kind::text;
  std::string text;
  std::uint16_t close_code = 0;
  std::string close_reason;

  static WsOutgoing frame(std::string text) { return {Kind::text, std::move(text), 0, {}}; }
  static WsOutgoing close(std::uint16_t code, std::string reason) {
    return {Kind::close, {}, code, std::move(reason)};
  }
  static WsOutgoing close_without_code() { return {Kind::close_without_code, {}, 0, {}}; }
  static WsOutgoing drop() { return {Kind::drop, {}, 0, {}}; }
};

class LineService;

// A live websocket connection, as the state sees it.
class WsOutlet {
 public:
  virtual ~WsOutlet() = default;
  // Queues the frame; the peer sends it on the service's thread.
  virtual void push(WsOutgoing outgoing) = 0;
};

using WsResponder = std::function<std::vector<std::string>(std::string_view frame)>;
using AnswerObserver = std::function<void(const LoggedRequest&, unsigned status)>;

class ServiceState {
 public:
  explicit ServiceState(AnswerObserver observer) : observer_(std::move(observer)) {}

  // Scripted answers per method and path; a path holding "?" is compared with the whole
  // target, others with the target's path. Queued entries serve in order; one with a count
  // is dropped when used up, one without stays.
  void add(std::string_view method, std::string_view path, std::variant<Answer, Responder> entry,
           std::optional<unsigned> times);
  // Logs the request and picks its answer.
  Answer answer_for(const LoggedRequest& request);
  void observe(const LoggedRequest& request, unsigned status) const;

  std::vector<LoggedRequest> requests() const;
  std::size_t count(std::string_view method, std::string_view path) const;

  std::string issue_token(std::string_view user_id);
  void expire_tokens();
  bool token_valid(std::string_view token) const;

  void set_ws_greeting(std::vector<std::string> frames);
  void set_ws_responder(WsResponder responder);
  // A peer joined: its greeting frames.
  std::vector<std::string> ws_opened(std::shared_ptr<WsOutlet> peer);
  void ws_closed(const WsOutlet* peer);
  // A frame arrived from a peer: what to send back.
  std::vector<WsOutgoing> ws_received(const WsOutlet* peer, std::string frame);
  void ws_push_all(const WsOutgoing& outgoing);
  std::vector<std::string> ws_frames() const;
  std::size_t ws_peers() const;
  // Forgets every peer (the service is stopping).
  void drop_peers();

  // From now on /ws speaks the line protocol instead of greeting and replying.
  void set_line(std::shared_ptr<LineService> line);
  std::shared_ptr<LineService> line() const;

  // Waits until `condition` holds (checked at each change and at least every 20 ms).
  bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;

 private:
  struct Entry {
    std::variant<Answer, Responder> what;
    std::optional<unsigned> times;
  };
  struct Route {
    std::string method;
    std::string path;
    std::deque<Entry> entries;
  };

  void note_change();

  AnswerObserver observer_;
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<Route> routes_;
  std::vector<LoggedRequest> log_;
  std::set<std::string, std::less<>> tokens_;
  std::uint64_t token_serial_ = 0;
  std::vector<std::string> ws_greeting_;
  WsResponder ws_responder_;
  std::vector<std::string> ws_frames_;
  std::vector<std::shared_ptr<WsOutlet>> ws_peers_;
  std::shared_ptr<LineService> line_;
};

}  // namespace tivak::harness
