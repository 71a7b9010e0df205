#include <gtest/gtest.h>

#include "core/core_error.hpp"

namespace tivak::core {
namespace {

TEST(CoreErrorText, EachVariant) {
  EXPECT_EQ(CoreError(CoreError::Offline{}).text(), "offline");
  EXPECT_EQ(CoreError(api::ApiError{api::ApiError::Offline{}}).text(),
            "rest: " + api::ApiError{api::ApiError::Offline{}}.text());
  Refusal details;
  details.kind = Refusal::Kind::limited;
  details.wait = 30;
  const auto refused = CoreError::refused("send", details);
  EXPECT_EQ(refused.text(), "send refused");
  ASSERT_NE(refused.refusal(), nullptr);
  EXPECT_EQ(refused.refusal()->wait, 30u);
  EXPECT_EQ(CoreError(CoreError::Voice{"no seat: full"}).text(), "voice: no seat: full");
  EXPECT_EQ(CoreError(CoreError::NotHeld{}).text(), "not held");
  EXPECT_EQ(CoreError(CoreError::Stopped{}).text(), "stopped");
  EXPECT_EQ(fmt::format("{}", CoreError(CoreError::Stopped{})), "stopped");
  EXPECT_TRUE(refused.is<CoreError::Refused>());
}

}  // namespace
}  // namespace tivak::core
