#include "harness/test_token.hpp"

#include <fmt/format.h>

#include "base/json/writer.hpp"

namespace tivak::harness {

std::string base64url(std::string_view bytes) {
  static constexpr char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::size_t i = 0;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += alphabet[(n >> 6) & 63];
    out += alphabet[n & 63];
  }
  if (bytes.size() - i == 1) {
    std::uint32_t n = byte(i) << 16;
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
  } else if (bytes.size() - i == 2) {
    std::uint32_t n = (byte(i) << 16) | (byte(i + 1) << 8);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += alphabet[(n >> 6) & 63];
  }
  return out;
}

std::string make_test_token(std::string_view user_id, std::uint64_t serial,
                            std::int64_t issued_at) {
  std::string sub;
  base::json::append_escaped(sub, user_id);
  const std::string claims = fmt::format(R"({{"sub":{},"iat":{},"exp":{},"jti":"t{}"}})", sub,
                                         issued_at, issued_at + 3600, serial);
  return base64url(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url(claims) + "." +
         base64url(fmt::format("test-signature-{}", serial));
}

}  // namespace tivak::harness
