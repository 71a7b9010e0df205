#pragma once

// Every log line of this test program, whatever its level, as "target: message". The
// process-wide logger is installed once, on first use.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log/logger.hpp"

namespace tivak::api::testing {

class LogCapture {
 public:
  static LogCapture& get() {
    static LogCapture* capture = [] {
      auto* made = new LogCapture();
      auto logger = std::make_unique<base::log::Logger>();
      logger->add_layer(std::make_unique<Recorder>(*made));
      base::log::install(std::move(logger));
      return made;
    }();
    return *capture;
  }

  std::vector<std::string> lines() const {
    std::lock_guard guard(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard guard(mutex_);
    lines_.clear();
  }
  bool has(std::string_view line) const {
    std::lock_guard guard(mutex_);
    for (const auto& seen : lines_) {
      if (seen == line) return true;
    }
    return false;
  }

 private:
  class Recorder final : public base::log::Layer {
   public:
    explicit Recorder(LogCapture& capture) : capture_(capture) {}
    bool wants(base::log::Level, std::string_view) const override { return true; }
    void on_event(const base::log::Event& event) override {
      std::lock_guard guard(capture_.mutex_);
      capture_.lines_.push_back(std::string(event.target) + ": " + std::string(event.message));
    }

   private:
    LogCapture& capture_;
  };

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace tivak::api::testing
