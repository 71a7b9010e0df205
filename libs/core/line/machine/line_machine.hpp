#pragma once

// The line machine: every decision about the websocket session to the service, and nothing
// performed. Each step takes an input and the current wall-clock time and appends the actions
// its driver performs, in order. It reads no clock and touches no socket.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/line/machine/backoff.hpp"
#include "core/line/machine/conn_slot.hpp"
#include "core/line/machine/group_numbers.hpp"
#include "core/line/machine/line_action.hpp"
#include "core/line/machine/line_input.hpp"
#include "core/line/machine/line_status.hpp"

namespace tivak::core::line {

// A request written on the line that waits for its answer.
struct AwaitedRequest {
  std::int32_t id = 0;
  std::uint64_t conn = 0;
  friend bool operator==(const AwaitedRequest&, const AwaitedRequest&) = default;
};

// What the hello of an opening connection carries besides the machine's own record.
struct HelloFacts {
  std::string token;                // empty when there is none
  std::optional<std::string> view;  // the channel in view; sent only when it reads as a UUID
};

// A request frame written by `LineMachine::request_frame`.
struct WrittenRequest {
  std::int32_t id = 0;
  LineAction send;
};

inline constexpr std::size_t kUnreadableNamesKept = 64;

class LineMachine {
 public:
  LineMachine() = default;
  explicit LineMachine(Jitter source) : jitter(std::move(source)) {}

  // One input from connection `conn`. `hello` is read only when the input is Opened.
  LineActions handle(std::uint64_t conn, LineInput input, std::int64_t now,
                     const HelloFacts& hello = {});

  // Starts the line once: Connecting, and the first connection at once.
  LineActions start(std::int64_t now);
  // A line timer fired.
  void on_timer(const LineTimer& timer, std::int64_t now, LineActions& actions);
  // The network changed or came back: end a silent line, cut short waits and stalled attempts.
  void nudge(std::int64_t now, LineActions& actions);
  // The report of the token refresh that a refused token asked for.
  void on_token_refreshed(RefreshOutcome outcome, std::int64_t now, LineActions& actions);

  // Records the down reason (the first one stays), cancels and empties both slots, releases
  // held events and reports Off; the line itself is left to the caller.
  void shut_down(DownReason reason, LineActions& actions);
  // Answers every awaiting request with a local failure.
  void fail_pending(std::uint8_t code, LineActions& actions);

  // A request on the live line: its id and the Send that writes it; none when the line is not
  // up (the arguments are dropped).
  std::optional<WrittenRequest> request_frame(std::string call, json::Value arguments);
  // The one-way typing notice on the live line; none when the line is not up.
  std::optional<LineAction> typing_frame(json::Value fields) const;

  // Steps shared by the inputs and timers.
  void open_slot(SlotId slot, std::int64_t now, LineActions& actions);
  void schedule_reconnect(SlotId slot, std::int64_t now, LineActions& actions);
  void line_lost(std::int64_t now, LineActions& actions);

  ConnSlot& slot(SlotId id) { return id == SlotId::main ? main_slot : move_slot; }
  const ConnSlot& slot(SlotId id) const { return id == SlotId::main ? main_slot : move_slot; }
  bool line_up_on(std::uint64_t conn) const { return line_up && line_conn == conn; }

  // The record.
  std::optional<std::int64_t> retry_delay;  // the service's hint, used by the next schedule
  std::optional<std::int64_t> last_heard;
  bool line_up = false;
  std::uint64_t line_conn = 0;
  ConnSlot main_slot;
  ConnSlot move_slot;
  std::vector<AwaitedRequest> awaiting;
  std::vector<GroupNumber> unfollows_since_ready;
  std::vector<GroupNumber> follows_since_ready;
  GroupNumbers group_numbers;
  std::vector<std::uint64_t> old_conns;  // moved away from; open until the service closes them
  std::vector<std::string> unreadable_event_names;
  std::optional<std::string> session_id;
  Jitter jitter = random_jitter();
  std::int64_t down_since = 0;
  std::int64_t silence_window = 30000;
  std::int64_t replay_window = 120000;
  std::uint64_t next_conn_id = 1;
  RetryHints retry_hints;
  std::int32_t next_request_id = 1;
  bool token_refused = false;
  bool token_refresh_tried = false;
  bool hold_events = false;
  ResumeOutcome resume_outcome = ResumeOutcome::not_asked;
  LineStatus status = LineStatus::off;
  std::optional<DownReason> down_reason;

 private:
  enum class Source : std::uint8_t { slot, line, old_conn };

  void on_opened(std::uint64_t conn, std::int64_t now, const HelloFacts& hello,
                 LineActions& actions);
  void on_frames(std::uint64_t conn, std::vector<FrameItem> items, std::int64_t now,
                 LineActions& actions);
  void on_closed(std::uint64_t conn, const LineInput::Closed& closed, std::int64_t now,
                 LineActions& actions);
  // False when the rest of the batch is to be dropped.
  bool on_ready(std::uint64_t conn, SlotId slot, const Ready* ready, const std::string* error,
                std::int64_t now, LineActions& actions);
  void start_move(std::uint64_t conn, std::int64_t now, LineActions& actions);
  void take_item(FrameItem& item, Source source, LineActions& actions);

  // Group numbers.
  void take_follow(const FollowFrame& follow);
  void take_unfollow(const UnfollowFrame& unfollow);
  // Whether the numbered item is new; emits a Reload for a gap seen on the line.
  bool take_number(std::uint64_t group, std::uint64_t number, bool from_line, LineActions& actions);
  void take_event(EventFrame& event, bool from_line, LineActions& actions);
  void take_unreadable_event(const EventNotRead& event, bool from_line, LineActions& actions);
  void take_ready_numbers(const Ready& ready, bool same_session_move);

  // Answers.
  void take_answer(AnswerFrame* answer, const ErrorFrame* error, const AnswerNotRead* unreadable,
                   LineActions& actions);
  void settle(std::uint32_t id, CallOutcome outcome, LineActions& actions);

  std::optional<SlotId> slot_holding(std::uint64_t conn) const;
  bool move_no_longer_applies() const;
  void count_failure_and_reschedule(SlotId slot, std::int64_t now, LineActions& actions);
  double draw_jitter();
};

}  // namespace tivak::core::line
