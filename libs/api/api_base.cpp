#include "api/api_base.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>
#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

namespace tivak::api {
namespace {

constexpr std::array<char32_t, 25> kWhiteSpace = {
    0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

bool is_white(char32_t c) {
  return std::find(kWhiteSpace.begin(), kWhiteSpace.end(), c) != kWhiteSpace.end();
}

// Length of the UTF-8 sequence led by `lead`, 0 for a continuation or invalid byte.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

char32_t decode(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  if (s.size() == 1) return lead;
  char32_t c = lead & (0xFF >> (s.size() + 1));
  for (std::size_t i = 1; i < s.size(); ++i)
    c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool is_loopback(boost::urls::url_view url, std::string_view host) {
  switch (url.host_type()) {
    case boost::urls::host_type::ipv4:
      return url.host_ipv4_address().to_bytes()[0] == 127;
    case boost::urls::host_type::ipv6:
      return url.host_ipv6_address().is_loopback();
    case boost::urls::host_type::name:
      return host == "localhost";
    default:
      return false;
  }
}

std::string not_an_address(std::string_view text) {
  return fmt::format(
      "`{}` is not an API address: give http:// or https:// and a host, e.g. "
      "http://127.0.0.1:5231",
      text);
}

}  // namespace

std::string_view trim_unicode_space(std::string_view text) {
  // From the front: whole sequences while they are white space.
  while (!text.empty()) {
    const std::size_t n = sequence_length(static_cast<unsigned char>(text[0]));
    if (n == 0 || n > text.size() || !is_white(decode(text.substr(0, n)))) break;
    text.remove_prefix(n);
  }
  // From the back: find the lead byte of the last sequence.
  while (!text.empty()) {
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
           text.size() - start < 4) {
      --start;
    }
    const std::size_t n = sequence_length(static_cast<unsigned char>(text[start]));
    if (n != text.size() - start || !is_white(decode(text.substr(start)))) break;
    text.remove_suffix(n);
  }
  return text;
}

std::expected<BaseAddress, std::string> parse_base(std::string_view text) {
  const std::string_view trimmed = trim_unicode_space(text);
  auto parsed = boost::urls::parse_uri(trimmed);
  if (!parsed) return std::unexpected(not_an_address(text));
  const boost::urls::url_view url = *parsed;

  BaseAddress base;
  base.scheme = ascii_lower(url.scheme());
  if (base.scheme != "http" && base.scheme != "https") {
    return std::unexpected(not_an_address(text));
  }
  if (!url.has_authority() || url.encoded_host().empty()) {
    return std::unexpected(not_an_address(text));
  }
  base.host = ascii_lower(url.encoded_host());
  if (url.has_port() && !url.port().empty()) {
    unsigned value = 0;
    const auto digits = url.port();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 65535) {
      return std::unexpected(not_an_address(text));
    }
    const unsigned own = base.scheme == "https" ? 443 : 80;
    if (value != own) base.port = static_cast<std::uint16_t>(value);
  }
  base.loopback = is_loopback(url, base.host);
  return base;
}

namespace api_base {

std::expected<std::string, std::string> choose(std::string_view value) {
  const std::string_view trimmed = trim_unicode_space(value);
  if (trimmed == "production") return std::string(kProductionBase);
  if (trimmed == "local") return std::string(kLocalBase);
  if (trimmed == "harness") return std::string(kHarnessBase);
  auto base = parse_base(trimmed);
  if (!base) {
    // The address check names the text as the user wrote it.
    return std::unexpected(
        fmt::format("--api: {}, or production, local or harness", parse_base(value).error()));
  }
  if (base->scheme == "http" && !base->loopback) {
    return std::unexpected(fmt::format(
        "--api: `{}` sends sign-ins unencrypted: plain http:// only reaches this machine "
        "(localhost, 127.0.0.1 or [::1]); give https:// for {}, or production, local or harness",
        value, base->host));
  }
  std::string_view kept = trimmed;
  while (kept.ends_with('/'))
    kept.remove_suffix(1);
  return std::string(kept);
}

}  // namespace api_base
}  // namespace tivak::api
