#include "base/app_version.hpp"

#include <atomic>
#include <string>

namespace tivak::base {
namespace {

std::atomic<const std::string*> g_version{nullptr};

}  // namespace

void set_app_version(std::string_view version) {
  auto* text = new std::string(version);
  const std::string* expected = nullptr;
  // The first version stays for the life of the process; a later one is dropped.
  if (!g_version.compare_exchange_strong(expected, text)) delete text;
}

std::string_view app_version() {
  const std::string* text = g_version.load(std::memory_order_acquire);
  return text != nullptr ? std::string_view(*text) : std::string_view("0.0.0");
}

}  // namespace tivak::base
