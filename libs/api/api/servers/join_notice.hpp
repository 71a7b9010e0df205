#pragma once

// A server's join notice, and the server answer as the join-notice calls read it.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct JoinNotice {
  bool on = false;
  std::optional<std::string> channel;  // the channel picked for the notice
  std::optional<std::string> lands;    // the channel the service posts it in

  static constexpr auto json_record() {
    using namespace base::json;
    using J = JoinNotice;
    return record<J>("JoinNotice", defaulted("on", &J::on),
                     optional_defaulted("channel", &J::channel),
                     optional_defaulted("lands", &J::lands));
  }
  friend bool operator==(const JoinNotice&, const JoinNotice&) = default;
};

// Of the server answer only `joinNotice` is read; every other key is skipped.
struct ServerWithNotice {
  JoinNotice join_notice;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<ServerWithNotice>("ServerWithNotice",
                                    defaulted("joinNotice", &ServerWithNotice::join_notice));
  }
  friend bool operator==(const ServerWithNotice&, const ServerWithNotice&) = default;
};

}  // namespace tivak::api
