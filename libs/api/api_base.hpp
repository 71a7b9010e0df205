#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace tivak::api {

// The production service's base address. Until the service has a real one, builds point at a
// reserved name that never resolves.
#ifndef TIVAK_PRODUCTION_API
#define TIVAK_PRODUCTION_API "https://api.tivak.invalid"
#endif
inline constexpr std::string_view kProductionBase = TIVAK_PRODUCTION_API;
inline constexpr std::string_view kLocalBase = "http://localhost:5231";
inline constexpr std::string_view kHarnessBase = "http://localhost:5339";

// A service base address that passed the address check.
struct BaseAddress {
  std::string scheme;                 // "http" or "https", lower case
  std::string host;                   // lower case; IPv6 in brackets
  std::optional<std::uint16_t> port;  // absent when not given or the scheme's own
  bool loopback = false;              // the host is this machine
};

// Checks an API base text: trimmed of white space, it must be an http or https address with a
// host. The failure names the text as it was handed over.
std::expected<BaseAddress, std::string> parse_base(std::string_view text);

namespace api_base {

// The base address for an --api value: "production", "local", "harness" (exact words after
// trimming) or an http/https address, given back as written without its trailing slashes.
// Plain http only reaches this machine: tokens and passwords travel on it.
std::expected<std::string, std::string> choose(std::string_view value);

}  // namespace api_base

// Removes Unicode white space at both ends of UTF-8 text.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace tivak::api
