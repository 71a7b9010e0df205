#pragma once

// The client configuration the service keeps per account: the preferences that follow the
// user from one installation to the next (server rail order, groups and favourite, presence
// switches, DM categories, GIF favourites, the call-quality question, the feedback prompt
// history, notification levels and a telemetry debugging value). It has no version: a push
// replaces the service's copy whole, and a received one overwrites the client's key by key.

#include <functional>
#include <string>

#include "base/json.hpp"
#include "core/settings/dm_categories.hpp"
#include "core/settings/settings.hpp"

namespace tivak::core {

class Actor;
struct State;

namespace client_config {

// The configuration as the client writes it, from the settings and the DM categories.
base::json::Value to_json(const State& state);
// Applies a received configuration member by member; what does not have its form is skipped
// (or, for the favourite, clears it; for the server groups, empties them). Records "settings".
// A value that is not an object changes nothing. Never touches the dirty mark.
void read(State& state, const base::json::Value& config);
// Members sorted by name at every depth, written compactly: two configurations are the same
// when these bytes are; empty when writing fails.
std::string canonical_bytes(const base::json::Value& config);
// Whether two settings differ in a synced field (not the telemetry value, not DM categories).
bool differs(const Settings& a, const Settings& b);

// An accepted push still matched the client's values: the dirty mark goes and the settings are
// saved.
void mark_pushed(State& state);

// A settings edit on this installation, on the actor: applies it, records "settings", sends the
// own presence again when do-not-disturb or invisible moved, and marks the configuration dirty
// when a synced field changed. Answers whether it did; the front end then pushes soon.
bool edit_settings(Actor& actor, State& state, const std::function<void(Settings&)>& edit);
// An edit of the DM categories: always a synced change.
bool edit_dm_categories(State& state, const std::function<void(DmCategories&)>& edit);

}  // namespace client_config
}  // namespace tivak::core
