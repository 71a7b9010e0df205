#include "api/http/retry_after.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "api/http/mail_date.hpp"

namespace tivak::api::http {
namespace {

bool visible_or_blank(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return c == '\t' || (c >= 0x20 && c < 0x7f);
}

std::string_view trim_white(std::string_view text) {
  constexpr std::string_view white = " \t\n\v\f\r";
  auto first = text.find_first_not_of(white);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(white) - first + 1);
}

// A finite decimal number of seconds, the whole text.
std::optional<double> read_seconds(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Milliseconds> retry_after_delay(std::string_view value,
                                              std::chrono::system_clock::time_point now) {
  if (!std::all_of(value.begin(), value.end(), visible_or_blank)) return std::nullopt;
  auto text = trim_white(value);
  if (text.empty()) return std::nullopt;
  if (auto seconds = read_seconds(text)) return Milliseconds(*seconds * 1000.0);
  if (auto date = parse_mail_date(text)) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(*date - now);
  }
  return std::nullopt;
}

}  // namespace tivak::api::http
