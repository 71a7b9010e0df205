#include "base/log/log_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace tivak::base::log {

bool roll_log(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size <= kRollOverBytes) return false;
  std::filesystem::path previous = path;
  previous.replace_extension("prev.log");
  std::filesystem::rename(path, previous, error);
  return !error;
}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<LogFile> open_log_file(const std::filesystem::path& path, std::string_view version,
                                     std::chrono::system_clock::time_point now) {
  roll_log(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  LogFile file(fd);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const std::string header = fmt::format("--- {} tivak {}\n", seconds < 0 ? 0 : seconds, version);
  std::string_view rest = header;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return file;
}

}  // namespace tivak::base::log
