#pragma once

// The user's servers, their roles and the custom emoji the user may use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/api/account/bootstrap_records.hpp"
#include "api/api/roles/role.hpp"
#include "core/api_rest/server_record.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

struct ServersState {
  std::vector<ServerRecord> list;
  TextHashMap<std::vector<api::Role>> roles_by_server;
  TextHashMap<TextHashMap<std::uint32_t>> role_counts;  // server id -> role id -> members
  std::vector<api::CustomEmoji> available_emojis;
  bool server_loading = false;
  bool bootstrap_loading = true;  // a fresh state waits for its first bootstrap
  TextHashSet commands_stale;     // servers whose wisp commands must be reloaded
  TextHashMap<api::CustomEmoji> emoji_cache;

  // Removes every available emoji with the id (the others keep their order); true when one
  // went.
  bool remove_available_emoji(std::string_view emoji_id) {
    return std::erase_if(available_emojis,
                         [&](const api::CustomEmoji& e) { return e.id == emoji_id; }) > 0;
  }
};

}  // namespace tivak::core
