// The machine's inputs: a connection opened, sent a batch of frames, or closed; its ready and
// the service's request to move.

#include "core/line/machine/line_machine.hpp"

#include <algorithm>

#include "base/log/logger.hpp"
#include "core/line/client_frame.hpp"

namespace tivak::core::line {
namespace {

constexpr std::string_view kLog = "tivak_core::line::machine";

}  // namespace

LineActions LineMachine::handle(std::uint64_t conn, LineInput input, std::int64_t now,
                                const HelloFacts& hello) {
  LineActions actions;
  if (input.get<LineInput::Opened>()) {
    on_opened(conn, now, hello, actions);
  } else if (auto* frames = std::get_if<LineInput::Frames>(&input.kind)) {
    on_frames(conn, std::move(frames->items), now, actions);
  } else if (const auto* closed = input.get<LineInput::Closed>()) {
    on_closed(conn, *closed, now, actions);
  }
  return actions;
}

std::optional<SlotId> LineMachine::slot_holding(std::uint64_t conn) const {
  if (main_slot.holds(conn)) return SlotId::main;
  if (move_slot.holds(conn)) return SlotId::move;
  return std::nullopt;
}

void LineMachine::on_opened(std::uint64_t conn, std::int64_t now, const HelloFacts& hello,
                            LineActions& actions) {
  const auto slot_id = slot_holding(conn);
  if (!slot_id) {
    emit(actions, LineAction::Close{conn, 1000});
    return;
  }
  ConnSlot& opened = slot(*slot_id);
  // A clock that went back does not resume: the service could not place the numbers.
  const bool resume = last_heard && !group_numbers.empty() && elapsed_ms(now, *last_heard) >= 0 &&
                      elapsed_ms(now, *last_heard) <= replay_window;
  opened.attempt->opened = true;
  opened.attempt->resumed = resume;

  ClientFrame::Hello frame;
  if (resume) {
    frame.r = group_numbers.entries();
    frame.e = session_id;
  }
  if (hello.view) frame.w = viewed_channel(*hello.view);
  frame.a = hello.token;
  frame.f = 1;
  emit(actions, LineAction::Send{conn, Frame::write(ClientFrame{std::move(frame)})});

  if (*slot_id == SlotId::main && resume) {
    hold_events = true;
    emit(actions, LineAction::Hold{});
  }
  emit(actions, LineAction::SetTimer{attempt_timer(conn), deadline_after(now, silence_window)});
}

void LineMachine::on_frames(std::uint64_t conn, std::vector<FrameItem> items, std::int64_t now,
                            LineActions& actions) {
  const auto slot_id = slot_holding(conn);
  Source source = Source::slot;
  if (slot_id) {
    emit(actions, LineAction::SetTimer{attempt_timer(conn), deadline_after(now, silence_window)});
  } else if (line_up_on(conn)) {
    source = Source::line;
    emit(actions, LineAction::SetTimer{silence_timer(conn), deadline_after(now, silence_window)});
  } else if (std::find(old_conns.begin(), old_conns.end(), conn) != old_conns.end()) {
    source = Source::old_conn;
  } else {
    emit(actions, LineAction::Close{conn, 1000});
    return;
  }
  last_heard = now;

  for (auto& item : items) {
    auto* frame = std::get_if<Frame>(&item);
    const Ready* ready = frame ? frame->get<Ready>() : nullptr;
    const auto* unreadable_ready = std::get_if<ReadyNotRead>(&item);
    if (ready || unreadable_ready) {
      if (source != Source::slot) continue;
      if (!on_ready(conn, *slot_id, ready, unreadable_ready ? &unreadable_ready->error : nullptr,
                    now, actions)) {
        return;
      }
      // What follows the ready came from the line.
      source = Source::line;
      continue;
    }
    if (frame && frame->get<MoveFrame>()) {
      if (source == Source::line) start_move(conn, now, actions);
      continue;
    }
    take_item(item, source, actions);
  }
}

void LineMachine::take_item(FrameItem& item, Source source, LineActions& actions) {
  const bool from_line = source != Source::slot;
  if (auto* frame = std::get_if<Frame>(&item)) {
    if (auto* answer = std::get_if<AnswerFrame>(&frame->kind)) {
      take_answer(answer, nullptr, nullptr, actions);
    } else if (const auto* error = frame->get<ErrorFrame>()) {
      take_answer(nullptr, error, nullptr, actions);
    } else if (source == Source::old_conn) {
      return;
    } else if (auto* event = std::get_if<EventFrame>(&frame->kind)) {
      take_event(*event, from_line, actions);
    } else if (const auto* follow = frame->get<FollowFrame>()) {
      take_follow(*follow);
    } else if (const auto* unfollow = frame->get<UnfollowFrame>()) {
      take_unfollow(*unfollow);
    }
    // A ping only tells that the connection is alive.
  } else if (const auto* answer = std::get_if<AnswerNotRead>(&item)) {
    take_answer(nullptr, nullptr, answer, actions);
  } else if (const auto* event = std::get_if<EventNotRead>(&item)) {
    if (source != Source::old_conn) take_unreadable_event(*event, from_line, actions);
  }
}

bool LineMachine::move_no_longer_applies() const {
  if (move_slot.state == ConnSlot::State::move) {
    return !line_up || line_conn != move_slot.moving_conn;
  }
  return line_up;
}

bool LineMachine::on_ready(std::uint64_t conn, SlotId slot_id, const Ready* ready,
                           const std::string* error, std::int64_t now, LineActions& actions) {
  if (slot_id == SlotId::move && move_no_longer_applies()) {
    emit(actions, LineAction::Close{conn, 1000});
    move_slot = {};
    return false;
  }
  if (!ready) {
    base::log::warn(kLog, "a ready that does not read ({}); trying again", error ? *error : "");
    emit(actions, LineAction::CancelTimer{attempt_timer(conn)});
    emit(actions, LineAction::Close{conn, 1000});
    if (!down_reason && !slot(slot_id).empty()) count_failure_and_reschedule(slot_id, now, actions);
    return false;
  }

  const ConnSlot former = std::exchange(slot(slot_id), ConnSlot{});
  emit(actions, LineAction::CancelTimer{attempt_timer(conn)});
  line_up = true;
  line_conn = conn;
  if (status != LineStatus::up) {
    status = LineStatus::up;
    emit(actions, LineAction::Status{LineStatus::up});
  }

  const bool asked_resume = former.attempt && former.attempt->resumed;
  resume_outcome = !asked_resume       ? ResumeOutcome::not_asked
                   : !ready->g.empty() ? ResumeOutcome::resumed
                                       : ResumeOutcome::not_resumed;

  if (ready->replay != 0) replay_window = static_cast<std::int64_t>(ready->replay) * 1000;
  if (ready->silence != 0) silence_window = static_cast<std::int64_t>(ready->silence) * 1000;
  emit(actions, LineAction::SetTimer{silence_timer(conn), deadline_after(now, silence_window)});
  retry_hints = RetryHints{ready->retry.cap, ready->retry.later, ready->retry.after};
  token_refresh_tried = false;

  const bool moved = former.state == ConnSlot::State::move;
  const bool same_session = moved && ready->e && session_id && *ready->e == *session_id;
  take_ready_numbers(*ready, same_session);
  session_id = ready->e;
  follows_since_ready.clear();
  unfollows_since_ready.clear();

  emit(actions, LineAction::Ready{ready->gateway, ready->media});

  if (moved) {
    old_conns.push_back(former.moving_conn);
    emit(actions,
         LineAction::Send{former.moving_conn, Frame::write(ClientFrame{ClientFrame::Moved{}})});
    emit(actions, LineAction::CancelTimer{silence_timer(former.moving_conn)});
    emit(actions, LineAction::Reconnected{1});
  } else {
    if (hold_events) {
      hold_events = false;
      emit(actions, LineAction::Release{});
    }
    emit(actions, LineAction::Up{});
    if (former.after_loss) emit(actions, LineAction::Reconnected{0});
  }
  return true;
}

void LineMachine::start_move(std::uint64_t conn, std::int64_t now, LineActions& actions) {
  // A second move while one is in flight is ignored.
  if (!line_up_on(conn) || !move_slot.empty()) return;
  move_slot =
      ConnSlot{ConnSlot::State::move, conn, std::nullopt, 0, false, ConnSlot::Waiting::not_waiting};
  schedule_reconnect(SlotId::move, now, actions);
}

void LineMachine::on_closed(std::uint64_t conn, const LineInput::Closed& closed, std::int64_t now,
                            LineActions& actions) {
  emit(actions, LineAction::CancelTimer{attempt_timer(conn)});
  const auto slot_id = slot_holding(conn);

  if (auto old = std::find(old_conns.begin(), old_conns.end(), conn); old != old_conns.end()) {
    old_conns.erase(old);
    if (closed.code == 4426) {
      base::log::warn(kLog, "the server refused this version of /ws (4426); the line stays down");
      shut_down(DownReason::version_refused, actions);
      if (line_up) {
        line_up = false;
        emit(actions, LineAction::CancelTimer{silence_timer(line_conn)});
        emit(actions, LineAction::Close{line_conn, 1000});
      }
      fail_pending(kLostLine, actions);
    } else {
      // Only the requests written on that connection are lost.
      std::erase_if(awaiting, [&](const AwaitedRequest& request) {
        if (request.conn != conn) return false;
        emit(actions, LineAction::Answer{request.id, LocalFailure{kLostLine}});
        return true;
      });
    }
    return;
  }

  const bool was_line = line_up_on(conn);
  if (!slot_id && !was_line) return;
  if (slot_id) {
    const auto& attempt = slot(*slot_id).attempt;
    if (attempt && !attempt->opened) emit(actions, LineAction::ForgetGateway{});
  }

  switch (closed.code) {
    case 4401:
      token_refused = true;
      break;
    case 4403:
      if (!down_reason) {
        base::log::warn(kLog, "the server says this session is over");
        shut_down(DownReason::session_over, actions);
      }
      break;
    case 4426:
      base::log::warn(kLog, "the server refused this version of /ws (4426); the line stays down");
      shut_down(DownReason::version_refused, actions);
      if (was_line) line_up = false;  // the connection is gone: nothing to close
      fail_pending(kLostLine, actions);
      return;
    case 4429:
    case 1013: {
      const double draw = draw_jitter();
      if (const auto seconds = retry_seconds(closed.reason)) {
        retry_delay = server_retry_delay(*seconds, draw);
      } else {
        retry_delay.reset();
      }
      break;
    }
    default:
      break;
  }

  if (was_line) line_lost(now, actions);
  if (slot_id && !down_reason) count_failure_and_reschedule(*slot_id, now, actions);
}

void LineMachine::count_failure_and_reschedule(SlotId slot_id, std::int64_t now,
                                               LineActions& actions) {
  slot(slot_id).count_failure();
  schedule_reconnect(slot_id, now, actions);
}

double LineMachine::draw_jitter() {
  return jitter ? jitter() : 0.0;
}

}  // namespace tivak::core::line
