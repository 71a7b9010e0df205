#include "base/uuid.hpp"

#include <bit>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace tivak::base {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string bad_character(char c, std::size_t index) {
  if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
    return fmt::format("invalid character: expected [0-9a-fA-F-], found byte {:#04x} at {}",
                       static_cast<unsigned char>(c), index + 1);
  }
  return fmt::format("invalid character: expected [0-9a-fA-F-], found `{}` at {}", c, index + 1);
}

std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
std::uint64_t load4(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Eight hex digits loaded little-endian (the first digit in the low byte) to the four bytes
// they spell, all digits at once; false when a byte is no hex digit.
bool decode_hex8(std::uint64_t x, std::uint32_t& out) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = kOnes * 0x80;
  if ((x & kHigh) != 0) return false;
  // With every high bit clear, adding per byte never carries into the next byte.
  const auto in_range = [](std::uint64_t v, std::uint64_t low, std::uint64_t high) {
    return (v + kOnes * (0x80 - low)) & ~(v + kOnes * (0x7F - high)) & kHigh;
  };
  const std::uint64_t digits = in_range(x, '0', '9');
  const std::uint64_t letters = in_range(x | (kOnes * 0x20), 'a', 'f');
  if ((digits | letters) != kHigh) return false;
  std::uint64_t v = (x & (kOnes * 0x0F)) + (letters >> 7) * 9;  // each byte its digit's value
  v = ((v << 4) | (v >> 8)) & 0x00FF00FF00FF00FFULL;            // pairs into the even bytes
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFULL;
  v = (v | (v >> 16)) & 0xFFFFFFFFULL;
  out = static_cast<std::uint32_t>(v);
  return true;
}

// The common case without a fault, decoded eight digits at a time; any fault is left to the
// careful reading below, which words it.
bool decode_well_formed(std::string_view digits, bool hyphenated,
                        std::array<std::uint8_t, 16>& bytes) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const char* p = digits.data();
  std::array<std::uint64_t, 4> chunks;
  if (hyphenated) {
    if (p[8] != '-' || p[13] != '-' || p[18] != '-' || p[23] != '-') return false;
    chunks = {load8(p), load4(p + 9) | (load4(p + 14) << 32), load4(p + 19) | (load4(p + 24) << 32),
              load8(p + 28)};
  } else {
    chunks = {load8(p), load8(p + 8), load8(p + 16), load8(p + 24)};
  }
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    std::uint32_t word;
    if (!decode_hex8(chunks[k], word)) return false;
    std::memcpy(bytes.data() + 4 * k, &word, 4);
  }
  return true;
}

// Reads 32 hex digits, with hyphens at the canonical places when `hyphenated`.
// `offset` is where `digits` starts in the original text, for messages.
std::expected<Uuid, std::string> read_digits(std::string_view digits, bool hyphenated,
                                             std::size_t offset) {
  std::array<std::uint8_t, 16> bytes{};
  if (decode_well_formed(digits, hyphenated, bytes)) return Uuid(bytes);
  bytes = {};
  std::size_t nibble = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
      if (c != '-') {
        return std::unexpected(fmt::format(
            "invalid group: expected a hyphen at {}, found `{}`", offset + i + 1, c));
      }
      continue;
    }
    const int v = hex_value(c);
    if (v < 0) return std::unexpected(bad_character(c, offset + i));
    bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (v << (nibble % 2 ? 0 : 4)));
    ++nibble;
  }
  return Uuid(bytes);
}

bool starts_with_urn(std::string_view text) {
  constexpr std::string_view prefix = "urn:uuid:";
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::expected<Uuid, std::string> Uuid::parse(std::string_view text) {
  switch (text.size()) {
    case 32:
      return read_digits(text, false, 0);
    case 36:
      return read_digits(text, true, 0);
    case 38:
      if (text.front() != '{' || text.back() != '}') {
        return std::unexpected(std::string("invalid braces: expected `{` first and `}` last"));
      }
      return read_digits(text.substr(1, 36), true, 1);
    case 45:
      if (!starts_with_urn(text)) {
        return std::unexpected(std::string("invalid prefix: expected `urn:uuid:`"));
      }
      return read_digits(text.substr(9), true, 9);
    default:
      return std::unexpected(fmt::format(
          "invalid length: expected 32, 36, 38 or 45 characters, found {}", text.size()));
  }
}

void Uuid::append_to(std::string& out) const {
  static constexpr char digits[] = "0123456789abcdef";
  char buffer[36];
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) buffer[at++] = '-';
    buffer[at++] = digits[bytes_[i] >> 4];
    buffer[at++] = digits[bytes_[i] & 0xf];
  }
  out.append(buffer, sizeof buffer);
}

std::string Uuid::to_string() const {
  std::string out;
  out.reserve(36);
  append_to(out);
  return out;
}

std::optional<Uuid> Uuid::random_v4() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  return Uuid(bytes);
}

bool Uuid::is_nil() const { return *this == Uuid(); }

}  // namespace tivak::base

std::size_t std::hash<tivak::base::Uuid>::operator()(const tivak::base::Uuid& id) const noexcept {
  std::uint64_t a, b;
  std::memcpy(&a, id.bytes().data(), 8);
  std::memcpy(&b, id.bytes().data() + 8, 8);
  return static_cast<std::size_t>(a ^ (b * 0x9e3779b97f4a7c15ULL));
}
