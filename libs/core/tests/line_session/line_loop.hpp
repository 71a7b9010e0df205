#pragma once

// A small stand-in for the actor and the line driver, for tests and the soak: it feeds the
// connection tasks' inputs and the due line timers to a real line machine on the wall clock
// and performs the actions it returns (connections, sends, closes, timers), recording the
// rest. The test thread runs it by polling; connection tasks run on an io_context thread.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "core/line/connection/connection_task.hpp"
#include "core/line/connection/line_address.hpp"
#include "core/line/machine/line_machine.hpp"

namespace tivak::core::line::testing {

class LineLoop {
 public:
  struct Options {
    std::string api_base;
    ConnectionSettings settings;
    Jitter jitter = [] { return 0.5; };
    std::function<std::string()> token = [] { return std::string(); };
    // Asked when the machine wants the token refreshed; the report goes back at once.
    std::function<RefreshOutcome()> refresh = [] { return RefreshOutcome::refused; };
  };

  explicit LineLoop(Options options)
      : options_(std::move(options)),
        machine(options_.jitter),
        guard_(io_.get_executor()),
        thread_([this] { io_.run(); }) {
    auto [sender, receiver] = runtime::make_channel<ConnLineInput>();
    input_sender_ = std::move(sender);
    inputs_ = std::move(receiver);
  }

  ~LineLoop() {
    conns_.clear();  // the tasks close their websockets
    guard_.reset();
    io_.stop();
    thread_.join();
  }

  static std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  void start() { perform(machine.start(now())); }

  // Takes inputs and due timers until `done` holds; false when the time ran out.
  bool run_until(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      while (auto input = inputs_.try_receive())
        take(std::move(*input));
      fire_due_timers();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // A request on the line, as the driver writes one; its id when the line was up.
  std::optional<std::int32_t> request(std::string call, json::Value arguments) {
    auto written = machine.request_frame(std::move(call), std::move(arguments));
    if (!written) return std::nullopt;
    perform({std::move(written->send)});
    return written->id;
  }

  // Closes the connection from the client side, as a full reconnect does.
  void close_connection(std::uint64_t conn, std::uint16_t code) {
    if (auto found = conns_.find(conn); found != conns_.end())
      found->second.send(OutgoingCommand{OutgoingCommand::Close{code}});
  }

  std::size_t count(std::string_view step) const {
    return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), step));
  }

  Options options_;
  LineMachine machine;
  std::vector<Event> delivered;
  std::vector<LineAction::Answer> answers;
  std::vector<LineStatus> statuses;
  std::vector<LineInput::Closed> closes;  // as the connection tasks reported them
  std::vector<std::string> steps;         // the other actions, by name
  std::size_t connects = 0;

 private:
  void take(ConnLineInput input) {
    if (const auto* closed = input.input.get<LineInput::Closed>()) {
      closes.push_back(*closed);
      conns_.erase(input.conn);  // the driver forgets the connection first
    }
    perform(machine.handle(input.conn, std::move(input.input), now(),
                           HelloFacts{options_.token(), std::nullopt}));
  }

  void fire_due_timers() {
    const std::int64_t at = now();
    for (std::size_t i = 0; i < timers_.size();) {
      if (timers_[i].second > at) {
        ++i;
        continue;
      }
      const LineTimer timer = timers_[i].first;
      timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
      LineActions actions;
      machine.on_timer(timer, at, actions);
      perform(std::move(actions));
      i = 0;
    }
  }

  void set_timer(const LineTimer& timer, std::int64_t deadline) {
    cancel_timer(timer);
    timers_.emplace_back(timer, deadline);
  }
  void cancel_timer(const LineTimer& timer) {
    std::erase_if(timers_, [&](const auto& entry) { return entry.first == timer; });
  }

  void perform(LineActions actions) {
    for (auto& action : actions)
      perform(std::move(action));
  }

  void perform(LineAction action) {
    if (auto* connect = std::get_if<LineAction::Connect>(&action.kind)) {
      auto [sender, receiver] = runtime::make_channel<OutgoingCommand>();
      conns_[connect->conn] = std::move(sender);
      ++connects;
      start_connection(io_.get_executor(), line_address(options_.api_base, std::nullopt, false),
                       std::move(receiver), input_sender_, connect->conn, options_.settings);
    } else if (auto* send = std::get_if<LineAction::Send>(&action.kind)) {
      if (auto found = conns_.find(send->conn); found != conns_.end())
        found->second.send(OutgoingCommand{OutgoingCommand::Text{std::move(send->text)}});
    } else if (const auto* close = action.get<LineAction::Close>()) {
      if (auto found = conns_.find(close->conn); found != conns_.end()) {
        found->second.send(OutgoingCommand{OutgoingCommand::Close{close->code}});
        conns_.erase(found);
      }
    } else if (const auto* set = action.get<LineAction::SetTimer>()) {
      set_timer(set->timer, set->deadline);
    } else if (const auto* cancel = action.get<LineAction::CancelTimer>()) {
      cancel_timer(cancel->timer);
    } else if (auto* deliver = std::get_if<LineAction::Deliver>(&action.kind)) {
      delivered.push_back(std::move(deliver->event));
    } else if (auto* answer = std::get_if<LineAction::Answer>(&action.kind)) {
      answers.push_back(std::move(*answer));
    } else if (const auto* status = action.get<LineAction::Status>()) {
      statuses.push_back(status->status);
    } else if (action.get<LineAction::RefreshToken>()) {
      steps.push_back("refresh");
      LineActions after;
      machine.on_token_refreshed(options_.refresh(), now(), after);
      perform(std::move(after));
    } else {
      steps.push_back(step_name(action));
    }
  }

  static std::string step_name(const LineAction& action) {
    if (action.get<LineAction::Reload>()) return "reload";
    if (action.get<LineAction::Hold>()) return "hold";
    if (action.get<LineAction::Release>()) return "release";
    if (action.get<LineAction::Ready>()) return "ready";
    if (action.get<LineAction::Lost>()) return "lost";
    if (const auto* reconnected = action.get<LineAction::Reconnected>())
      return reconnected->moved ? "moved" : "reconnected";
    if (action.get<LineAction::Up>()) return "up";
    if (const auto* down = action.get<LineAction::Down>())
      return "down " + std::to_string(static_cast<int>(down->reason));
    if (action.get<LineAction::ForgetGateway>()) return "forget gateway";
    return "?";
  }

  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
  std::thread thread_;
  runtime::Sender<ConnLineInput> input_sender_;
  runtime::Receiver<ConnLineInput> inputs_;
  std::map<std::uint64_t, OutgoingSender> conns_;
  std::vector<std::pair<LineTimer, std::int64_t>> timers_;
};

}  // namespace tivak::core::line::testing
