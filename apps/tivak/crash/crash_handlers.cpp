#include "tivak/crash/crash_handlers.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fmt/format.h>

#include "base/fatal.hpp"

namespace tivak::app::crash {
namespace {

// The crash cell: set once at start, read by the handlers. Fixed buffers, so that a handler
// never allocates.
constexpr std::size_t kPathMax = 4096;
struct CrashCell {
  std::array<char, kPathMax> folder{};
  std::array<char, kPathMax> file{};
  std::array<char, 64> version{};
};
CrashCell g_cell;
std::atomic<bool> g_installed{false};
// Set by the first handler that writes a block: a fatal path that ends in abort() is recorded
// once, not again by the signal handler.
std::atomic<bool> g_recorded{false};

constexpr std::array<int, 6> kSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
constexpr std::size_t kAltStackBytes = 64 * 1024;

// ---- signal-safe text ----------------------------------------------------------------------

class FixedText {
 public:
  void append(const char* text) {
    while (*text != '\0' && size_ < buffer_.size())
      buffer_[size_++] = *text++;
  }
  void append(std::string_view text) {
    for (char c : text) {
      if (size_ == buffer_.size()) return;
      buffer_[size_++] = c;
    }
  }
  void decimal(unsigned long long value) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n > 0 && size_ < buffer_.size())
      buffer_[size_++] = digits[--n];
  }
  void hex(std::uintptr_t value) {
    append("0x");
    char digits[20];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[value & 0xF];
      value >>= 4;
    } while (value != 0);
    while (n > 0 && size_ < buffer_.size())
      buffer_[size_++] = digits[--n];
  }
  const char* data() const { return buffer_.data(); }
  std::size_t size() const { return size_; }

 private:
  std::array<char, 1024> buffer_{};
  std::size_t size_ = 0;
};

long long now_seconds() {
  struct timespec ts {};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0 || ts.tv_sec < 0) return 0;
  return ts.tv_sec;
}

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Makes the data folder and its parents, one component after another.
void make_folder() {
  char path[kPathMax];
  std::size_t length = 0;
  while (length < kPathMax - 1 && g_cell.folder[length] != '\0') {
    path[length] = g_cell.folder[length];
    ++length;
  }
  path[length] = '\0';
  for (std::size_t i = 1; i <= length; ++i) {
    if (i == length || path[i] == '/') {
      const char kept = path[i];
      path[i] = '\0';
      ::mkdir(path, 0700);
      path[i] = kept;
    }
  }
}

// Appends a block and the current stack to crash.log.
void append_block(const char* text, std::size_t size, bool with_stack) {
  make_folder();
  const int fd = ::open(g_cell.file.data(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  write_all(fd, text, size);
  if (with_stack) {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
  }
  ::close(fd);
}

const char* signal_name(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV: invalid memory access";
    case SIGBUS:
      return "SIGBUS: bad memory access";
    case SIGFPE:
      return "SIGFPE: arithmetic fault";
    case SIGILL:
      return "SIGILL: illegal instruction";
    case SIGABRT:
      return "SIGABRT: aborted";
    case SIGTRAP:
      return "SIGTRAP: trap";
    default:
      return "fatal signal";
  }
}

std::uintptr_t faulting_pc(void* context) {
#if defined(__x86_64__)
  return static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
  (void)context;
  return 0;
#endif
}

void on_signal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  if (!g_recorded.exchange(true)) {
    FixedText block;
    block.append("--- ");
    block.decimal(static_cast<unsigned long long>(now_seconds()));
    block.append(" tivak ");
    block.append(g_cell.version.data());
    block.append("\nfaulted at ");
    block.hex(faulting_pc(context));
    block.append(":\n");
    block.append(signal_name(sig));
    if (sig == SIGSEGV || sig == SIGBUS) {
      block.append(" at ");
      block.hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    }
    block.append("\n");
    append_block(block.data(), block.size(), true);
  }
  errno = saved_errno;
  // The handler was reset on entry: the signal now ends the process as it would have.
  ::raise(sig);
}

void record_panic(std::string_view location, std::string_view message) {
  if (g_recorded.exchange(true)) return;
  const std::string block =
      panic_block(now_seconds(), g_cell.version.data(), location, message, "");
  append_block(block.data(), block.size(), true);
}

void on_fatal(std::string_view message) {
  record_panic("<unknown>", message);
}

[[noreturn]] void on_terminate() {
  std::string message = "terminate called without an active exception";
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      message = fmt::format("uncaught exception: {}", e.what());
    } catch (...) {
      message = "uncaught exception of an unknown type";
    }
  }
  record_panic("<unknown>", message);
  std::abort();
}

bool copy_into(std::array<char, kPathMax>& cell, std::string_view text) {
  if (text.size() >= cell.size()) return false;
  std::memcpy(cell.data(), text.data(), text.size());
  cell[text.size()] = '\0';
  return true;
}

}  // namespace

std::string panic_block(long long seconds, std::string_view version, std::string_view location,
                        std::string_view message, std::string_view stack) {
  return fmt::format("--- {} tivak {}\npanicked at {}:\n{}\n{}", seconds, version, location,
                     message, stack);
}

bool install(const std::filesystem::path& data_dir, std::string_view version) {
  if (g_installed.exchange(true)) return false;
  if (!copy_into(g_cell.folder, data_dir.native()) ||
      !copy_into(g_cell.file, (data_dir / "crash.log").native()) ||
      version.size() >= g_cell.version.size()) {
    return false;
  }
  std::memcpy(g_cell.version.data(), version.data(), version.size());

  // The first backtrace loads its unwinder; do it now, not inside a handler.
  void* frame[1];
  ::backtrace(frame, 1);

  // A stack of its own, so that a stack overflow can still be recorded.
  static std::array<char, kAltStackBytes> alt_stack;
  stack_t stack{};
  stack.ss_sp = alt_stack.data();
  stack.ss_size = alt_stack.size();
  ::sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = on_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int sig : kSignals)
    ::sigaction(sig, &action, nullptr);

  std::set_terminate(on_terminate);
  base::set_fatal_hook(on_fatal);
  return true;
}

}  // namespace tivak::app::crash
