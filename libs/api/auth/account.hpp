#pragma once

// The account's level and the limits that come with it, as sign-in and bootstrap answers
// carry them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/lenient.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct LevelLimits {
  std::uint64_t file_bytes = 0;
  std::uint64_t day_bytes = 0;
  std::uint32_t new_contacts = 0;
  std::uint32_t own_servers = 0;
  std::optional<std::uint64_t> temp_bytes;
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

  // The written form: the four counts always, `tempBytes` when present, each permission
  // only when granted (as true). Reading it back gives the same record.
  base::json::Value to_value() const { return base::json::to_value(*this); }
};

enum class AccountLevel : std::uint8_t { guest, fresh, verified };
constexpr auto json_words(AccountLevel) {
  return std::to_array<std::string_view>({"guest", "new", "verified"});
}

struct Account {
  base::json::Open<AccountLevel> level;  // another level word is kept as its own text
  std::optional<std::string> email;
  LevelLimits limits;
  std::optional<LevelLimits> unlocks;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Account>("Account", required("level", &Account::level),
                           optional_defaulted("email", &Account::email).when_set(),
                           required("limits", &Account::limits),
                           optional_defaulted("unlocks", &Account::unlocks).when_set());
  }
  friend bool operator==(const Account&, const Account&) = default;
};

// An `account` member: dropped, not failed, when it does not read.
using LenientAccount = Lenient<Account>;

}  // namespace tivak::api
