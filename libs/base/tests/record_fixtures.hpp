#pragma once

// Records declared for the reading-rule tables; the real line records live with their family.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::base::json::testing {

enum class SeatCause : std::uint8_t { joined, moved, migrated, resume };
constexpr auto json_words(SeatCause) {
  return std::to_array<std::string_view>({"joined", "moved", "migrated", "resume"});
}

struct SeatPeer {
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  bool sharing = false;
  bool muted = false;
  bool deafened = false;
  bool camera = false;

  static constexpr auto json_record() {
    return record<SeatPeer>("SeatPeer", required("user", &SeatPeer::user),
                            optional_defaulted("name", &SeatPeer::name),
                            optional_defaulted("avatar", &SeatPeer::avatar),
                            defaulted("sharing", &SeatPeer::sharing),
                            defaulted("muted", &SeatPeer::muted),
                            defaulted("deafened", &SeatPeer::deafened),
                            defaulted("camera", &SeatPeer::camera));
  }
  friend bool operator==(const SeatPeer&, const SeatPeer&) = default;
};

struct Seat {
  Uuid channel;
  std::vector<SeatPeer> peers;
  std::string region;
  std::string endpoint;
  std::string token;
  Open<SeatCause> cause;
  std::optional<Uuid> moved_by;

  static constexpr auto json_record() {
    return record<Seat>("Seat", required("channel", &Seat::channel),
                        defaulted("peers", &Seat::peers), required("region", &Seat::region),
                        required("endpoint", &Seat::endpoint), required("token", &Seat::token),
                        required("cause", &Seat::cause),
                        optional_defaulted("movedBy", &Seat::moved_by));
  }
  friend bool operator==(const Seat&, const Seat&) = default;
};

struct FormGone {
  std::string id;
  static constexpr auto json_record() {
    return record<FormGone>("FormGone", required("id", &FormGone::id));
  }
  friend bool operator==(const FormGone&, const FormGone&) = default;
};

// Every scalar kind, for the number and width tables.
struct Widths {
  std::optional<std::uint8_t> u8;
  std::optional<std::uint16_t> u16;
  std::optional<std::uint32_t> u32;
  std::optional<std::uint64_t> u64;
  std::optional<std::int32_t> i32;
  std::optional<std::int64_t> i64;
  std::optional<double> f64;
  std::optional<std::string> text;
  std::optional<OrderedMap<std::string, std::uint32_t>> map;
  std::optional<std::pair<std::string, std::uint32_t>> pair;
  std::optional<Value> value;
  std::optional<RawText> raw;

  static constexpr auto json_record() {
    return record<Widths>(
        "Widths", optional_defaulted("u8", &Widths::u8), optional_defaulted("u16", &Widths::u16),
        optional_defaulted("u32", &Widths::u32), optional_defaulted("u64", &Widths::u64),
        optional_defaulted("i32", &Widths::i32), optional_defaulted("i64", &Widths::i64),
        optional_defaulted("f64", &Widths::f64), optional_defaulted("text", &Widths::text),
        optional_defaulted("map", &Widths::map), optional_defaulted("pair", &Widths::pair),
        optional_defaulted("value", &Widths::value), optional_defaulted("raw", &Widths::raw));
  }
};

// A record whose optional field is not defaulted: the array form must hold it.
struct Grant {
  std::string id;
  std::optional<std::string> note;
  std::vector<std::string> tags;
  static constexpr auto json_record() {
    return record<Grant>("Grant", required("id", &Grant::id), optional("note", &Grant::note),
                         defaulted("tags", &Grant::tags));
  }
};

enum class Tone : std::uint8_t { calm, loud };
constexpr auto json_words(Tone) { return std::to_array<std::string_view>({"calm", "loud"}); }
constexpr bool json_unit_map(Tone) { return true; }

struct Toned {
  Tone tone = Tone::calm;
  static constexpr auto json_record() {
    return record<Toned>("Toned", required("tone", &Toned::tone));
  }
};

// A value of several shapes: a text, a flag, a number, a list of texts.
struct FormValue : Untagged<std::string, bool, double, std::vector<std::string>> {
  using Untagged::Untagged;
  static constexpr std::string_view json_name = "FormValue";
};

// A small keyed element and a block, for the buffered-copy rules.
struct Cell {
  std::string key;
  std::optional<std::string> text;
  static constexpr auto json_record() {
    return record<Cell>("Cell", required("key", &Cell::key),
                        optional_defaulted("text", &Cell::text));
  }
};
struct Block {
  std::string type;
  std::string key;
  static constexpr auto json_record() {
    return record<Block>("Block", required("type", &Block::type), required("key", &Block::key));
  }
};
struct PatchEntry : Untagged<Block, Cell> {
  using Untagged::Untagged;
  static constexpr std::string_view json_name = "PatchEntry";
};

}  // namespace tivak::base::json::testing
