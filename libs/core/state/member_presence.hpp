#pragma once

// The presence of a server's members, asked for on the line ("members.show") for the users
// about to be shown, and the answer applied to the people the client knows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/api_rest/presence_code.hpp"
#include "core/state/user_activity.hpp"

namespace tivak::core {

struct People;
struct State;

// One asked user's presence from an answer.
struct PresenceUpdate {
  std::string user_id;
  PresenceCode presence = kPresenceOffline;
  std::optional<UserActivity> activity;
};

// Applies the updates; answers the users whose entry changed, in update order. The own user
// and people not held are skipped; a masked person's activity is never touched.
std::vector<std::string> apply_presences(People& people, std::vector<PresenceUpdate> updates);

// The request data: {"server": ..., "users": [...]}; user ids that are not UUIDs are left out.
base::json::Value members_show_data(const std::string& server_uuid,
                                    const std::vector<std::string>& users);

// Applies the answer's data for the asked users at `now_ms`: false, with nothing touched, when
// the data is not an object of UUIDs to presence records. Asked users the answer leaves out are
// offline. Records "presence" for each user changed.
bool apply_members_show_answer(State& state, const base::json::Value& data,
                               const std::vector<std::string>& users, std::int64_t now_ms);

}  // namespace tivak::core
