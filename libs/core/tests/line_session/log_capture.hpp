#pragma once

// The log lines of the line's targets, kept for assertions. The capture is installed as the
// process's logger the first time a test asks for it.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/log/logger.hpp"

namespace tivak::core::line::testing {

struct LoggedLine {
  base::log::Level level;
  std::string target;
  std::string message;
  friend bool operator==(const LoggedLine&, const LoggedLine&) = default;
};

class LogCapture final : public base::log::Layer {
 public:
  bool wants(base::log::Level, std::string_view target) const override {
    return target.starts_with("tivak_core::line");
  }
  void on_event(const base::log::Event& event) override {
    std::lock_guard guard(lock_);
    lines_.push_back({event.level, std::string(event.target), std::string(event.message)});
  }
  std::vector<LoggedLine> take() {
    std::lock_guard guard(lock_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex lock_;
  std::vector<LoggedLine> lines_;
};

// The capture, emptied. Null when another logger was installed first.
inline LogCapture* log_capture() {
  static LogCapture* capture = [] {
    auto layer = std::make_unique<LogCapture>();
    LogCapture* kept = layer.get();
    auto logger = std::make_unique<base::log::Logger>();
    logger->add_layer(std::move(layer));
    return base::log::install(std::move(logger)) ? kept : nullptr;
  }();
  if (capture) capture->take();
  return capture;
}

}  // namespace tivak::core::line::testing
