#include <gtest/gtest.h>

#include "core/line/records/account.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

const std::string kLimits = R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4})";

TEST(AccountRecords, LimitsTable) {
  check_cases<LevelLimits>({
      {"the four required", kLimits, "ok"},
      {"no ownServers", R"({"fileBytes":1,"dayBytes":2,"newContacts":3})",
       "missing field `ownServers`"},
      {"no fileBytes and no ownServers", R"({"dayBytes":2,"newContacts":3})",
       "missing field `fileBytes`"},
      {"array of four", "[1048576, 10485760, 10, 5]", "ok"},
      {"array of three", "[1048576, 10485760, 10]", length_failure(3, "LevelLimits", 8)},
      {"array with a null size and a flag", "[1, 2, 3, 4, null, true]", "ok"},
      {"newContacts at the top",
       R"({"fileBytes":1,"dayBytes":2,"newContacts":4294967295,"ownServers":4})", "ok"},
      {"newContacts above",
       R"({"fileBytes":1,"dayBytes":2,"newContacts":4294967296,"ownServers":4})",
       "invalid value: integer `4294967296`, expected u32"},
      {"fileBytes negative", R"({"fileBytes":-1,"dayBytes":2,"newContacts":3,"ownServers":4})",
       "invalid value: integer `-1`, expected u64"},
      {"dayBytes fraction", R"({"fileBytes":1,"dayBytes":1.5,"newContacts":3,"ownServers":4})",
       "invalid type: floating point `1.5`, expected u64"},
      {"avatarUpload null",
       R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4,"avatarUpload":null})",
       "invalid type: null, expected a boolean"},
      {"an extra key", R"({"level":9,"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4})",
       "ok"},
  });
  const auto limits = read_both<LevelLimits>("[1, 2, 3, 4, null, true]");
  EXPECT_FALSE(limits.temp_bytes);
  EXPECT_TRUE(limits.avatar_upload);
  EXPECT_FALSE(limits.banner_upload || limits.make_wisps);
}

TEST(AccountRecords, AccountAndConfigTable) {
  check_cases<Account>({
      {"without email and unlocks", R"({"level":"guest","limits":)" + kLimits + "}", "ok"},
      {"level with a capital", R"({"level":"Verified","limits":)" + kLimits + "}", "ok"},
      {"level null", R"({"level":null,"limits":)" + kLimits + "}",
       "invalid type: null, expected a string"},
      {"unlocks null", R"({"level":"new","limits":)" + kLimits + R"(,"unlocks":null})", "ok"},
      {"unlocks empty", R"({"level":"new","limits":)" + kLimits + R"(,"unlocks":{}})",
       "missing field `fileBytes`"},
      {"limits null", R"({"level":"new","limits":null})",
       "invalid type: null, expected struct LevelLimits"},
      {"no limits", R"({"level":"new"})", "missing field `limits`"},
      {"no level", "{\"limits\":" + kLimits + "}", "missing field `level`"},
      {"array of one", R"(["new"])", length_failure(2, "Account", 4)},
      {"empty array", "[]", length_failure(0, "Account", 4)},
      {"array of three", R"(["new",null,)" + kLimits + "]", "ok"},
  });
  check_cases<Config>({
      {"array of two", R"(["o","{}"])", "ok"},
      {"empty origin", R"({"origin":"","config":"x"})", "ok"},
      {"config an object", R"({"origin":"o","config":{}})", "invalid type: map, expected a string"},
      {"array of one", R"(["o"])", length_failure(1, "Config", 2)},
      {"no origin, no config", "{}", "missing field `origin`"},
  });
  EXPECT_EQ(read_both<Account>(R"({"level":"Verified","limits":)" + kLimits + "}").level.text(),
            "Verified");
  EXPECT_EQ(read_both<Account>(R"({"level":"new","limits":)" + kLimits + "}").level,
            AccountLevel::unverified);
  EXPECT_EQ(read_both<Config>(R"(["o","{}"])").origin, "o");
}

TEST(AccountRecords, WrittenFormLeavesOutWhatIsAbsentOrFalse) {
  LevelLimits limits;
  limits.file_bytes = 1;
  limits.day_bytes = 2;
  limits.new_contacts = 3;
  limits.own_servers = 4;
  const LevelLimits plain = limits;
  EXPECT_EQ(json::to_text(limits), kLimits);
  limits.temp_bytes = 9;
  limits.make_wisps = true;
  EXPECT_EQ(
      json::to_text(limits),
      R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4,"tempBytes":9,"makeWisps":true})");

  Account account;
  account.level = json::Open<AccountLevel>::from_text("staff");
  account.limits = plain;
  EXPECT_EQ(json::to_text(account), R"({"level":"staff","limits":)" + kLimits + "}");
  account.email = "a@b.c";
  account.unlocks = limits;
  const std::string written = json::to_text(account);
  EXPECT_EQ(
      written,
      R"({"level":"staff","email":"a@b.c","limits":)" + kLimits +
          R"(,"unlocks":{"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4,"tempBytes":9,"makeWisps":true}})");
  EXPECT_EQ(read_both<Account>(written), account);
  EXPECT_EQ(json::dump(json::to_value(account)), written);
}

}  // namespace
}  // namespace tivak::core::line::testing
