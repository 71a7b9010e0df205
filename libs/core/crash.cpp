#include "core/crash.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tivak::core::crash {
namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string report_text(std::string_view message, std::optional<std::string_view> location,
                        std::string_view stack) {
  std::string text = "Error: ";
  text.append(message);
  if (location) {
    text.append("\n    at ");
    text.append(*location);
  }
  std::size_t end = stack.size();
  while (end > 0 && is_space(stack[end - 1])) --end;
  const std::string_view kept = stack.substr(0, end);
  bool visible = false;
  for (char c : kept) visible = visible || !is_space(c);
  if (visible) {
    text.append("\n\nStack:\n");
    text.append(kept);
  }
  return text;
}

void write_pending(const std::filesystem::path& folder, std::string_view text) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const auto path = folder / "crash-pending.txt";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, at, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      break;
    }
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  ::close(fd);
}

}  // namespace tivak::core::crash
