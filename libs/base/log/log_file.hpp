#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tivak::base::log {

// Files larger than this roll over to one earlier generation.
inline constexpr std::uintmax_t kRollOverBytes = 1'048'576;

// Renames a file larger than a mebibyte to the same path with its extension replaced by
// "prev.log" ("tivak.log" -> "tivak.prev.log"), replacing an earlier one. True when it rolled;
// false when the file is missing, not larger, or the size query or rename failed.
bool roll_log(const std::filesystem::path& path);

// An open log file, appended to, closed when dropped.
class LogFile {
 public:
  explicit LogFile(int fd) : fd_(fd) {}
  LogFile(LogFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  LogFile& operator=(LogFile&& other) noexcept;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  int fd() const { return fd_; }
  // Gives up ownership of the descriptor.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Rolls the file over when it has grown too large, opens it for appending (created owner-only
// when missing, never truncated) and writes the run's header "--- {seconds} tivak {version}".
// A failed header write is ignored; an open that fails gives no file.
std::optional<LogFile> open_log_file(const std::filesystem::path& path, std::string_view version,
                                     std::chrono::system_clock::time_point now);

}  // namespace tivak::base::log
