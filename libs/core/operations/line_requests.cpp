#include "core/operations/line_requests.hpp"

#include <utility>

#include "core/client.hpp"
#include "core/line/driver/line_client.hpp"

namespace tivak::core {
namespace {

Refusal refusal_of(const line::CallError& error) {
  Refusal refusal;
  refusal.kind = static_cast<Refusal::Kind>(error.kind);
  refusal.why = error.reason;
  refusal.field = error.field;
  refusal.rule = error.rule;
  refusal.limit = error.limit;
  refusal.budget = error.budget;
  refusal.words = error.w;
  if (error.wait > 0) refusal.wait = static_cast<std::uint32_t>(error.wait);
  return refusal;
}

LineResult from_outcome(line::CallOutcome outcome) {
  struct Convert {
    LineResult operator()(line::ServerAnswer& answer) const { return std::move(answer.value); }
    LineResult operator()(line::CallError& error) const {
      return std::unexpected(LineRequestError::answered(refusal_of(error)));
    }
    LineResult operator()(line::LocalFailure& failure) const {
      switch (failure.code) {
        case line::kNotUp:
          return std::unexpected(LineRequestError(LineRequestError::NotUp{}));
        case line::kLostLine:
          return std::unexpected(LineRequestError(LineRequestError::SocketWent{}));
        default:
          return std::unexpected(LineRequestError(LineRequestError::Stopped{}));
      }
    }
  };
  return std::visit(Convert{}, outcome);
}

}  // namespace

const Refusal* LineRequestError::refusal() const {
  const auto* answered = std::get_if<Answered>(&kind_);
  return answered ? answered->refusal.get() : nullptr;
}

std::string LineRequestError::text() const {
  struct Show {
    std::string operator()(const NotUp&) const { return "the line is not up"; }
    std::string operator()(const SocketWent&) const { return "the socket went"; }
    std::string operator()(const Stopped&) const { return "the line stopped"; }
    std::string operator()(const Answered& a) const {
      static constexpr std::string_view words[] = {"failed", "refused", "blocked", "limited"};
      const auto kind = a.refusal ? static_cast<std::size_t>(a.refusal->kind) : 0;
      return fmt::format("answered {}", words[kind < 4 ? kind : 0]);
    }
  };
  return std::visit(Show{}, kind_);
}

boost::asio::awaitable<LineResult> line_request(const Client& client, std::string name,
                                                base::json::Value data) {
  auto call = line_call(client, std::move(name), std::move(data));
  auto outcome = co_await std::move(call);
  if (!outcome) co_return std::unexpected(LineRequestError(LineRequestError::Stopped{}));
  co_return from_outcome(std::move(*outcome));
}

boost::asio::awaitable<void> wait_ready(const Client& client) {
  auto ready = client.shared()->boot_ready.subscribe();
  while (ready.get() == 0) {
    // Bound to a local first: g++ 12 mis-builds a co_await inside a condition.
    const bool changed = co_await ready.changed();
    if (!changed) co_return;
  }
}

}  // namespace tivak::core
