#include "harness/line_service.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "base/json.hpp"

namespace tivak::harness {
namespace {

std::string json_text(std::string_view text) {
  std::string out;
  base::json::append_escaped(out, text);
  return out;
}

std::optional<std::string> text_at(const base::json::Value& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

LineService::LineService(LineOptions options, TokenCheck token_valid)
    : options_(std::move(options)), token_valid_(std::move(token_valid)) {}

void LineService::on_next_hello(HelloOutcome outcome) {
  std::lock_guard guard(lock_);
  hello_outcomes_.push_back(std::move(outcome));
}

void LineService::answer(std::string call, std::string value) {
  std::lock_guard guard(lock_);
  replies_[std::move(call)] = Reply{false, std::move(value)};
}

void LineService::refuse(std::string call, std::string error_members) {
  std::lock_guard guard(lock_);
  replies_[std::move(call)] = Reply{true, std::move(error_members)};
}

std::uint64_t LineService::event(std::uint64_t group, std::string_view name,
                                 std::string_view payload) {
  std::lock_guard guard(lock_);
  auto [entry, added] = numbers_.try_emplace(group, 0);
  if (added) group_order_.push_back(group);
  const std::uint64_t number = ++entry->second;
  std::string text =
      fmt::format(R"({{"t":{},"c":{},"n":{},"d":{}}})", json_text(name), group, number, payload);
  push_ready_peers(text);
  log_.push_back(Logged{group, number, std::move(text)});
  return number;
}

void LineService::skip(std::uint64_t group, std::uint64_t count) {
  std::lock_guard guard(lock_);
  auto [entry, added] = numbers_.try_emplace(group, 0);
  if (added) group_order_.push_back(group);
  entry->second += count;
}

void LineService::repeat_last(std::uint64_t group) {
  std::lock_guard guard(lock_);
  const auto last = std::find_if(log_.rbegin(), log_.rend(),
                                 [group](const Logged& logged) { return logged.group == group; });
  if (last != log_.rend()) push_ready_peers(last->text);
}

void LineService::send_ready_peers(std::string frame) {
  std::lock_guard guard(lock_);
  push_ready_peers(frame);
}

std::size_t LineService::end_all(WsOutgoing how) {
  std::lock_guard guard(lock_);
  std::size_t ended = 0;
  for (auto& [key, peer] : peers_) {
    if (peer.ending) continue;
    peer.ending = true;
    peer.outlet->push(how);
    ++ended;
  }
  return ended;
}

void LineService::set_silent(bool silent) {
  std::lock_guard guard(lock_);
  silent_ = silent;
}

std::vector<std::string> LineService::hellos() const {
  std::lock_guard guard(lock_);
  return hellos_;
}

std::size_t LineService::readies() const {
  std::lock_guard guard(lock_);
  return readies_;
}

std::size_t LineService::resumes() const {
  std::lock_guard guard(lock_);
  return resumes_;
}

std::size_t LineService::ready_peers() const {
  std::lock_guard guard(lock_);
  return static_cast<std::size_t>(
      std::count_if(peers_.begin(), peers_.end(), [](const auto& p) { return p.second.ready; }));
}

std::uint64_t LineService::last_number(std::uint64_t group) const {
  std::lock_guard guard(lock_);
  const auto found = numbers_.find(group);
  return found == numbers_.end() ? 0 : found->second;
}

void LineService::opened(std::shared_ptr<WsOutlet> peer) {
  std::lock_guard guard(lock_);
  const WsOutlet* key = peer.get();
  peers_[key] = Peer{std::move(peer), false, false, false};
}

void LineService::closed(const WsOutlet* peer) {
  std::lock_guard guard(lock_);
  peers_.erase(peer);
}

void LineService::drop_peers() {
  std::lock_guard guard(lock_);
  peers_.clear();
}

std::vector<WsOutgoing> LineService::received(const WsOutlet* key, std::string_view frame) {
  // The token check takes the service's lock: ask before taking the line's.
  std::optional<bool> token_ok;
  {
    std::lock_guard guard(lock_);
    const auto found = peers_.find(key);
    if (found == peers_.end()) return {};
    if (found->second.said_hello) {
      if (!found->second.ready) return {};  // a connection that never got its ready
      return request(frame);
    }
  }
  auto parsed = base::json::parse(frame);
  if (options_.check_token && parsed && parsed->is_object()) {
    token_ok = token_valid_(text_at(*parsed, "a").value_or(""));
  }
  std::lock_guard guard(lock_);
  const auto found = peers_.find(key);
  if (found == peers_.end()) return {};
  hellos_.emplace_back(frame);
  found->second.said_hello = true;
  if (!parsed || !parsed->is_object() || text_at(*parsed, "t") != "hello") {
    return {WsOutgoing::close(1008, "a hello first")};
  }
  const auto version = parsed->find("v");
  if (version == parsed->end() || !version->is_number_unsigned() ||
      version->get<std::uint64_t>() != 2) {
    return {WsOutgoing::close(4426, "version")};
  }
  if (token_ok == false) return {WsOutgoing::close(4401, "token")};
  if (!hello_outcomes_.empty()) {
    HelloOutcome outcome = std::move(hello_outcomes_.front());
    hello_outcomes_.pop_front();
    switch (outcome.kind) {
      case HelloOutcome::Kind::close:
        return {WsOutgoing::close(outcome.code, std::move(outcome.reason))};
      case HelloOutcome::Kind::close_without_code:
        return {WsOutgoing::close_without_code()};
      case HelloOutcome::Kind::drop:
        return {WsOutgoing::drop()};
      case HelloOutcome::Kind::never_ready:
        return {};
    }
  }
  return hello(found->second, frame);
}

std::vector<WsOutgoing> LineService::hello(Peer& peer, std::string_view frame) {
  const auto parsed = base::json::parse(frame);
  const auto session = text_at(*parsed, "e");
  const auto resume = parsed->find("r");
  const bool resumed = session && sessions_.contains(*session) && resume != parsed->end() &&
                       resume->is_object() && !resume->empty();

  // The numbers the connection starts from: the client's own when it resumes (groups it did
  // not name start from the beginning), else the latest.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> start;
  if (resumed) {
    for (const auto& [key, value] : resume->items()) {
      std::uint64_t group = 0;
      if (!value.is_number_unsigned()) continue;
      if (std::from_chars(key.data(), key.data() + key.size(), group).ec != std::errc()) continue;
      start.emplace_back(group, value.get<std::uint64_t>());
    }
    for (const auto group : group_order_) {
      const bool named = std::any_of(start.begin(), start.end(),
                                     [group](const auto& entry) { return entry.first == group; });
      if (!named) start.emplace_back(group, 0);
    }
  } else {
    for (const auto group : group_order_)
      start.emplace_back(group, numbers_[group]);
  }
  std::string session_id = resumed ? *session : fmt::format("session-{}", ++serial_);
  sessions_.insert(session_id);

  std::string numbers;
  for (const auto& [group, number] : start)
    numbers += fmt::format(R"({}"{}":{})", numbers.empty() ? "" : ",", group, number);
  std::string ready = fmt::format(
      R"({{"t":"ready","v":2,"id":"ready-{}","s":{{{}}},"g":[{}],"e":{},"replay":{},)"
      R"("silence":{},"retry":{{"cap":{},"later":{},"after":{}}},"media":{}{}}})",
      ++serial_, numbers, resumed ? "1" : "", json_text(session_id), options_.replay_s,
      options_.silence_s, options_.retry_cap_s, options_.retry_later_s, options_.retry_after_s,
      json_text(options_.media),
      options_.gateway ? R"(,"gateway":)" + json_text(*options_.gateway) : std::string());

  std::vector<WsOutgoing> out{WsOutgoing::frame(std::move(ready))};
  if (resumed) {
    ++resumes_;
    for (const auto& logged : log_) {
      const auto from = std::find_if(start.begin(), start.end(), [&](const auto& entry) {
        return entry.first == logged.group;
      });
      if (from != start.end() && logged.number > from->second) {
        out.push_back(WsOutgoing::frame(logged.text));
      }
    }
  }
  peer.ready = true;
  ++readies_;
  return out;
}

std::vector<WsOutgoing> LineService::request(std::string_view frame) {
  const auto parsed = base::json::parse(frame);
  if (!parsed || !parsed->is_object()) return {};
  const auto call = text_at(*parsed, "t");
  if (call == "moved") return {WsOutgoing::close(1000, "moved")};
  const auto id = parsed->find("i");
  if (!call || id == parsed->end() || !id->is_number_unsigned()) return {};  // no answer wanted
  const auto number = id->get<std::uint64_t>();
  const auto reply = replies_.find(*call);
  if (reply == replies_.end()) {
    return {
        WsOutgoing::frame(fmt::format(R"({{"r":{},"e":"refused","why":"unknown_call"}})", number))};
  }
  if (!reply->second.error) {
    return {WsOutgoing::frame(fmt::format(R"({{"r":{},"v":{}}})", number, reply->second.body))};
  }
  std::string members = reply->second.body;  // an object's text: its members follow `r`
  if (members.size() >= 2) members = members.substr(1, members.size() - 2);
  return {WsOutgoing::frame(
      fmt::format(R"({{"r":{}{}{}}})", number, members.empty() ? "" : ",", members))};
}

void LineService::ping() {
  std::lock_guard guard(lock_);
  push_ready_peers(R"({"t":"ping"})");
}

void LineService::push_ready_peers(const std::string& text) {
  if (silent_) return;
  for (auto& [key, peer] : peers_) {
    if (peer.ready) peer.outlet->push(WsOutgoing::frame(text));
  }
}

}  // namespace tivak::harness
