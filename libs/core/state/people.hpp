#pragma once

// The people the client knows, one entry per user id in the order first heard, with the
// masked (blocked) people and the stamps of the live presence each person last got.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/state/known_person.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

struct People {
  static constexpr std::size_t kCap = 2000;

  OrderedTextMap<KnownPerson> entries;
  std::string masked_name = "Blocked";  // the nickname a masked person shows
  std::optional<std::string> self_user_id;
  TextHashSet masked_ids;
  StampMap presence_stamps;  // user id -> stamp of the live presence last applied

  std::optional<std::size_t> index_of(std::string_view user_id) const {
    return entries.index_of(user_id);
  }
  const KnownPerson* find(std::string_view user_id) const { return entries.find(user_id); }
  bool is_self(std::string_view user_id) const { return self_user_id && *self_user_id == user_id; }
  bool is_masked(std::string_view user_id) const {
    return !masked_ids.empty() && masked_ids.contains(user_id);
  }

  // Puts the entry under its id: in the held entry's place, else at the end. Answers the
  // position and the entry replaced.
  std::pair<std::size_t, std::optional<KnownPerson>> put(KnownPerson person);

  // Merges a full person record (absent texts clear held ones); true when the entry changed.
  bool apply(KnownPerson record);
  // Stores an entry already merged, then keeps the cap; true when it differs from the held one.
  bool store(KnownPerson person);
  // Sets or clears a held, unmasked person's activity; true when it changed.
  bool set_activity(std::string_view user_id, std::optional<UserActivity> activity);
  // Masks the person: the entry becomes the masked entry, keeping the held presence.
  void block(const std::string& user_id);
  // Unmasks the person: the given entry takes the masked one's place (with the held presence),
  // or without one the entry goes. Nothing happens for a person who was not masked.
  void unblock(const std::string& user_id, std::optional<KnownPerson> person);
  // Keeps at most kCap entries by removing, oldest first, unmasked people who are offline or
  // unknown (with their stamps); others are never removed, so the map may stay above the cap.
  void prune();

  // The presence a record merges to: the own entry keeps its held presence (online when none
  // or unknown); anybody else takes the record's unless it is unknown.
  PresenceCode merged_presence(const KnownPerson& record, const KnownPerson* held) const;
  // The entry a masked person shows.
  KnownPerson masked_entry(const std::string& user_id, PresenceCode presence) const;
  // The activity a merge keeps: the held one for the own entry, else the record's when it has
  // one, else the held one as it is (unknown when nothing is held).
  ThreeState<UserActivity> merged_activity(const KnownPerson& record,
                                           const KnownPerson* held) const;

  friend bool operator==(const People&, const People&) = default;
};

}  // namespace tivak::core
