#include <gtest/gtest.h>

#include "base/app_version.hpp"

namespace tivak::base {
namespace {

TEST(AppVersion, SetOnce) {
  EXPECT_EQ(app_version(), "0.0.0");
  set_app_version("9.4.1");
  set_app_version("1.0.0");
  EXPECT_EQ(app_version(), "9.4.1");
}

}  // namespace
}  // namespace tivak::base
