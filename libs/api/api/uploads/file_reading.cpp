#include "api/api/uploads/file_reading.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "api/api/uploads/blocking.hpp"

namespace tivak::api::upload {
namespace {

std::string os_error(int code) {
  return std::strerror(code);
}

// Closes the descriptor on every path.
class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::expected<void, std::string> regular_file(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::unexpected(os_error(errno));
  if (S_ISDIR(info.st_mode)) return std::unexpected(os_error(EISDIR));
  if (!S_ISREG(info.st_mode)) return std::unexpected(std::string("not a regular file"));
  return {};
}

}  // namespace

std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path,
                                                        std::uint64_t cap) {
  OpenFile file(path);
  if (file.fd() < 0) return std::unexpected(os_error(errno));
  if (auto regular = regular_file(file.fd()); !regular) return std::unexpected(regular.error());
  std::string out;
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(os_error(errno));
    }
    if (got == 0) break;
    // Counted as it is read: the size found before reading may have changed since.
    if (out.size() + static_cast<std::size_t>(got) > cap) {
      return std::unexpected(fmt::format("the file is larger than {} bytes", cap));
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return out;
}

std::expected<std::uint64_t, std::string> regular_file_size(const std::filesystem::path& path) {
  OpenFile file(path);
  if (file.fd() < 0) return std::unexpected(os_error(errno));
  if (auto regular = regular_file(file.fd()); !regular) return std::unexpected(regular.error());
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) return std::unexpected(os_error(errno));
  return static_cast<std::uint64_t>(info.st_size);
}

std::expected<std::string, std::string> read_file_range(const std::filesystem::path& path,
                                                        std::uint64_t start, std::uint64_t end) {
  OpenFile file(path);
  if (file.fd() < 0) return std::unexpected(os_error(errno));
  std::string out(end - start, '\0');
  std::size_t filled = 0;
  while (filled < out.size()) {
    const ssize_t got = ::pread(file.fd(), out.data() + filled, out.size() - filled,
                                static_cast<off_t>(start + filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(os_error(errno));
    }
    if (got == 0) return std::unexpected(std::string("early eof"));
    filled += static_cast<std::size_t>(got);
  }
  return out;
}

boost::asio::awaitable<std::expected<std::string, std::string>> read_whole_file_off_thread(
    std::filesystem::path path, std::uint64_t cap) {
  return run_blocking<std::string>(
      [path = std::move(path), cap] { return read_whole_file(path, cap); });
}

boost::asio::awaitable<std::expected<std::uint64_t, std::string>> file_size_off_thread(
    std::filesystem::path path) {
  return run_blocking<std::uint64_t>([path = std::move(path)] { return regular_file_size(path); });
}

boost::asio::awaitable<std::expected<std::string, std::string>> read_file_range_off_thread(
    std::filesystem::path path, std::uint64_t start, std::uint64_t end) {
  return run_blocking<std::string>(
      [path = std::move(path), start, end] { return read_file_range(path, start, end); });
}

}  // namespace tivak::api::upload
