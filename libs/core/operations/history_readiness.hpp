#pragma once

// Whether a channel's held history can be used without a fetch. A DM's copy is fresh while
// it was fetched after the line went live; a server channel's while it was fetched after the
// service accepted it as the view, or when the service reports the same position as when the
// user last left the channel.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "core/records/chat_message.hpp"

namespace tivak::core {

class Actor;
struct State;

// Where the service said a viewed channel stood, and since when that view was accepted.
struct ViewPosition {
  base::json::Value position;
  std::int64_t accepted_at = 0;
};

// What the line says about views, as the freshness rule reads it.
struct FreshnessView {
  std::optional<std::int64_t> live_since;  // since when every event arrives; none while down
  std::optional<std::string> accepted;     // the view the service last accepted
  std::int64_t accepted_at = 0;
  std::optional<base::json::Value> position;  // the accepted view's position, when given
  std::optional<ViewPosition> earlier;        // the channel's position when last left
};

// Some object inside the card has "kind": "tally" (such cards change without messages).
bool has_tally_card(const ChatMessage& message);

// The freshness rule. A fresh answer by the position rule moves the channel's fetch stamp to
// the current acceptance time.
bool history_fresh(State& state, std::string_view channel, const FreshnessView& view);

// The line's view facts for the channel, as the actor holds them.
FreshnessView freshness_view(const Actor& actor, std::string_view channel);

}  // namespace tivak::core
