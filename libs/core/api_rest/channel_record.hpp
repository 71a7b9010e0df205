#pragma once

// The core's record of one channel, carried over from the channel answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/channels/channel.hpp"
#include "api/null_as_empty.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

// Kinds 0 to 3; 0 is the text channel the core opens. A kind beyond 3 reads as 0.
struct ChannelKind {
  using Value = base::json::Value;
  static bool read(base::json::TextReader& r, std::uint8_t& out) {
    return base::json::Codec<std::uint8_t>::read(r, out) && settle(out);
  }
  static bool read(base::json::ValueReader& r, Value& v, std::uint8_t& out) {
    return base::json::Codec<std::uint8_t>::read(r, v, out) && settle(out);
  }
  static void write(base::json::Writer& w, std::uint8_t kind) { w.u64(kind); }
  static Value to_value(std::uint8_t kind) { return kind; }

 private:
  static bool settle(std::uint8_t& kind) {
    if (kind > 3) kind = 0;
    return true;
  }
};

enum class ChannelAccess : std::uint8_t { read, locked, hidden };
constexpr auto json_words(ChannelAccess) {
  return std::to_array<std::string_view>({"read", "locked", "hidden"});
}

// An access mode: its three words give the mode; null and any other text give none; a value
// that is not a text is refused.
struct ChannelAccessWord {
  using Value = base::json::Value;
  using Opt = std::optional<ChannelAccess>;
  static constexpr std::string_view expected = "a string";
  static bool read(base::json::TextReader& r, Opt& out);
  static bool read(base::json::ValueReader& r, Value& v, Opt& out);
  static void write(base::json::Writer& w, const Opt& v) {
    base::json::OptionalCodec<ChannelAccess>::write(w, v);
  }
  static Value to_value(const Opt& v) {
    return base::json::OptionalCodec<ChannelAccess>::to_value(v);
  }
};

struct ChannelRecord {
  std::string id;
  std::string name;
  std::uint8_t type = 0;
  std::string server_id;
  std::string created_at;  // kept as the service's text
  std::optional<ChannelAccess> access;
  std::vector<std::string> roles;
  std::vector<std::string> readers;
  std::optional<std::vector<std::string>> speakers;
  bool call = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = ChannelRecord;
    using Ids = std::vector<std::string>;
    return record<C>("Channel", required("id", &C::id), required("name", &C::name),
                     required<ChannelKind>("type", &C::type), required("serverId", &C::server_id),
                     defaulted("createdAt", &C::created_at),
                     optional_defaulted<ChannelAccessWord>("access", &C::access),
                     defaulted<api::NullAsEmpty<Ids>>("roles", &C::roles),
                     defaulted<api::NullAsEmpty<Ids>>("readers", &C::readers),
                     optional_defaulted("speakers", &C::speakers),
                     defaulted<api::NullAsEmpty<bool>>("call", &C::call));
  }
  friend bool operator==(const ChannelRecord&, const ChannelRecord&) = default;
};

inline RestResult<ChannelRecord> to_core(const api::Channel& channel) {
  return reshape<ChannelRecord>(channel);
}
inline RestResult<std::vector<ChannelRecord>> to_core(const std::vector<api::Channel>& channels) {
  return reshape<std::vector<ChannelRecord>>(channels);
}

}  // namespace tivak::core
