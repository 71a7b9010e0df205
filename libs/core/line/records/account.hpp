#pragma once

// The signed-in user's own account: its level with the limits that come with it, and the
// client configuration that the user's clients share. `Account` also stands in the sign-in
// and bootstrap answers and is written back (state snapshot, demo bootstrap).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;

// What an account may do at a level. Written with the optional size and the flags only when
// present or true, which reads back to the same record.
struct LevelLimits {
  std::uint64_t file_bytes = 0;
  std::uint64_t day_bytes = 0;
  std::uint32_t new_contacts = 0;
  std::uint32_t own_servers = 0;
  std::optional<std::uint64_t> temp_bytes;  // named in place of file_bytes when present
  bool avatar_upload = false;
  bool banner_upload = false;
  bool make_wisps = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<LevelLimits>("LevelLimits", required("fileBytes", &LevelLimits::file_bytes),
                               required("dayBytes", &LevelLimits::day_bytes),
                               required("newContacts", &LevelLimits::new_contacts),
                               required("ownServers", &LevelLimits::own_servers),
                               optional_defaulted("tempBytes", &LevelLimits::temp_bytes).when_set(),
                               defaulted("avatarUpload", &LevelLimits::avatar_upload).when_set(),
                               defaulted("bannerUpload", &LevelLimits::banner_upload).when_set(),
                               defaulted("makeWisps", &LevelLimits::make_wisps).when_set());
  }
  friend bool operator==(const LevelLimits&, const LevelLimits&) = default;
};

// "new" is a full account whose e-mail address is not verified yet.
enum class AccountLevel : std::uint8_t { guest, unverified, verified };
constexpr auto json_words(AccountLevel) {
  return std::to_array<std::string_view>({"guest", "new", "verified"});
}

// "account". An absent e-mail or unlocks leaves its key out when written, never null.
struct Account {
  json::Open<AccountLevel> level;
  std::optional<std::string> email;
  LevelLimits limits;
  std::optional<LevelLimits> unlocks;  // the limits one level up

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Account>("Account", required("level", &Account::level),
                           optional_defaulted("email", &Account::email).when_set(),
                           required("limits", &Account::limits),
                           optional_defaulted("unlocks", &Account::unlocks).when_set());
  }
  friend bool operator==(const Account&, const Account&) = default;
};

// "config": another client of the user stored its configuration; `config` is JSON inside a
// JSON string, read later by the configuration reader.
struct Config {
  std::string origin;
  std::string config;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Config>("Config", required("origin", &Config::origin),
                          required("config", &Config::config));
  }
  friend bool operator==(const Config&, const Config&) = default;
};

}  // namespace tivak::core::line
