#pragma once

// The demo world assembled once at the demo start: a fresh client state filled as a client
// signed in as ana, with its bootstrap loaded, general open and a history of line events
// received; and the data set from which the demo answers and the simulated line serve the
// same world. Every time is the demo clock's, so the world is the same on every run (but
// for the live match, which starts eleven minutes before the real now).

#include <cstdint>
#include <string_view>

#include "api/auth/auth_response.hpp"
#include "core/demo/demo_state.hpp"
#include "core/state/state.hpp"

namespace tivak::core::demo::seed {

inline constexpr std::string_view kGroupId = "group-late-nights";

struct Assembled {
  State state;
  DemoSeed seed;
};

// Takes a fresh state (as default-built) and fills it. Failures are defects of the built-in
// data and stop the program.
Assembled assemble(State state);

// The demo user's sign-in answer, the same for the assembly and the demo sign-in.
api::AuthResponse sign_in_answer();

// Saturday Squad's n generated members, numbered from 0.
std::vector<MemberRecord> generated_members(std::uint64_t count);
// The member page of each of the three fixed servers, from `extra` generated members.
std::unordered_map<std::string, MemberPageRecord> member_pages(std::uint64_t extra);
std::unordered_map<std::string, std::vector<api::Role>> role_lists();

}  // namespace tivak::core::demo::seed
