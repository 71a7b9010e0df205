#pragma once

// Other people: profiles, presence, friendship changes and blocks, with the two presence word
// types that the line uses.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// The presence word of "presence" events and of the presence maps; knows "offline".
enum class PresenceWord : std::uint8_t { online, away, dnd, mobile, offline };
constexpr auto json_words(PresenceWord) {
  return std::to_array<std::string_view>({"online", "away", "dnd", "mobile", "offline"});
}

// The presence word of people listed in a server, a friend list or a DM. It has no word for
// offline: "offline" (like "invisible") is kept as its text.
enum class RosterPresence : std::uint8_t { online, away, dnd, mobile };
constexpr auto json_words(RosterPresence) {
  return std::to_array<std::string_view>({"online", "away", "dnd", "mobile"});
}

// "person": a public profile as it now stands. Activity texts elsewhere hold JSON inside a
// JSON string; these records never look inside.
struct Person {
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> avatar_color;
  std::optional<std::string> banner;
  std::optional<std::string> banner_color;
  std::optional<std::string> status;
  std::optional<std::uint32_t> flags;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Person>(
        "Person", required("user", &Person::user), optional_defaulted("name", &Person::name),
        optional_defaulted("avatar", &Person::avatar),
        optional_defaulted("avatarColor", &Person::avatar_color),
        optional_defaulted("banner", &Person::banner),
        optional_defaulted("bannerColor", &Person::banner_color),
        optional_defaulted("status", &Person::status), optional_defaulted("flags", &Person::flags));
  }
  friend bool operator==(const Person&, const Person&) = default;
};

// "presence". `activity` has three states: no key (outer empty) leaves the held activity
// alone, null (inner empty) clears it, a text replaces it.
struct Presence {
  Uuid user;
  std::optional<json::Open<PresenceWord>> presence;
  std::optional<std::optional<std::string>> activity;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Presence>("Presence", required("user", &Presence::user),
                            optional_defaulted("presence", &Presence::presence),
                            optional_defaulted("activity", &Presence::activity));
  }
  friend bool operator==(const Presence&, const Presence&) = default;
};

// What happened to a friendship.
enum class FriendWhy : std::uint8_t { request, accepted, added, declined, dropped, removed };
constexpr auto json_words(FriendWhy) {
  return std::to_array<std::string_view>(
      {"request", "accepted", "added", "declined", "dropped", "removed"});
}

// "friend"
struct Friend {
  Uuid user;
  json::Open<FriendWhy> why;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> avatar_color;
  std::optional<std::string> banner;
  std::optional<std::string> banner_color;
  std::optional<std::string> status;
  std::optional<json::Open<RosterPresence>> presence;
  std::optional<std::string> activity;
  std::optional<std::uint64_t> at;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Friend>(
        "Friend", required("user", &Friend::user), required("why", &Friend::why),
        optional_defaulted("name", &Friend::name), optional_defaulted("avatar", &Friend::avatar),
        optional_defaulted("avatarColor", &Friend::avatar_color),
        optional_defaulted("banner", &Friend::banner),
        optional_defaulted("bannerColor", &Friend::banner_color),
        optional_defaulted("status", &Friend::status),
        optional_defaulted("presence", &Friend::presence),
        optional_defaulted("activity", &Friend::activity), optional_defaulted("at", &Friend::at));
  }
  friend bool operator==(const Friend&, const Friend&) = default;
};

// "block": `on` true when the block now stands, false when it was lifted.
struct Block {
  Uuid user;
  bool on = false;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> avatar_color;
  std::optional<std::uint64_t> at;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Block>("Block", required("user", &Block::user), defaulted("on", &Block::on),
                         optional_defaulted("name", &Block::name),
                         optional_defaulted("avatar", &Block::avatar),
                         optional_defaulted("avatarColor", &Block::avatar_color),
                         optional_defaulted("at", &Block::at));
  }
  friend bool operator==(const Block&, const Block&) = default;
};

}  // namespace tivak::core::line
