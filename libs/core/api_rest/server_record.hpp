#pragma once

// The core's record of one server: the form that the server calls return and the client
// state keeps in its server list. The unread mark, "mark" on the wire, is a flag here.

#include <optional>
#include <string>

#include "api/api/servers/server.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

// Set exactly for the text "mark"; any other text and null leave it clear. Written back as
// "mark" or null.
struct UnreadMark {
  using Value = base::json::Value;
  static constexpr std::string_view expected = "a string";
  static constexpr std::string_view mark = "mark";
  static bool read(base::json::TextReader& r, bool& out);
  static bool read(base::json::ValueReader& r, Value& v, bool& out);
  static void write(base::json::Writer& w, bool unread) {
    if (unread) {
      w.string(mark);
    } else {
      w.null();
    }
  }
  static Value to_value(bool unread) { return unread ? Value(std::string(mark)) : Value(); }
};

struct ServerRecord {
  std::string id;
  std::string name;
  std::optional<std::string> icon_url;
  std::string owner_id;
  std::optional<std::string> invite_code;
  std::string created_at;  // kept as the service's text
  bool unread = false;
  std::optional<std::string> afk_channel_id;

  static constexpr auto json_record() {
    using namespace base::json;
    using S = ServerRecord;
    return record<S>("Server", required("id", &S::id), required("name", &S::name),
                     optional_defaulted("iconUrl", &S::icon_url), required("ownerId", &S::owner_id),
                     optional_defaulted("inviteCode", &S::invite_code),
                     defaulted("createdAt", &S::created_at),
                     defaulted<UnreadMark>("unread", &S::unread),
                     optional_defaulted("afkChannelId", &S::afk_channel_id));
  }
  friend bool operator==(const ServerRecord&, const ServerRecord&) = default;
};

inline RestResult<ServerRecord> to_core(const api::Server& server) {
  return reshape<ServerRecord>(server);
}

// The way back, for the calls that send a held server's name and icon.
inline RestResult<api::Server> to_answer_form(const ServerRecord& server) {
  return reshape<api::Server>(server);
}

}  // namespace tivak::core
