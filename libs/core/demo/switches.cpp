#include "core/demo/switches.hpp"

#include <cstdlib>
#include <limits>

#include "base/log/logger.hpp"

namespace tivak::core::demo {
namespace {

std::optional<std::string_view> read_env(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string_view(value);
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates.
bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      extra = 1;
      code = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
      code = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (code < least[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::uint64_t parse_count(std::optional<std::string_view> value) {
  if (!value) return 0;
  std::string_view digits = *value;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return 0;
  std::uint64_t count = 0;
  constexpr auto most = std::numeric_limits<std::uint64_t>::max();
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (count > (most - digit) / 10) return 0;
    count = count * 10 + digit;
  }
  return count;
}

std::uint64_t count_cap(std::string_view name) {
  if (name == kServersSwitch) return 1'000;
  if (name == kChannelsSwitch) return 10'000;
  if (name == kEmojiSwitch) return 10'000;
  if (name == kMembersSwitch) return 200'000;
  if (name == kStressSwitch) return 500'000;
  return 10'000;
}

namespace seed {

std::uint64_t count_switch(std::string_view name) {
  const std::uint64_t asked = parse_count(read_env(name));
  const std::uint64_t cap = count_cap(name);
  if (asked <= cap) return asked;
  base::log::warn("tivak_core::demo", "{} asks for {}; the demo makes {}", name, asked, cap);
  return cap;
}

}  // namespace seed

std::optional<std::string> text_switch(std::string_view name) {
  const auto value = read_env(name);
  if (!value || value->empty() || !valid_utf8(*value)) return std::nullopt;
  return std::string(*value);
}

}  // namespace tivak::core::demo
