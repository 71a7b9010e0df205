#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/auth/auth_response.hpp"
#include "record_reading.hpp"

namespace tivak::api {
namespace {

using testing::by_text;
using testing::by_value;
using testing::json;
using testing::outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;  // "ok" or the failure message
};

const std::string kLimits = R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4})";

TEST(AuthResponseReading, AnswerTable) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"token twice", R"({"token":"a","token":"b"})", "duplicate field `token`"},
      {"array of two texts", R"(["u1","ann"])", "ok"},
      {"array of fourteen", R"(["","",null,null,null,null,null,null,"",false,null,null,null,1])",
       "trailing characters"},
      {"text key null", R"({"userId":null})", "invalid type: null, expected a string"},
      {"guest as number", R"({"isGuest":1})", "invalid type: integer `1`, expected a boolean"},
      {"flags beyond u32", R"({"flags":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"null flags", R"({"flags":null})", "ok"},
      {"account null", R"({"account":null})", "ok"},
      {"account a string", R"({"account":"verified"})", "ok"},
      {"account without limits", R"({"account":{"level":"new"}})", "ok"},
      {"account broken syntax", R"({"account":{"level":})", "expected value"},
      {"a bare string", R"("x")", "invalid type: string \"x\", expected struct AuthResponse"},
      {"text after", "{} {}", "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<AuthResponse>(c.text)), c.expect);
  }

  const auto empty = by_text<AuthResponse>("{}");
  EXPECT_EQ(*empty, AuthResponse{});

  const auto pair = by_text<AuthResponse>(R"(["u1","ann"])");
  EXPECT_EQ(pair->user_id, "u1");
  EXPECT_EQ(pair->username, "ann");
  EXPECT_EQ(pair->token, "");

  // An account that does not read leaves the rest of the answer intact.
  const auto dropped =
      by_text<AuthResponse>(R"({"token":"t","account":{"level":"new"},"isGuest":true})");
  EXPECT_FALSE(dropped->account);
  EXPECT_EQ(dropped->token, "t");
  EXPECT_TRUE(dropped->is_guest);

  const auto full = by_text<AuthResponse>(R"({"userId":"u","token":"t","refreshToken":"r",
      "flags":7,"account":{"level":"verified","email":"a@b.c","limits":)" +
                                          kLimits + R"(,"unlocks":null}})");
  ASSERT_TRUE(full->account);
  EXPECT_EQ(full->account->level, AccountLevel::verified);
  EXPECT_EQ(full->account->email, "a@b.c");
  EXPECT_EQ(full->account->limits.own_servers, 4u);
  EXPECT_FALSE(full->account->unlocks);
  EXPECT_EQ(full->flags, 7u);
}

TEST(AccountReading, ValueTable) {
  const std::vector<Case> cases = {
      {"object", R"({"level":"guest","limits":)" + kLimits + "}", "ok"},
      {"other level kept", R"({"level":"premium","limits":)" + kLimits + "}", "ok"},
      {"level not a string", R"({"level":3,"limits":)" + kLimits + "}",
       "invalid type: integer `3`, expected a string"},
      {"level missing first", R"({"email":null})", "missing field `level`"},
      {"limits missing", R"({"level":"new"})", "missing field `limits`"},
      {"level twice from text", R"({"level":"new","level":"new","limits":)" + kLimits + "}",
       "duplicate field `level`"},
      {"empty array", "[]", "invalid length 0, expected struct Account with 4 elements"},
      {"array without limits", R"(["new","a@b.c"])",
       "invalid length 2, expected struct Account with 4 elements"},
      {"array without email", R"(["new"])",
       "invalid length 2, expected struct Account with 4 elements"},
      {"array of three", R"(["new",null,)" + kLimits + "]", "ok"},
      {"array of five", R"(["new",null,)" + kLimits + ",null,1]",
       "invalid length 5, expected fewer elements in array"},
      {"number", "5", "invalid type: integer `5`, expected struct Account"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto value = base::json::parse(c.text);
    ASSERT_TRUE(value);
    // Text duplicates cannot survive into a parsed value; those rows are about text only.
    if (c.expect.starts_with("duplicate")) {
      EXPECT_EQ(outcome(by_text<Account>(c.text)), c.expect);
      continue;
    }
    EXPECT_EQ(outcome(base::json::from_value<Account>(*value)), c.expect);
  }
  const auto other = by_value<Account>(R"({"level":"premium","limits":)" + kLimits + "}");
  EXPECT_FALSE(other->level.is_known());
  EXPECT_EQ(other->level.text(), "premium");
}

TEST(LevelLimitsReading, ValueTable) {
  const std::vector<Case> cases = {
      {"four counts", kLimits, "ok"},
      {"temp bytes null",
       R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4,"tempBytes":null})", "ok"},
      {"contacts beyond u32",
       R"({"fileBytes":1,"dayBytes":2,"newContacts":4294967296,"ownServers":4})",
       "invalid value: integer `4294967296`, expected u32"},
      {"negative file bytes", R"({"fileBytes":-1,"dayBytes":2,"newContacts":3,"ownServers":4})",
       "invalid value: integer `-1`, expected u64"},
      {"fractional day bytes", R"({"fileBytes":1,"dayBytes":1.5,"newContacts":3,"ownServers":4})",
       "invalid type: floating point `1.5`, expected u64"},
      {"first missing named", R"({"dayBytes":2,"newContacts":3})", "missing field `fileBytes`"},
      {"permission null",
       R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4,"makeWisps":null})",
       "invalid type: null, expected a boolean"},
      {"array of four", "[1,2,3,4]", "ok"},
      {"array of three", "[1,2,3]",
       "invalid length 3, expected struct LevelLimits with 8 elements"},
      {"array of nine", "[1,2,3,4,null,true,true,true,1]",
       "invalid length 9, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_value<LevelLimits>(c.text)), c.expect);
  }
  EXPECT_FALSE(by_value<LevelLimits>(cases[1].text)->temp_bytes);
}

TEST(LevelLimitsWriting, ShortFormLeavesOutWhatIsNotSet) {
  LevelLimits limits{1048576, 10485760, 10, 5, std::nullopt, false, false, false};
  EXPECT_EQ(base::json::dump(limits.to_value()),
            R"({"fileBytes":1048576,"dayBytes":10485760,"newContacts":10,"ownServers":5})");
  limits.temp_bytes = 7;
  limits.make_wisps = true;
  EXPECT_EQ(
      base::json::dump(limits.to_value()),
      R"({"fileBytes":1048576,"dayBytes":10485760,"newContacts":10,"ownServers":5,"tempBytes":7,"makeWisps":true})");
  EXPECT_EQ(base::json::from_value<LevelLimits>(limits.to_value()), limits);
}

TEST(AccountWriting, EmailAndUnlocksOnlyWhenPresent) {
  Account account;
  account.level = base::json::Open<AccountLevel>::from_text("premium");
  account.limits = LevelLimits{1, 2, 3, 4, std::nullopt, true, false, false};
  EXPECT_EQ(
      base::json::dump(base::json::to_value(account)),
      R"({"level":"premium","limits":{"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4,"avatarUpload":true}})");
  account.email = "a@b.c";
  account.unlocks = LevelLimits{5, 6, 7, 8, 9, false, false, false};
  EXPECT_EQ(
      base::json::to_text(account),
      R"({"level":"premium","email":"a@b.c","limits":{"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4,"avatarUpload":true},"unlocks":{"fileBytes":5,"dayBytes":6,"newContacts":7,"ownServers":8,"tempBytes":9}})");
  EXPECT_EQ(base::json::from_value<Account>(base::json::to_value(account)), account);
}

}  // namespace
}  // namespace tivak::api
