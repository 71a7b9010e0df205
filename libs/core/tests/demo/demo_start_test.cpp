// The demo start: a signed-in client on the demo world, and a pin that reaches its state
// through the actor.

#include <gtest/gtest.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/demo_rest.hpp"
#include "core/demo/demo_start.hpp"
#include "core/demo/message_frames.hpp"
#include "core/demo/people.hpp"
#include "demo_fixture.hpp"

namespace tivak::core::demo {
namespace {

TEST(DemoStart, SignedInOnTheDemoWorldAndPinsReachTheState) {
  testing::EnvGuard env;
  testing::clear_switches(env);
  Client client = start_demo();
  {
    auto state = client.read();
    EXPECT_EQ(state->auth.user_id, std::string(kAna));
    EXPECT_EQ(state->servers.list.size(), 3u);
  }
  auto& rest = dynamic_cast<DemoRest&>(client.rest());
  EXPECT_EQ(rest.state()->client(), client.shared());

  const std::string target(seed::kQuoting);
  ASSERT_TRUE(testing::run(rest.pin_message(std::string(kGeneral), target, true)).has_value());
  const auto pinned_in_state = [&] {
    auto state = client.read();
    for (const auto& message : *state->messages.channel(kGeneral)) {
      if (message->id == target) return message->pinned_at.has_value();
    }
    return false;
  };
  EXPECT_TRUE(pinned_in_state());
  const auto pinned = testing::run(rest.pinned_messages(std::string(kGeneral), std::nullopt));
  ASSERT_TRUE(pinned.has_value());
  EXPECT_EQ(pinned->front().id, target);

  ASSERT_TRUE(testing::run(rest.pin_message(std::string(kGeneral), target, false)).has_value());
  EXPECT_FALSE(pinned_in_state());
}

}  // namespace
}  // namespace tivak::core::demo
