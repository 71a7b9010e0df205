#include "base/saved_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace tivak::base {
namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
  return fmt::format("{} {}: {}", what, path.string(), std::strerror(error));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

std::expected<void, std::string> save_file(const std::filesystem::path& path,
                                           std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";

  Fd file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (file.get() < 0) return std::unexpected(failure("cannot create", temporary, errno));

  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(file.get(), at, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::unlink(temporary.c_str());
      return std::unexpected(failure("cannot write", temporary, error));
    }
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(file.get()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return std::unexpected(failure("cannot flush", temporary, error));
  }
  if (::close(file.release()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return std::unexpected(failure("cannot close", temporary, error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return std::unexpected(failure("cannot replace", path, error));
  }
  // Make the rename itself durable.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

}  // namespace tivak::base
