// Percent-encoding of ids, MIME types, Retry-After values and mail dates.

#include <gtest/gtest.h>

#include <ctime>

#include "api/http/mail_date.hpp"
#include "api/http/mime_type.hpp"
#include "api/http/percent_encoding.hpp"
#include "api/http/retry_after.hpp"
#include "loopback.hpp"

namespace tivak::api::http::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TEST(PercentEncoding, KeepsOnlyTheUnreservedSet) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"abcXYZ019", "abcXYZ019"},
      {"!'()*-._~", "!'()*-._~"},
      {"cats & dogs", "cats%20%26%20dogs"},
      {"../../users/me", "..%2F..%2Fusers%2Fme"},
      {"a/b?c#d%e+f=g", "a%2Fb%3Fc%23d%25e%2Bf%3Dg"},
      {"é", "%C3%A9"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases)
    EXPECT_EQ(encode_component(text), encoded) << text;
}

TEST(PercentEncoding, PathSegmentRefusesDotsAndEmptyIds) {
  EXPECT_EQ(path_segment("abc-123").value(), "abc-123");
  EXPECT_EQ(path_segment("...").value(), "...");
  EXPECT_EQ(path_segment("../x").value(), "..%2Fx");
  for (std::string_view id : {"", ".", ".."}) {
    auto refused = path_segment(id);
    ASSERT_FALSE(refused) << id;
    EXPECT_EQ(refused.error().kind, HttpError::Kind::invalid_request);
  }
  EXPECT_EQ(path_segment("..").error().text(), "the id `..` cannot stand in a path");
  EXPECT_EQ(path_segment("").error().text(), "an empty id cannot stand in a path");
}

using CraftedIds = Loopback;

// libcurl collapses dot segments: an id must not be able to change the path.
TEST_F(CraftedIds, CannotChangeThePath) {
  service->answer("GET", "/api/users/me", Answer::json(200, R"({"secret":true})"));
  for (std::string_view id :
       {"../../users/me", "..%2F..%2Fusers%2Fme", "x/../../users/me", "/users/me"}) {
    auto segment = path_segment(id);
    ASSERT_TRUE(segment);
    auto answer = send(get("/api/channels/" + *segment + "/messages"));
    ASSERT_TRUE(answer) << answer.error().text();
    EXPECT_EQ(answer->status, 404) << id;
  }
  EXPECT_EQ(service->count("GET", "/api/users/me"), 0u);
  EXPECT_EQ(service->requests().at(0).target, "/api/channels/..%2F..%2Fusers%2Fme/messages");
  // An id that is a dot segment itself never reaches a request.
  EXPECT_FALSE(path_segment(".."));
}

TEST(MimeType, ChecksTypeSubtypeAndParameters) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"image/png", ""},
      {"application/vnd.api+json", ""},
      {"text/plain; charset=utf-8", ""},
      {"text/plain;charset=\"utf 8\";q=1", ""},
      {"png", "no slash between the type and the subtype"},
      {"", "the type is empty"},
      {"/png", "no type before the slash"},
      {"image/", "no subtype after the slash"},
      {"image /png", "an invalid character at byte 5"},
      {"image/png; charset", "a parameter without a value"},
      {"image/png; =x", "an invalid character at byte 11"},
      {"image/png; a=\"open", "a quoted value without its closing quote"},
      {"image/png\n", "an invalid character at byte 9"},
  };
  for (const auto& [text, why] : cases) {
    auto checked = check_mime_type(text);
    EXPECT_EQ(checked ? std::string() : checked.error(), why) << text;
  }
}

TEST(MailDate, ReadsTheUsualForms) {
  const sys_seconds expected = sys_days(2015y / October / 21) + 7h + 28min;
  const std::vector<std::pair<std::string, std::optional<sys_seconds>>> cases{
      {"Wed, 21 Oct 2015 07:28:00 GMT", expected},
      {"21 Oct 2015 07:28:00 +0000", expected},
      {"Wed, 21 Oct 2015 09:28 +0200", expected},
      {"wed, 21 oct 15 03:28:00 EDT", expected},
      {"Wed,21 Oct 2015 07:28:00 UT", expected},
      {"Wed, 21 Oct 2015 07:28:00 Z", expected},
      {"Thu, 21 Oct 2015 07:28:00 GMT", std::nullopt},  // wrong weekday
      {"Wed, 31 Feb 2015 07:28:00 GMT", std::nullopt},
      {"Wed, 21 Oct 2015 24:00:00 GMT", std::nullopt},
      {"Wed, 21 Oct 2015 07:28:00", std::nullopt},
      {"Wed, 21 Oct 2015 07:28:00 GMT junk", std::nullopt},
      {"2015-10-21T07:28:00Z", std::nullopt},
      {"Wednesday, 21-Oct-15 07:28:00 GMT", std::nullopt},
  };
  for (const auto& [text, when] : cases)
    EXPECT_EQ(parse_mail_date(text), when) << text;
}

TEST(RetryAfter, ReadsSecondsAndDates) {
  const auto now = sys_days(2015y / October / 21) + 7h + 28min;
  const std::vector<std::pair<std::string, std::optional<double>>> cases{
      {"2", 2000.0},
      {" 2 ", 2000.0},
      {"0", 0.0},
      {"1.5", 1500.0},
      {"+3", 3000.0},
      {"2e1", 20000.0},
      {".5", 500.0},
      {"-1", -1000.0},
      {"31", 31000.0},
      {"Wed, 21 Oct 2015 07:28:10 GMT", 10000.0},
      {"Wed, 21 Oct 2015 07:27:50 GMT", -10000.0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"soon", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
      {"2\x01", std::nullopt},
      {"2\x7f", std::nullopt},
      {"2\xc3\xa9", std::nullopt},
      {"2\t", 2000.0},
      {"+-2", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [text, delay] : cases) {
    auto read = retry_after_delay(text, now);
    ASSERT_EQ(read.has_value(), delay.has_value()) << text;
    if (delay) {
      EXPECT_DOUBLE_EQ(read->count(), *delay) << text;
    }
  }
}

using RetryAfterHeader = Loopback;

TEST_F(RetryAfterHeader, ArrivesInBothForms) {
  const auto in_ten = floor<seconds>(system_clock::now()) + 10s;
  const std::time_t stamp = system_clock::to_time_t(in_ten);
  std::tm parts{};
  gmtime_r(&stamp, &parts);
  char date[64];
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &parts);
  service->answer("GET", "/api/seconds", Answer::retry_after(429, "2"));
  service->answer("GET", "/api/date", Answer::retry_after(503, date));
  auto results = send_all({get("/api/seconds"), get("/api/date")});
  ASSERT_TRUE(results[0] && results[1]);
  EXPECT_EQ(results[0]->status, 429);
  EXPECT_EQ(results[1]->status, 503);
  auto now = system_clock::now();
  EXPECT_DOUBLE_EQ(retry_after_delay(results[0]->header("Retry-After").value(), now)->count(),
                   2000.0);
  auto from_date = retry_after_delay(results[1]->header("retry-after").value(), now);
  ASSERT_TRUE(from_date) << date;
  EXPECT_GT(from_date->count(), 8000.0);
  EXPECT_LE(from_date->count(), 10000.0);
}

}  // namespace
}  // namespace tivak::api::http::testing
