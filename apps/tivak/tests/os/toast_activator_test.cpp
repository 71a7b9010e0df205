#include "tivak/os/linux/toast_activator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivak::app {
namespace {

TEST(ToastActivator, PostsTheArgumentsOrEmptyText) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {nullptr, ""},
      {"", ""},
      {"open?channel=c1&message=m1", "open?channel=c1&message=m1"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"\xff", ""},
      {"ok\xc0\xaf", ""},         // overlong '/'
      {"\xed\xa0\x80", ""},       // an unpaired surrogate, encoded
      {"\xed\xb0\x80 tail", ""},  // the other half alone
      {"\xe2\x82", ""},           // cut short
      {"\xf4\x90\x80\x80", ""},   // beyond U+10FFFF
      {"a\x80", ""},              // a stray continuation byte
  };
  for (const auto& [arguments, want] : cases) {
    std::vector<ToastActivated> posted;
    activate_toast(arguments, [&](ToastActivated event) { posted.push_back(std::move(event)); });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].arguments, want) << (arguments ? arguments : "(null)");
  }
}

TEST(ToastActivator, NoReaderMeansNothingHappens) {
  activate_toast("x", ToastActivationSink{});
}

}  // namespace
}  // namespace tivak::app
