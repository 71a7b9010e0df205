// Frames the machine takes from a connection: numbered events, follows and unfollows (group
// numbers), and the answers and errors that settle awaiting requests.

#include <algorithm>

#include "base/log/logger.hpp"
#include "core/line/client_frame.hpp"
#include "core/line/machine/line_machine.hpp"

namespace tivak::core::line {
namespace {

constexpr std::string_view kLog = "tivak_core::line::machine";

}  // namespace

void LineMachine::take_follow(const FollowFrame& follow) {
  group_numbers.insert(follow.c, follow.n);
  follows_since_ready.push_back({follow.c, follow.n});
}

void LineMachine::take_unfollow(const UnfollowFrame& unfollow) {
  if (const auto number = group_numbers.remove(unfollow.c)) {
    unfollows_since_ready.push_back({unfollow.c, *number});
  }
}

bool LineMachine::take_number(std::uint64_t group, std::uint64_t number, bool from_line,
                              LineActions& actions) {
  if (const auto last = group_numbers.get(group)) {
    if (number <= *last) return false;  // already taken
    // Numbers seen on a connection before its ready may run ahead of the ready's own.
    if (number > *last + 1 && from_line) emit(actions, LineAction::Reload{});
  } else if (number == 0) {
    return false;
  }
  group_numbers.insert(group, number);
  return true;
}

void LineMachine::take_event(EventFrame& event, bool from_line, LineActions& actions) {
  if (event.c && event.n && !take_number(*event.c, *event.n, from_line, actions)) return;
  emit(actions, LineAction::Deliver{std::move(event.event)});
}

void LineMachine::take_unreadable_event(const EventNotRead& event, bool from_line,
                                        LineActions& actions) {
  if (event.group && event.number && !take_number(*event.group, *event.number, from_line, actions))
    return;
  if (unreadable_event_names.size() >= kUnreadableNamesKept) return;
  if (std::find(unreadable_event_names.begin(), unreadable_event_names.end(), event.name) !=
      unreadable_event_names.end()) {
    return;
  }
  unreadable_event_names.push_back(event.name);
  base::log::warn(kLog, "an event for {} that does not read: {}", event.name, event.error);
}

void LineMachine::take_ready_numbers(const Ready& ready, bool same_session_move) {
  GroupNumbers numbers;
  for (const auto& [group, number] : ready.s) {
    std::uint64_t taken = number;
    // A move within the session keeps what the old connection delivered meanwhile.
    if (same_session_move) taken = std::max(taken, group_numbers.get(group).value_or(0));
    numbers.insert(group, taken);
  }
  group_numbers = std::move(numbers);
  follows_since_ready.clear();
  unfollows_since_ready.clear();
}

void LineMachine::take_answer(AnswerFrame* answer, const ErrorFrame* error,
                              const AnswerNotRead* unreadable, LineActions& actions) {
  // The first answer after a ready carries what was gathered since; later ones carry nothing.
  auto unfollows = std::exchange(unfollows_since_ready, {});
  auto follows = std::exchange(follows_since_ready, {});
  auto session = session_id;
  if (unreadable) {
    base::log::warn(kLog, "an answer that does not read: {}", unreadable->error);
    return;
  }
  if (answer) {
    settle(answer->r,
           ServerAnswer{std::move(answer->v), std::move(session), std::move(unfollows),
                        std::move(follows)},
           actions);
    return;
  }
  if (error) settle(error->r, CallError::from_frame(*error), actions);
}

void LineMachine::settle(std::uint32_t id, CallOutcome outcome, LineActions& actions) {
  const auto found = std::find_if(awaiting.begin(), awaiting.end(), [id](const AwaitedRequest& r) {
    return static_cast<std::uint32_t>(r.id) == id;
  });
  if (found == awaiting.end()) return;  // a late answer: nobody waits for it any more
  const std::int32_t settled = found->id;
  awaiting.erase(found);
  emit(actions, LineAction::Answer{settled, std::move(outcome)});
}

std::optional<WrittenRequest> LineMachine::request_frame(std::string call, json::Value arguments) {
  if (!line_up || status != LineStatus::up) return std::nullopt;
  const std::int32_t id = next_request_id;
  next_request_id = id == INT32_MAX ? 1 : id + 1;
  awaiting.push_back({id, line_conn});
  ClientFrame::Request request{static_cast<std::uint32_t>(id), std::move(call),
                               std::move(arguments)};
  return WrittenRequest{
      id, LineAction{LineAction::Send{line_conn, Frame::write(ClientFrame{std::move(request)})}}};
}

std::optional<LineAction> LineMachine::typing_frame(json::Value fields) const {
  // Best effort: dropped, not queued, while the line is not up.
  if (!line_up || status != LineStatus::up) return std::nullopt;
  ClientFrame::Request notice{std::nullopt, "typing", std::move(fields)};
  return LineAction{LineAction::Send{line_conn, Frame::write(ClientFrame{std::move(notice)})}};
}

}  // namespace tivak::core::line
