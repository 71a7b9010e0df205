#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/log/event.hpp"
#include "base/log/filter.hpp"

#include <fmt/format.h>

namespace tivak::base::log {

// A consumer of events with its own filter.
class Layer {
 public:
  virtual ~Layer() = default;
  virtual bool wants(Level level, std::string_view target) const = 0;
  virtual void on_event(const Event& event) = 0;
};

// Where finished lines go: each line is written whole, with one write, under the
// destination's lock, so lines of different threads never mix.
class LineDestination {
 public:
  virtual ~LineDestination() = default;
  // False when the line could not be written.
  virtual bool write_line(std::string_view line) = 0;
};

// A file descriptor (standard error, or an open log file the destination owns).
class FdDestination final : public LineDestination {
 public:
  static std::unique_ptr<FdDestination> standard_error();
  static std::unique_ptr<FdDestination> owning(int fd);
  ~FdDestination() override;
  bool write_line(std::string_view line) override;

 private:
  FdDestination(int fd, bool owned) : fd_(fd), owned_(owned) {}
  int fd_;
  bool owned_;
  std::mutex lock_;
};

// Writes one text line per event that its filter lets through.
class TextLayer final : public Layer {
 public:
  struct Options {
    bool colour = false;
    // Report lines that could not be written on standard error.
    bool report_failures = true;
  };
  TextLayer(Filter filter, std::unique_ptr<LineDestination> destination, Options options);
  bool wants(Level level, std::string_view target) const override;
  void on_event(const Event& event) override;

 private:
  Filter filter_;
  std::unique_ptr<LineDestination> destination_;
  Options options_;
};

// The layers that events go through, in order.
class Logger {
 public:
  void add_layer(std::unique_ptr<Layer> layer) { layers_.push_back(std::move(layer)); }
  bool wants(Level level, std::string_view target) const;
  void log(const Event& event);

 private:
  std::vector<std::unique_ptr<Layer>> layers_;
};

// Makes the logger the process-wide one. Only the first installation counts: later ones are
// dropped and answer false. The logger then lives until the process ends.
bool install(std::unique_ptr<Logger> logger);

// Whether the installed logger takes such an event (false before any installation).
bool enabled(Level level, std::string_view target);

// Hands an event to the installed logger; dropped before any installation.
void emit(Level level, std::string_view target, std::string_view message,
          std::span<const Field> fields = {}, std::span<const Span> spans = {});
inline void emit(Level level, std::string_view target, std::string_view message,
                 std::initializer_list<Field> fields, std::span<const Span> spans = {}) {
  emit(level, target, message, std::span<const Field>(fields.begin(), fields.size()), spans);
}

// Formats the message only when the event will be logged:
//   log::warn("tivak_core::settings", "{} does not read ({}); the defaults stand", path, why);
template <class... Args>
void error(std::string_view target, fmt::format_string<Args...> text, Args&&... args) {
  if (enabled(Level::error, target)) {
    emit(Level::error, target, fmt::format(text, std::forward<Args>(args)...));
  }
}
template <class... Args>
void warn(std::string_view target, fmt::format_string<Args...> text, Args&&... args) {
  if (enabled(Level::warn, target)) {
    emit(Level::warn, target, fmt::format(text, std::forward<Args>(args)...));
  }
}
template <class... Args>
void info(std::string_view target, fmt::format_string<Args...> text, Args&&... args) {
  if (enabled(Level::info, target)) {
    emit(Level::info, target, fmt::format(text, std::forward<Args>(args)...));
  }
}
template <class... Args>
void debug(std::string_view target, fmt::format_string<Args...> text, Args&&... args) {
  if (enabled(Level::debug, target)) {
    emit(Level::debug, target, fmt::format(text, std::forward<Args>(args)...));
  }
}
template <class... Args>
void trace(std::string_view target, fmt::format_string<Args...> text, Args&&... args) {
  if (enabled(Level::trace, target)) {
    emit(Level::trace, target, fmt::format(text, std::forward<Args>(args)...));
  }
}

}  // namespace tivak::base::log
