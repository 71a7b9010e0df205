#include "core/wisps/avatar_url.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace tivak::core::media {
namespace {

bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_ascii_alnum(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The characters an address may hold as it is: unreserved, reserved and percent escapes.
// Anything else (white space, quotes, angle brackets, backslashes, control and non-ASCII
// bytes) would have to be escaped first, and an address that needs that was not meant for us.
bool is_address_char(char c) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=%";
  return is_ascii_alnum(c) || kMarks.find(c) != std::string_view::npos;
}

bool equals_ascii_lower(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

struct Address {
  std::string_view scheme;     // as written
  std::string_view authority;  // between "//" and the path
};

// Splits "scheme://authority/..."; none when the text is no such address or holds a
// character an address may not hold.
std::optional<Address> split_address(std::string_view text) {
  if (!std::all_of(text.begin(), text.end(), is_address_char)) return std::nullopt;
  const auto marker = text.find("://");
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  const std::string_view rest = text.substr(marker + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty()) return std::nullopt;
  return Address{text.substr(0, marker), authority};
}

bool is_loopback_host(std::string_view host) {
  if (equals_ascii_lower(host, "localhost") || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') {
      ++dots;
    } else if (!is_ascii_digit(c)) {
      return false;
    }
  }
  return dots == 3;
}

bool is_loopback_http(const Address& address) {
  if (!equals_ascii_lower(address.scheme, "http")) return false;
  // A user part would make "http://127.0.0.1@elsewhere" look local.
  if (address.authority.find('@') != std::string_view::npos) return false;
  std::string_view host = address.authority;
  if (host.starts_with('[')) {
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return is_loopback_host(host);
}

// Whether an address may be fetched, given the media address in force.
bool allowed(const Address& address, const std::optional<Address>& base) {
  if (equals_ascii_lower(address.scheme, "https")) return true;
  return is_loopback_http(address) && base && is_loopback_http(*base);
}

bool is_picture_name(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return is_ascii_alnum(c) || c == '-' || c == '_' || c == '.'; });
}

bool is_id_text(std::string_view id) {
  return !id.empty() &&
         std::all_of(id.begin(), id.end(), [](char c) { return is_ascii_alnum(c) || c == '-'; });
}

}  // namespace

std::optional<std::string> avatar_url(std::string_view owner_id,
                                      std::optional<std::string_view> reference,
                                      std::optional<std::string_view> media_base) {
  if (!reference || reference->empty()) return std::nullopt;
  std::optional<Address> base;
  if (media_base) base = split_address(*media_base);

  if (reference->find("://") != std::string_view::npos) {
    const auto address = split_address(*reference);
    if (!address || !allowed(*address, base)) return std::nullopt;
    return std::string(*reference);
  }
  if (!base || !allowed(*base, base)) return std::nullopt;

  const bool stamp = std::all_of(reference->begin(), reference->end(), is_ascii_digit);
  if (!stamp) {
    if (!is_picture_name(*reference)) return std::nullopt;
    return fmt::format("{}/default-avatars/{}.png", *media_base, *reference);
  }
  if (!is_id_text(owner_id)) return std::nullopt;
  return fmt::format("{}/{}?v={}", *media_base, owner_id, *reference);
}

}  // namespace tivak::core::media
