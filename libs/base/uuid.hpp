#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tivak::base {

// A 128-bit identifier. Reads the four usual text forms; writes the hyphenated lower-case one.
class Uuid {
 public:
  constexpr Uuid() = default;
  explicit constexpr Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

  // Accepts 32 hex digits, the 36-character hyphenated form, that form in braces,
  // or behind "urn:uuid:" (any letter case). On failure, describes the fault.
  static std::expected<Uuid, std::string> parse(std::string_view text);

  // A fresh version 4 UUID from the system's random source; none when the source fails.
  static std::optional<Uuid> random_v4();

  std::string to_string() const;  // 8-4-4-4-12, lower case
  void append_to(std::string& out) const;

  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  bool is_nil() const;

  friend constexpr auto operator<=>(const Uuid&, const Uuid&) = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace tivak::base

template <>
struct std::hash<tivak::base::Uuid> {
  std::size_t operator()(const tivak::base::Uuid& id) const noexcept;
};
