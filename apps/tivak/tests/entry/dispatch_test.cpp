#include <gtest/gtest.h>

#include <string>

#include "tivak/entry/dispatch.hpp"
#include "tivak/entry/thread_stack.hpp"

namespace tivak::app::cli {
namespace {

Cli headless(HeadlessArgs args, std::string api = "production") {
  Cli cli;
  cli.api = std::move(api);
  cli.subcommand = std::move(args);
  return cli;
}

TEST(Dispatch, SignInChoice) {
  HeadlessArgs both;
  both.demo = true;
  both.token = "t";
  both.email = "e@example.com";
  EXPECT_TRUE(std::holds_alternative<DemoSignIn>(*choose_sign_in(both)));

  both.demo = false;
  ASSERT_TRUE(std::holds_alternative<TokenSignIn>(*choose_sign_in(both)));
  EXPECT_EQ(std::get<TokenSignIn>(*choose_sign_in(both)).token, "t");

  both.token.reset();
  const auto email = std::get<EmailSignIn>(*choose_sign_in(both));
  EXPECT_EQ(email.email, "e@example.com");
  EXPECT_EQ(email.password_env, "TIVAK_PASSWORD");

  EXPECT_EQ(choose_sign_in(HeadlessArgs{}).error().text,
            "no way to sign in: pass --token, or --email with --password-env, or --demo");
}

TEST(Dispatch, Failures) {
  struct Case {
    Cli cli;
    std::string error;
  };
  HeadlessArgs demo;
  demo.demo = true;
  Cli blank_route;
  blank_route.subcommand = Demo{"  \t"};
  Cli bad_api;
  bad_api.api = "ftp://x";
  const Case cases[] = {
      // A missing sign-in is reported before a bad address.
      {headless({}, "ftp://x"),
       "no way to sign in: pass --token, or --email with --password-env, or --demo"},
      {headless(demo, "ftp://x"),
       "--api: `ftp://x` is not an API address: give http:// or https:// and a host, e.g. "
       "http://127.0.0.1:5231, or production, local or harness"},
      {headless(demo, "local"), "the windowless client is not built into this program yet"},
      {blank_route, "that route names nothing"},
      {bad_api,
       "--api: `ftp://x` is not an API address: give http:// or https:// and a host, "
       "e.g. http://127.0.0.1:5231, or production, local or harness"},
      {Cli{}, "the window app is not built into this program yet"},
  };
  for (const auto& c : cases) {
    const auto outcome = dispatch(c.cli);
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error().text, c.error);
  }
}

TEST(ThreadStack, SizeFromVariable) {
  EXPECT_EQ(thread_stack_size(nullptr), 2u * 1024 * 1024);
  EXPECT_EQ(thread_stack_size("1048576"), 1048576u);
  EXPECT_EQ(thread_stack_size(""), kDefaultThreadStack);
  EXPECT_EQ(thread_stack_size("1M"), kDefaultThreadStack);
  EXPECT_EQ(thread_stack_size("-1"), kDefaultThreadStack);
  EXPECT_EQ(thread_stack_size("99999999999999999999999"), kDefaultThreadStack);
}

}  // namespace
}  // namespace tivak::app::cli
