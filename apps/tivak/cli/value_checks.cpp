#include "tivak/cli/value_checks.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace tivak::app::cli {
namespace {

bool ends_with_wav(std::string_view value) {
  if (value.size() < 4) return false;
  const std::string_view tail = value.substr(value.size() - 4);
  const char* wav = ".wav";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != wav[i]) return false;
  }
  return true;
}

// A decimal number with an optional sign, the whole text.
template <class F>
std::optional<F> decimal(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  F number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The frequency after "tone:", in Hz.
bool tone_reads(std::string_view rest) {
  const auto hz = decimal<float>(rest);
  return hz && *hz > 0.0f && *hz < 24000.0f;
}

bool device_spec_reads(std::string_view value) {
  if (value == "null" || value == "default" || value == "silence") return true;
  if (const auto colon = value.find(':'); colon != std::string_view::npos) {
    const std::string_view kind = value.substr(0, colon);
    const std::string_view rest = value.substr(colon + 1);
    if (kind == "tone") return tone_reads(rest);
    if ((kind == "file" || kind == "loop" || kind == "device") && !rest.empty()) return true;
  }
  return ends_with_wav(value);
}

}  // namespace

std::expected<void, std::string> parse_link(std::string_view value) {
  if (value.starts_with("tivak://")) return {};
  return std::unexpected(std::string("not a tivak:// link"));
}

std::expected<void, std::string> check_device_spec(std::string_view value) {
  if (device_spec_reads(value)) return {};
  return std::unexpected(fmt::format("bad device spec {}", value));
}

std::expected<double, std::string> parse_number(std::string_view value) {
  if (auto number = decimal<double>(value)) return *number;
  return std::unexpected(std::string("invalid float literal"));
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    char32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= text.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      code = (code << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no Unicode.
    if ((n == 1 && code < 0x80) || (n == 2 && code < 0x800) || (n == 3 && code < 0x10000) ||
        (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace tivak::app::cli
