#include "harness/service_state.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/json/writer.hpp"
#include "harness/line_service.hpp"
#include "harness/test_token.hpp"

namespace tivak::harness {
namespace {

bool route_matches(std::string_view route_path, const LoggedRequest& request) {
  if (route_path.find('?') != std::string_view::npos) return route_path == request.target;
  return route_path == request.path();
}

Answer unscripted(const LoggedRequest& request) {
  std::string what;
  base::json::append_escaped(what, request.method + " " + request.target);
  return Answer::json(404, fmt::format(R"({{"error":"not_found","message":{}}})", what));
}

}  // namespace

void ServiceState::add(std::string_view method, std::string_view path,
                       std::variant<Answer, Responder> entry, std::optional<unsigned> times) {
  std::lock_guard guard(lock_);
  auto route = std::find_if(routes_.begin(), routes_.end(),
                            [&](const Route& r) { return r.method == method && r.path == path; });
  if (route == routes_.end()) {
    routes_.push_back(Route{std::string(method), std::string(path), {}});
    route = std::prev(routes_.end());
  }
  route->entries.push_back(Entry{std::move(entry), times});
}

Answer ServiceState::answer_for(const LoggedRequest& request) {
  Responder responder;
  {
    std::lock_guard guard(lock_);
    log_.push_back(request);
    note_change();
    auto route = std::find_if(routes_.begin(), routes_.end(), [&](const Route& r) {
      return r.method == request.method && route_matches(r.path, request);
    });
    if (route == routes_.end() || route->entries.empty()) return unscripted(request);
    auto& entry = route->entries.front();
    if (auto* answer = std::get_if<Answer>(&entry.what)) {
      if (answer->needs_token) {
        auto token = request.bearer();
        if (!token || tokens_.find(*token) == tokens_.end()) return Answer::empty(401);
      }
      Answer chosen = *answer;
      if (entry.times && --*entry.times == 0) route->entries.pop_front();
      return chosen;
    }
    responder = std::get<Responder>(entry.what);
    if (entry.times && --*entry.times == 0) route->entries.pop_front();
  }
  // Outside the lock: a responder may issue tokens.
  return responder(request);
}

void ServiceState::observe(const LoggedRequest& request, unsigned status) const {
  if (observer_) observer_(request, status);
}

std::vector<LoggedRequest> ServiceState::requests() const {
  std::lock_guard guard(lock_);
  return log_;
}

std::size_t ServiceState::count(std::string_view method, std::string_view path) const {
  std::lock_guard guard(lock_);
  return static_cast<std::size_t>(std::count_if(
      log_.begin(), log_.end(),
      [&](const LoggedRequest& r) { return r.method == method && route_matches(path, r); }));
}

std::string ServiceState::issue_token(std::string_view user_id) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  std::lock_guard guard(lock_);
  auto token = make_test_token(user_id, ++token_serial_, now);
  tokens_.insert(token);
  return token;
}

void ServiceState::expire_tokens() {
  std::lock_guard guard(lock_);
  tokens_.clear();
}

bool ServiceState::token_valid(std::string_view token) const {
  std::lock_guard guard(lock_);
  return tokens_.find(token) != tokens_.end();
}

void ServiceState::set_ws_greeting(std::vector<std::string> frames) {
  std::lock_guard guard(lock_);
  ws_greeting_ = std::move(frames);
}

void ServiceState::set_ws_responder(WsResponder responder) {
  std::lock_guard guard(lock_);
  ws_responder_ = std::move(responder);
}

std::vector<std::string> ServiceState::ws_opened(std::shared_ptr<WsOutlet> peer) {
  std::shared_ptr<LineService> line;
  std::vector<std::string> greeting;
  {
    std::lock_guard guard(lock_);
    ws_peers_.push_back(peer);
    note_change();
    line = line_;
    if (!line) greeting = ws_greeting_;
  }
  // The line waits for the client's hello.
  if (line) line->opened(std::move(peer));
  return greeting;
}

void ServiceState::ws_closed(const WsOutlet* peer) {
  std::shared_ptr<LineService> line;
  {
    std::lock_guard guard(lock_);
    std::erase_if(ws_peers_, [&](const auto& p) { return p.get() == peer; });
    note_change();
    line = line_;
  }
  if (line) line->closed(peer);
}

std::vector<WsOutgoing> ServiceState::ws_received(const WsOutlet* peer, std::string frame) {
  WsResponder responder;
  std::shared_ptr<LineService> line;
  {
    std::lock_guard guard(lock_);
    ws_frames_.push_back(frame);
    note_change();
    responder = ws_responder_;
    line = line_;
  }
  // Outside the lock: the line checks tokens.
  if (line) return line->received(peer, frame);
  std::vector<WsOutgoing> replies;
  if (responder) {
    for (auto& text : responder(frame))
      replies.push_back(WsOutgoing::frame(std::move(text)));
  }
  return replies;
}

void ServiceState::set_line(std::shared_ptr<LineService> line) {
  std::lock_guard guard(lock_);
  line_ = std::move(line);
}

std::shared_ptr<LineService> ServiceState::line() const {
  std::lock_guard guard(lock_);
  return line_;
}

void ServiceState::ws_push_all(const WsOutgoing& outgoing) {
  std::vector<std::shared_ptr<WsOutlet>> peers;
  {
    std::lock_guard guard(lock_);
    peers = ws_peers_;
  }
  for (auto& peer : peers)
    peer->push(outgoing);
}

std::vector<std::string> ServiceState::ws_frames() const {
  std::lock_guard guard(lock_);
  return ws_frames_;
}

std::size_t ServiceState::ws_peers() const {
  std::lock_guard guard(lock_);
  return ws_peers_.size();
}

void ServiceState::drop_peers() {
  std::shared_ptr<LineService> line;
  {
    std::lock_guard guard(lock_);
    ws_peers_.clear();
    line = line_;
  }
  if (line) line->drop_peers();
}

void ServiceState::note_change() {
  changed_.notify_all();
}

bool ServiceState::wait_until(const std::function<bool()>& condition,
                              std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::unique_lock guard(lock_);
    changed_.wait_for(guard, std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace tivak::harness
