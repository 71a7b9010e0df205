#include "core/state/notification_pref.hpp"

#include <string>

namespace tivak::core {

NotificationLevel notification_pref(const Settings& settings,
                                    std::optional<std::string_view> server_id,
                                    std::string_view channel_id) {
  const auto& servers = settings.server_notification_prefs;
  const auto& channels = settings.channel_notification_prefs;
  const auto channel = channels.find(std::string(channel_id));
  if (server_id) {
    if (const auto server = servers.find(std::string(*server_id)); server != servers.end()) {
      if (channel == channels.end()) return server->second;
      return server->second == NotificationLevel::muted ? NotificationLevel::muted
                                                        : channel->second;
    }
  }
  return channel != channels.end() ? channel->second : NotificationLevel::all;
}

}  // namespace tivak::core
