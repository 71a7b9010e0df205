#pragma once

// What the actor keeps for a request written on the line until its outcome arrives, and the
// one-shot reply that carries a line request's outcome back to a caller outside the actor.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/line/machine/call_outcome.hpp"
#include "core/runtime/channel.hpp"

namespace tivak::core {
class Actor;
struct State;
}  // namespace tivak::core

namespace tivak::core::line {

// The one-shot reply of a line request. A receiver that is gone makes the send hand the
// outcome back, and it is dropped; a sender dropped unsent closes the reply.
using CommandReplySender = runtime::Sender<CallOutcome>;
using CommandReplyReceiver = runtime::Receiver<CallOutcome>;

inline std::pair<CommandReplySender, CommandReplyReceiver> make_command_reply() {
  return runtime::make_channel<CallOutcome>();
}

// Run on the actor with the outcome, once; dropped uncalled when the request is given up.
// (A boxed call of its own: the actor is not complete where the pending calls are declared.)
class LineContinuation {
 public:
  LineContinuation() = default;
  template <class F>
  LineContinuation(F next)  // NOLINT: any callable of that form
      : next_(std::make_unique<Boxed<F>>(std::move(next))) {}

  explicit operator bool() const { return next_ != nullptr; }
  void operator()(Actor& actor, State& state, CallOutcome outcome) {
    next_->run(actor, state, std::move(outcome));
  }

 private:
  struct Call {
    virtual ~Call() = default;
    virtual void run(Actor& actor, State& state, CallOutcome outcome) = 0;
  };
  template <class F>
  struct Boxed final : Call {
    explicit Boxed(F f) : next(std::move(f)) {}
    void run(Actor& actor, State& state, CallOutcome outcome) override {
      next(actor, state, std::move(outcome));
    }
    F next;
  };
  std::unique_ptr<Call> next_;
};

struct PendingCall {
  // Send the outcome to a waiting caller.
  struct Reply {
    CommandReplySender reply;
  };
  struct Continue {
    LineContinuation next;
  };
  // The view step takes the answer.
  struct View {};
  // A read mark: a lost line sends it again through the REST fallback.
  struct ReadMark {
    std::string channel;
    std::optional<std::string> up_to;
  };
  // Nobody waits for the outcome.
  struct Ignore {};

  std::variant<Reply, Continue, View, ReadMark, Ignore> kind;
};

}  // namespace tivak::core::line
