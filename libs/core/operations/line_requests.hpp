#pragma once

// Requests over the line from a task outside the actor, and the wait until the client is
// ready (its bootstrap applied for this session).

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <fmt/format.h>
#include <boost/asio/awaitable.hpp>

#include "base/json.hpp"
#include "core/core_error.hpp"

namespace tivak::core {

class Client;

// Why a line request brought no answer. The kinds keep this order.
class LineRequestError {
 public:
  struct NotUp {};
  struct SocketWent {};
  struct Stopped {};
  struct Answered {
    std::shared_ptr<const Refusal> refusal;
  };
  using Kind = std::variant<NotUp, SocketWent, Stopped, Answered>;

  LineRequestError(Kind kind) : kind_(std::move(kind)) {}  // NOLINT: every kind converts
  static LineRequestError answered(Refusal refusal) {
    return LineRequestError(Answered{std::make_shared<const Refusal>(std::move(refusal))});
  }

  const Kind& kind() const { return kind_; }
  std::size_t number() const { return kind_.index(); }
  const Refusal* refusal() const;

  // "the line is not up", "the socket went", "the line stopped", "answered {failed|refused|
  // blocked|limited}".
  std::string text() const;

 private:
  Kind kind_;
};

// The answer's data: absent when the answer frame carried none.
using LineAnswer = std::optional<base::json::Value>;
using LineResult = std::expected<LineAnswer, LineRequestError>;

// Sends the named request over the line and awaits its answer; "the line stopped" when the
// request was given up without one.
boost::asio::awaitable<LineResult> line_request(const Client& client, std::string name,
                                                base::json::Value data);

// Completes once the client is ready, or when the flag's writer is gone.
boost::asio::awaitable<void> wait_ready(const Client& client);

}  // namespace tivak::core

template <>
struct fmt::formatter<tivak::core::LineRequestError> : fmt::formatter<std::string_view> {
  auto format(const tivak::core::LineRequestError& error, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(error.text(), ctx);
  }
};
