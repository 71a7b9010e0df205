// Keeping the line alive: opening and scheduling the slots' connections, the line's timers,
// the loss of the line, nudges, token refresh reports and the stop for good.

#include <array>

#include "base/log/logger.hpp"
#include "core/line/machine/line_machine.hpp"

namespace tivak::core::line {
namespace {

constexpr std::string_view kLog = "tivak_core::line::machine";
constexpr std::array<SlotId, 2> kSlots = {SlotId::main, SlotId::move};

std::uint8_t slot_byte(SlotId slot) {
  return static_cast<std::uint8_t>(slot);
}

}  // namespace

LineActions LineMachine::start(std::int64_t now) {
  LineActions actions;
  if (status != LineStatus::off || down_reason) return actions;
  status = LineStatus::connecting;
  emit(actions, LineAction::Status{LineStatus::connecting});
  down_since = now;
  main_slot = ConnSlot{ConnSlot::State::reconnect,    0, std::nullopt, 0, false,
                       ConnSlot::Waiting::not_waiting};
  schedule_reconnect(SlotId::main, now, actions);
  return actions;
}

void LineMachine::open_slot(SlotId slot_id, std::int64_t now, LineActions& actions) {
  if (slot_id == SlotId::move && move_no_longer_applies()) {
    move_slot = {};
    return;
  }
  const std::uint64_t conn = next_conn_id++;
  ConnSlot& opening = slot(slot_id);
  if (opening.empty()) return;
  opening.attempt = SlotAttempt{conn, false, false};
  opening.waiting = ConnSlot::Waiting::not_waiting;
  emit(actions, LineAction::Connect{conn});
  emit(actions, LineAction::SetTimer{attempt_timer(conn), deadline_after(now, silence_window)});
}

void LineMachine::schedule_reconnect(SlotId slot_id, std::int64_t now, LineActions& actions) {
  if (slot_id == SlotId::move && move_no_longer_applies()) {
    move_slot = {};
    return;
  }
  ConnSlot& waiting = slot(slot_id);
  if (waiting.empty() || waiting.attempts == 0) {
    open_slot(slot_id, now, actions);
    return;
  }
  if (token_refused && !down_reason) {
    token_refused = false;
    // One refresh per ready; a second refusal backs off like any failure.
    if (!token_refresh_tried) {
      token_refresh_tried = true;
      base::log::warn(kLog, "the server refused the token; refreshing it");
      waiting.waiting = ConnSlot::Waiting::token_refresh;
      waiting.attempt.reset();
      emit(actions, LineAction::RefreshToken{});
      return;
    }
  }
  std::int64_t delay = 0;
  ConnSlot::Waiting reason = ConnSlot::Waiting::backoff;
  if (retry_delay) {
    delay = *std::exchange(retry_delay, std::nullopt);
    reason = ConnSlot::Waiting::server_hint;
  } else {
    delay =
        computed_backoff(waiting.attempts, elapsed_ms(now, down_since), retry_hints, draw_jitter());
  }
  waiting.attempt.reset();
  waiting.waiting = reason;
  emit(actions,
       LineAction::SetTimer{backoff_timer(slot_byte(slot_id)), deadline_after(now, delay)});
}

void LineMachine::on_timer(const LineTimer& timer, std::int64_t now, LineActions& actions) {
  switch (timer.kind) {
    case LineTimer::Kind::silence:
      if (!line_up_on(timer.connection)) return;  // the line has moved on
      line_up = false;
      emit(actions, LineAction::Close{timer.connection, 1000});
      base::log::debug(kLog, "server silent for {} ms", silence_window);
      line_lost(now, actions);
      return;
    case LineTimer::Kind::attempt: {
      const auto slot_id = slot_holding(timer.connection);
      if (!slot_id) return;
      emit(actions, LineAction::Close{timer.connection, 1000});
      if (!slot(*slot_id).attempt->opened) emit(actions, LineAction::ForgetGateway{});
      if (!down_reason) count_failure_and_reschedule(*slot_id, now, actions);
      return;
    }
    case LineTimer::Kind::backoff: {
      if (timer.slot > slot_byte(SlotId::move)) return;
      const auto slot_id = static_cast<SlotId>(timer.slot);
      const ConnSlot& due = slot(slot_id);
      if (!due.empty() && (due.waiting == ConnSlot::Waiting::server_hint ||
                           due.waiting == ConnSlot::Waiting::backoff)) {
        open_slot(slot_id, now, actions);
      }
      return;
    }
  }
}

void LineMachine::line_lost(std::int64_t now, LineActions& actions) {
  if (line_up) {
    emit(actions, LineAction::CancelTimer{silence_timer(line_conn)});
    line_up = false;
  }
  if (!move_slot.empty()) {
    emit(actions, LineAction::CancelTimer{backoff_timer(slot_byte(SlotId::move))});
    if (move_slot.attempt) emit(actions, LineAction::Close{move_slot.attempt->conn, 1000});
    move_slot = {};
  }
  if (down_reason) {
    fail_pending(kLostLine, actions);
    return;
  }
  if (status != LineStatus::down) {
    status = LineStatus::down;
    emit(actions, LineAction::Status{LineStatus::down});
  }
  fail_pending(kLostLine, actions);
  down_since = now;
  emit(actions, LineAction::Lost{});
  main_slot = ConnSlot{ConnSlot::State::reconnect,    0, std::nullopt, 1, true,
                       ConnSlot::Waiting::not_waiting};
  schedule_reconnect(SlotId::main, now, actions);
}

void LineMachine::shut_down(DownReason reason, LineActions& actions) {
  if (!down_reason) down_reason = reason;
  for (const SlotId slot_id : kSlots) {
    ConnSlot& ending = slot(slot_id);
    if (ending.empty()) continue;
    emit(actions, LineAction::CancelTimer{backoff_timer(slot_byte(slot_id))});
    if (ending.attempt) {
      emit(actions, LineAction::Close{ending.attempt->conn, 1000});
      emit(actions, LineAction::CancelTimer{attempt_timer(ending.attempt->conn)});
    }
    ending = {};
  }
  if (hold_events) {
    hold_events = false;
    emit(actions, LineAction::Release{});
  }
  if (status != LineStatus::off) {
    status = LineStatus::off;
    emit(actions, LineAction::Status{LineStatus::off});
  }
  emit(actions, LineAction::Down{*down_reason});
}

void LineMachine::fail_pending(std::uint8_t code, LineActions& actions) {
  for (const auto& request : awaiting)
    emit(actions, LineAction::Answer{request.id, LocalFailure{code}});
  awaiting.clear();
}

void LineMachine::nudge(std::int64_t now, LineActions& actions) {
  if (line_up && last_heard && elapsed_ms(now, *last_heard) >= silence_window) {
    emit(actions, LineAction::CancelTimer{silence_timer(line_conn)});
    on_timer(silence_timer(line_conn), now, actions);
  }
  for (const SlotId slot_id : kSlots) {
    ConnSlot& nudged = slot(slot_id);
    if (nudged.empty()) continue;
    switch (nudged.waiting) {
      case ConnSlot::Waiting::not_waiting:
        // An attempt that has not opened yet may be stuck on the old network.
        if (nudged.attempt && !nudged.attempt->opened) {
          const std::uint64_t stalled = nudged.attempt->conn;
          emit(actions, LineAction::CancelTimer{attempt_timer(stalled)});
          emit(actions, LineAction::Close{stalled, 1000});
          open_slot(slot_id, now, actions);
        }
        break;
      case ConnSlot::Waiting::backoff:
        emit(actions, LineAction::CancelTimer{backoff_timer(slot_byte(slot_id))});
        open_slot(slot_id, now, actions);
        break;
      case ConnSlot::Waiting::server_hint:
      case ConnSlot::Waiting::token_refresh:
        break;
    }
  }
}

void LineMachine::on_token_refreshed(RefreshOutcome outcome, std::int64_t now,
                                     LineActions& actions) {
  const auto waits_for_refresh = [this](SlotId slot_id) {
    const ConnSlot& waiting = slot(slot_id);
    return !waiting.empty() && waiting.waiting == ConnSlot::Waiting::token_refresh;
  };
  switch (outcome) {
    case RefreshOutcome::refreshed:
      for (const SlotId slot_id : kSlots) {
        if (waits_for_refresh(slot_id)) open_slot(slot_id, now, actions);
      }
      return;
    case RefreshOutcome::failed_for_now:
      token_refresh_tried = false;
      for (const SlotId slot_id : kSlots) {
        if (waits_for_refresh(slot_id)) schedule_reconnect(slot_id, now, actions);
      }
      return;
    case RefreshOutcome::refused:
      break;
  }
  shut_down(DownReason::session_over, actions);
}

}  // namespace tivak::core::line
