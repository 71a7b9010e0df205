#pragma once

#include <optional>
#include <string_view>

#include "core/settings/notification_level.hpp"
#include "core/settings/settings.hpp"

namespace tivak::core {

// The level that applies to a channel: a muted server silences all its channels; otherwise a
// channel's own level wins over its server's; with neither, all.
NotificationLevel notification_pref(const Settings& settings,
                                    std::optional<std::string_view> server_id,
                                    std::string_view channel_id);

}  // namespace tivak::core
