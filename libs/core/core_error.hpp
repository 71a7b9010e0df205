#pragma once

// The error of the core's operations: what a Client operation, a boot step or a command
// reports when it did not do its work. Shown through its one-line text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "api/error.hpp"

namespace tivak::core {

// The service's details behind a refusal.
struct Refusal {
  enum class Kind : std::uint8_t { failed, refused, blocked, limited };
  Kind kind = Kind::failed;  // written under "code"
  std::optional<std::string> why;
  std::optional<std::string> field;
  std::optional<std::string> rule;
  std::optional<double> limit;
  std::optional<std::string> budget;
  std::optional<std::uint32_t> wait;
  std::optional<std::string> words;
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

class CoreError {
 public:
  struct Offline {};
  struct Refused {
    std::string_view what;  // names what was refused, e.g. "send"
    std::shared_ptr<const Refusal> details;
  };
  struct Rest {
    api::ApiError error;
  };
  struct NotHeld {};
  struct Voice {
    std::string text;
  };
  struct Stopped {};

  using Kind = std::variant<Offline, Refused, Rest, NotHeld, Voice, Stopped>;

  CoreError(Kind kind) : kind_(std::move(kind)) {}  // NOLINT: every variant converts
  CoreError(api::ApiError error) : kind_(Rest{std::move(error)}) {}  // NOLINT

  static CoreError refused(std::string_view what, Refusal details) {
    return CoreError(Refused{what, std::make_shared<const Refusal>(std::move(details))});
  }

  const Kind& kind() const { return kind_; }
  template <class V>
  bool is() const {
    return std::holds_alternative<V>(kind_);
  }
  // The refusal's details, when this is a refusal.
  const Refusal* refusal() const;

  // "offline", "{what} refused", "rest: {api error}", "not held", "voice: {text}", "stopped".
  std::string text() const;

 private:
  Kind kind_;
};

template <class T>
using CoreResult = std::expected<T, CoreError>;

}  // namespace tivak::core

template <>
struct fmt::formatter<tivak::core::CoreError> : fmt::formatter<std::string_view> {
  auto format(const tivak::core::CoreError& error, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(error.text(), ctx);
  }
};
