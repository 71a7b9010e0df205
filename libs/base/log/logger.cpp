#include "base/log/logger.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/log/line_format.hpp"

namespace tivak::base::log {
namespace {

// The one process-wide logger: set once, never torn down.
std::atomic<Logger*> g_installed{nullptr};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::unique_ptr<FdDestination> FdDestination::standard_error() {
  return std::unique_ptr<FdDestination>(new FdDestination(STDERR_FILENO, false));
}

std::unique_ptr<FdDestination> FdDestination::owning(int fd) {
  return std::unique_ptr<FdDestination>(new FdDestination(fd, true));
}

FdDestination::~FdDestination() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

bool FdDestination::write_line(std::string_view line) {
  std::lock_guard guard(lock_);
  return write_all(fd_, line);
}

TextLayer::TextLayer(Filter filter, std::unique_ptr<LineDestination> destination, Options options)
    : filter_(std::move(filter)), destination_(std::move(destination)), options_(options) {}

bool TextLayer::wants(Level level, std::string_view target) const {
  return filter_.enabled(level, target);
}

void TextLayer::on_event(const Event& event) {
  if (!filter_.enabled(event.level, event.target)) return;
  thread_local std::string buffer;
  buffer.clear();
  format_line(buffer, event, std::chrono::system_clock::now(), options_.colour);
  if (destination_->write_line(buffer) || !options_.report_failures) return;
  const int error = errno;
  std::string report = "tivak: a log line could not be written: ";
  report.append(std::strerror(error));
  report.push_back('\n');
  write_all(STDERR_FILENO, report);
}

bool Logger::wants(Level level, std::string_view target) const {
  for (const auto& layer : layers_) {
    if (layer->wants(level, target)) return true;
  }
  return false;
}

void Logger::log(const Event& event) {
  for (const auto& layer : layers_) {
    if (layer->wants(event.level, event.target)) layer->on_event(event);
  }
}

bool install(std::unique_ptr<Logger> logger) {
  Logger* expected = nullptr;
  if (!g_installed.compare_exchange_strong(expected, logger.get(), std::memory_order_acq_rel)) {
    return false;
  }
  logger.release();  // lives for the rest of the process
  return true;
}

bool enabled(Level level, std::string_view target) {
  const Logger* logger = g_installed.load(std::memory_order_acquire);
  return logger != nullptr && logger->wants(level, target);
}

void emit(Level level, std::string_view target, std::string_view message,
          std::span<const Field> fields, std::span<const Span> spans) {
  Logger* logger = g_installed.load(std::memory_order_acquire);
  if (logger == nullptr) return;
  logger->log(Event{level, target, message, fields, spans});
}

}  // namespace tivak::base::log
