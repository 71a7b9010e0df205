#pragma once

// Presence and catch-up in bulk: the digest of one server and the presence snapshot of its
// members, both keying people by user id.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/people.hpp"
#include "core/line/records/preview.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// User maps keep users in the order of their first key; a user named again (in any UUID text
// form) keeps that place and takes the later value.
using PresenceMap = json::OrderedMap<Uuid, json::Open<PresenceWord>>;
// Null is a user with no activity, unlike a user missing from the map.
using ActivityMap = json::OrderedMap<Uuid, std::optional<std::string>>;

// A user and the number of new messages that user wrote in the channel.
using AuthorCount = std::pair<Uuid, std::uint32_t>;

// One channel of a digest.
struct DigestEntry {
  Uuid channel;
  std::vector<AuthorCount> authors;
  std::optional<std::uint64_t> at;  // held against the channel's read mark
  std::optional<Preview> last;
  std::optional<Preview> prev;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<DigestEntry>("DigestEntry", required("channel", &DigestEntry::channel),
                               required("authors", &DigestEntry::authors),
                               optional_defaulted("at", &DigestEntry::at),
                               optional_defaulted("last", &DigestEntry::last),
                               optional_defaulted("prev", &DigestEntry::prev));
  }
  friend bool operator==(const DigestEntry&, const DigestEntry&) = default;
};

// "digest"
struct Digest {
  Uuid server;
  std::vector<DigestEntry> channels;
  PresenceMap presence;
  ActivityMap activity;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Digest>(
        "Digest", required("server", &Digest::server), defaulted("channels", &Digest::channels),
        defaulted("presence", &Digest::presence), defaulted("activity", &Digest::activity));
  }
  friend bool operator==(const Digest&, const Digest&) = default;
};

// "members": read in full and then dropped by the state.
struct Members {
  Uuid server;
  PresenceMap presence;
  ActivityMap activity;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Members>("Members", required("server", &Members::server),
                           defaulted("presence", &Members::presence),
                           defaulted("activity", &Members::activity));
  }
  friend bool operator==(const Members&, const Members&) = default;
};

}  // namespace tivak::core::line
