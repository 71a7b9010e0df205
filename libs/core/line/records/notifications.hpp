#pragma once

// The user's inbox: a new notification, and notifications now read or gone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// "notification". The payload's keys depend on the type; it is kept whole (null included)
// and picked apart when applied.
struct Notification {
  Uuid id;
  std::string type;
  std::optional<Uuid> server;
  std::uint64_t at = 0;
  json::Value payload;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Notification>(
        "Notification", required("id", &Notification::id), required("type", &Notification::type),
        optional_defaulted("server", &Notification::server), required("at", &Notification::at),
        required("payload", &Notification::payload));
  }
  friend bool operator==(const Notification&, const Notification&) = default;
};

// "notifications.read"
struct NotificationsRead {
  std::vector<Uuid> ids;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<NotificationsRead>("NotificationsRead", required("ids", &NotificationsRead::ids));
  }
  friend bool operator==(const NotificationsRead&, const NotificationsRead&) = default;
};

// "notifications.gone": the same shape, a record of its own.
struct NotificationsGone {
  std::vector<Uuid> ids;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<NotificationsGone>("NotificationsGone", required("ids", &NotificationsGone::ids));
  }
  friend bool operator==(const NotificationsGone&, const NotificationsGone&) = default;
};

}  // namespace tivak::core::line
