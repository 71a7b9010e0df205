#include <gtest/gtest.h>

#include <string>

#include "api/api_base.hpp"

namespace tivak::api {
namespace {

std::string not_an_address(const std::string& text) {
  return "--api: `" + text +
         "` is not an API address: give http:// or https:// and a host, e.g. "
         "http://127.0.0.1:5231, or production, local or harness";
}

struct Case {
  std::string value;
  std::string base;   // when chosen
  std::string error;  // when refused
};

TEST(ApiBase, Choose) {
  const Case cases[] = {
      {"production", std::string(kProductionBase), ""},
      {"local", "http://localhost:5231", ""},
      {" local ", "http://localhost:5231", ""},
      {"\t\u00a0harness\u3000\n", "http://localhost:5339", ""},
      {"Local", "", not_an_address("Local")},
      {"LOCAL", "", not_an_address("LOCAL")},
      {"http://127.0.0.1:5231///", "http://127.0.0.1:5231", ""},
      {"http://localhost:5231/", "http://localhost:5231", ""},
      {"http://[::1]:8080", "http://[::1]:8080", ""},
      {"http://127.9.9.9", "http://127.9.9.9", ""},
      {"https://chat.example.com/api-root/", "https://chat.example.com/api-root", ""},
      {"https://chat.example.com:8443", "https://chat.example.com:8443", ""},
      {"HTTPS://Chat.Example.com", "HTTPS://Chat.Example.com", ""},
      {"", "", not_an_address("")},
      {"   ", "", not_an_address("   ")},
      {"ftp://chat.example.com", "", not_an_address("ftp://chat.example.com")},
      {"http://", "", not_an_address("http://")},
      {"http:chat", "", not_an_address("http:chat")},
      {"https://chat.example.com:99999", "", not_an_address("https://chat.example.com:99999")},
      {"chat.example.com", "", not_an_address("chat.example.com")},
      {"https://a b", "", not_an_address("https://a b")},
      // Plain http would carry tokens and passwords in the clear beyond this machine.
      {"http://chat.example.com", "",
       "--api: `http://chat.example.com` sends sign-ins unencrypted: plain http:// only reaches "
       "this machine (localhost, 127.0.0.1 or [::1]); give https:// for chat.example.com, or "
       "production, local or harness"},
      {"http://10.0.0.1:5231", "", "x"},
      {"http://localhost.example.com", "", "x"},
  };
  for (const auto& c : cases) {
    const auto chosen = api_base::choose(c.value);
    if (c.error.empty()) {
      ASSERT_TRUE(chosen.has_value()) << c.value << ": " << chosen.error();
      EXPECT_EQ(*chosen, c.base) << c.value;
    } else {
      ASSERT_FALSE(chosen.has_value()) << c.value;
      if (c.error != "x") {
        EXPECT_EQ(chosen.error(), c.error) << c.value;
      }
      EXPECT_TRUE(chosen.error().starts_with("--api: ")) << c.value;
      EXPECT_TRUE(chosen.error().ends_with(", or production, local or harness")) << c.value;
    }
  }
}

TEST(ApiBase, ProductionIsHttps) {
  const auto base = parse_base(kProductionBase);
  ASSERT_TRUE(base.has_value());
  EXPECT_EQ(base->scheme, "https");
}

TEST(ApiBase, ParsedParts) {
  auto base = parse_base(" http://LocalHost:5231/x ");
  ASSERT_TRUE(base.has_value());
  EXPECT_EQ(base->scheme, "http");
  EXPECT_EQ(base->host, "localhost");
  EXPECT_EQ(base->port, 5231);
  EXPECT_TRUE(base->loopback);

  base = parse_base("https://chat.example.com:443");
  ASSERT_TRUE(base.has_value());
  EXPECT_FALSE(base->port.has_value());  // the scheme's own port
  EXPECT_FALSE(base->loopback);

  base = parse_base("http://[::1]/");
  ASSERT_TRUE(base.has_value());
  EXPECT_EQ(base->host, "[::1]");
  EXPECT_TRUE(base->loopback);
}

TEST(ApiBase, TrimUnicodeSpace) {
  EXPECT_EQ(trim_unicode_space("\u2028 a b \u00a0"), "a b");
  EXPECT_EQ(trim_unicode_space("\u00e9"), "\u00e9");
  EXPECT_EQ(trim_unicode_space("\xff "), "\xff");
  EXPECT_EQ(trim_unicode_space(" \x85"), "\x85");  // a lone continuation byte is no space
  EXPECT_EQ(trim_unicode_space(""), "");
}

}  // namespace
}  // namespace tivak::api
