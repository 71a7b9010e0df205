#pragma once

// Voice seats: the placement of the user on a media node (`Seat`, carried by a move), and the
// roster events that tell who sits in which voice channel.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

enum class SeatCause : std::uint8_t { joined, moved, migrated, resume };
constexpr auto json_words(SeatCause) {
  return std::to_array<std::string_view>({"joined", "moved", "migrated", "resume"});
}

// One person already seated in the room.
struct SeatPeer {
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  bool sharing = false;
  bool muted = false;
  bool deafened = false;
  bool camera = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<SeatPeer>(
        "SeatPeer", required("user", &SeatPeer::user), optional_defaulted("name", &SeatPeer::name),
        optional_defaulted("avatar", &SeatPeer::avatar), defaulted("sharing", &SeatPeer::sharing),
        defaulted("muted", &SeatPeer::muted), defaulted("deafened", &SeatPeer::deafened),
        defaulted("camera", &SeatPeer::camera));
  }
  friend bool operator==(const SeatPeer&, const SeatPeer&) = default;
};

// Where the service placed the user: channel, media node, the credential for it, who else sits
// there, why, and who moved the user when someone did.
struct Seat {
  Uuid channel;
  std::vector<SeatPeer> peers;
  std::string region;
  std::string endpoint;
  std::string token;
  json::Open<SeatCause> cause;
  std::optional<Uuid> moved_by;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Seat>("Seat", required("channel", &Seat::channel),
                        defaulted("peers", &Seat::peers), required("region", &Seat::region),
                        required("endpoint", &Seat::endpoint), required("token", &Seat::token),
                        required("cause", &Seat::cause),
                        optional_defaulted("movedBy", &Seat::moved_by));
  }
  friend bool operator==(const Seat&, const Seat&) = default;
};

// "seat": a person sits in a voice channel. Not the placement above, though its failures name
// it "struct Seat" all the same.
struct RosterSeat {
  std::optional<Uuid> server;
  Uuid channel;
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::uint64_t> since;  // the channel's call began, microseconds since 1970
  bool sharing = false;
  bool camera = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<RosterSeat>(
        "Seat", optional_defaulted("server", &RosterSeat::server),
        required("channel", &RosterSeat::channel), required("user", &RosterSeat::user),
        optional_defaulted("name", &RosterSeat::name),
        optional_defaulted("avatar", &RosterSeat::avatar),
        optional_defaulted("since", &RosterSeat::since), defaulted("sharing", &RosterSeat::sharing),
        defaulted("camera", &RosterSeat::camera));
  }
  friend bool operator==(const RosterSeat&, const RosterSeat&) = default;
};

enum class SeatSourceKind : std::uint8_t { screen, camera };
constexpr auto json_words(SeatSourceKind) {
  return std::to_array<std::string_view>({"screen", "camera"});
}

// "seat.source": a seated person turned a media source on or off.
struct SeatSource {
  std::optional<Uuid> server;
  Uuid channel;
  Uuid user;
  json::Open<SeatSourceKind> source;
  bool on = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<SeatSource>(
        "SeatSource", optional_defaulted("server", &SeatSource::server),
        required("channel", &SeatSource::channel), required("user", &SeatSource::user),
        required("source", &SeatSource::source), defaulted("on", &SeatSource::on));
  }
  friend bool operator==(const SeatSource&, const SeatSource&) = default;
};

// "seat.gone": a person left the seats of a voice channel; no `since` means the call is over.
struct SeatGone {
  std::optional<Uuid> server;
  Uuid channel;
  Uuid user;
  std::optional<std::uint64_t> since;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<SeatGone>("SeatGone", optional_defaulted("server", &SeatGone::server),
                            required("channel", &SeatGone::channel),
                            required("user", &SeatGone::user),
                            optional_defaulted("since", &SeatGone::since));
  }
  friend bool operator==(const SeatGone&, const SeatGone&) = default;
};

}  // namespace tivak::core::line
