#pragma once

// What the event appliers keep for the actor beside the state: unread toasts waiting for their
// server's fold, the picture keys last heard per person, and the member records waiting to be
// loaded in one batch. What the front end shows and the line's own bookkeeping stay with the
// line. Only the actor reads and writes it; front ends never look at it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/change.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

// One channel of a server that turned unread, waiting for the server's toast fold.
struct PendingUnreadToast {
  std::string channel;
  std::optional<std::string> channel_name;
  std::optional<std::string> author_id;
  std::optional<std::string> author_name;
  std::optional<std::string> text;
  std::optional<ToastChange::Tag> said;

  friend bool operator==(const PendingUnreadToast&, const PendingUnreadToast&) = default;
};

struct SessionView {
  TextHashMap<std::vector<PendingUnreadToast>> pending_unread_toasts;  // server id -> entries
  TextHashMap<std::string> picture_keys;  // user id -> "{avatar} {banner}" last heard
  // Server id -> users whose member records are to be loaded in one batch.
  TextHashMap<TextHashSet> pending_members;
};

}  // namespace tivak::core
