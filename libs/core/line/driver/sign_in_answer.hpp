#pragma once

// A sign-in answer becomes the signed-in user of the client state.

#include "api/auth/auth_response.hpp"

namespace tivak::core {

struct State;

// Copies the user's own fields into the state (picture addresses stamped with the user's
// picture version), keeps the user's people entry in step, and records "auth". Another user
// than the one held moves the sign-in generation on; every call moves the profile revision.
void apply_auth(State& state, const api::AuthResponse& answer);

}  // namespace tivak::core
