#pragma once

// Records the reader fuzz target reads: nested lists and maps with every kind of map key,
// closed and open words, three-state fields, every number width, generic values and raw text,
// and untagged values of plain shapes and of records.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"

namespace tivak::base::json::fuzzing {

enum class Mood : std::uint8_t { calm, busy, away };
constexpr auto json_words(Mood) {
  return std::to_array<std::string_view>({"calm", "busy", "away"});
}

enum class Tone : std::uint8_t { low, high };
constexpr auto json_words(Tone) {
  return std::to_array<std::string_view>({"low", "high"});
}
constexpr bool json_unit_map(Tone) {
  return true;
}

struct Peer {
  Uuid user;
  std::optional<std::string> name;
  bool muted = false;
  std::vector<std::uint32_t> levels;
  std::optional<Open<Mood>> mood;

  static constexpr auto json_record() {
    return record<Peer>("Peer", required("user", &Peer::user),
                        optional_defaulted("name", &Peer::name), defaulted("muted", &Peer::muted),
                        defaulted("levels", &Peer::levels),
                        optional_defaulted("mood", &Peer::mood));
  }
};

struct Room {
  Uuid id;
  std::vector<Peer> peers;
  OrderedMap<Uuid, Open<Mood>> moods;
  OrderedMap<std::string, std::vector<std::int64_t>> tallies;
  OrderedMap<std::uint16_t, bool> flags;
  std::optional<std::optional<std::string>> topic;
  std::optional<std::pair<std::string, std::uint32_t>> slot;
  Tone tone = Tone::low;

  static constexpr auto json_record() {
    return record<Room>("Room", required("id", &Room::id), defaulted("peers", &Room::peers),
                        defaulted("moods", &Room::moods), defaulted("tallies", &Room::tallies),
                        defaulted("flags", &Room::flags),
                        optional_defaulted("topic", &Room::topic).when_set(),
                        optional("slot", &Room::slot), defaulted("tone", &Room::tone));
  }
};

// Every number width, and values kept whole or as text.
struct Gauges {
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint64_t u64 = 0;
  std::int64_t i64 = 0;
  double f64 = 0;
  float f32 = 0;
  double whole = 0;
  std::optional<Value> any;
  std::optional<RawText> raw;

  static constexpr auto json_record() {
    return record<Gauges>("Gauges", defaulted("u8", &Gauges::u8), defaulted("i16", &Gauges::i16),
                          defaulted("u64", &Gauges::u64), defaulted("i64", &Gauges::i64),
                          defaulted("f64", &Gauges::f64), defaulted("f32", &Gauges::f32),
                          defaulted<IntegralF64>("whole", &Gauges::whole),
                          optional_defaulted("any", &Gauges::any),
                          optional_defaulted("raw", &Gauges::raw));
  }
};

// A value of several plain shapes, tried in order.
struct Setting : Untagged<bool, std::int64_t, double, std::string, std::vector<std::string>,
                          OrderedMap<std::string, double>> {
  using Untagged::Untagged;
  static constexpr std::string_view json_name = "Setting";
};

struct Settings {
  OrderedMap<std::string, Setting> values;
  std::optional<Setting> fallback;

  static constexpr auto json_record() {
    return record<Settings>("Settings", required("values", &Settings::values),
                            optional_defaulted("fallback", &Settings::fallback));
  }
};

// A value whose shapes are records and a list of records.
struct Block {
  std::string type;
  std::string key;
  static constexpr auto json_record() {
    return record<Block>("Block", required("type", &Block::type), required("key", &Block::key));
  }
};
struct Cell {
  std::string key;
  std::optional<std::string> text;
  static constexpr auto json_record() {
    return record<Cell>("Cell", required("key", &Cell::key),
                        optional_defaulted("text", &Cell::text));
  }
};
struct Piece : Untagged<Block, Cell, std::vector<Cell>> {
  using Untagged::Untagged;
  static constexpr std::string_view json_name = "Piece";
};

}  // namespace tivak::base::json::fuzzing
