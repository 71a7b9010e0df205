#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tivak/entry/launch_request.hpp"
#include "tivak/entry/start.hpp"

namespace tivak::app::launch {
namespace {

std::string describe(const Request& request) {
  if (const auto* plain = std::get_if<Plain>(&request)) {
    std::string out = "plain";
    for (const auto& arg : plain->args)
      out += " " + arg;
    return out;
  }
  const bool is_link = std::holds_alternative<Link>(request);
  const auto& link = is_link ? std::get<Link>(request).link : std::get<Update>(request).link;
  return std::string(is_link ? "link " : "update ") + link.value_or("<none>");
}

TEST(LaunchRequest, FromArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string request;
  };
  const Case cases[] = {
      {{}, "plain"},
      {{"headless", "--demo"}, "plain headless --demo"},
      {{"--api", "local", "tivak://server/a"}, "link tivak://server/a"},
      {{"TIVAK://Server/A"}, "link tivak://Server/A"},
      {{"tivak:server"}, "link <none>"},
      {{" \t\x01tivak://x"}, "link <none>"},  // names a link, but is not one itself
      {{"tivak://a\"b"}, "link <none>"},
      {{"tivak://a\x7f"}, "link <none>"},
      {{"tivak://a", "tivak://b"}, "link tivak://a"},
      {{"/UPDATE", "/args", "tivak://x"}, "update tivak://x"},
      {{"/update"}, "update <none>"},
      {{"/update", "/args", "plain", "tivak://y"}, "update tivak://y"},
      {{"tivak://x", "/update"}, "link tivak://x"},
      {{"/Update", "tivak://x"}, "update <none>"},
      {{"/updates"}, "plain /updates"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(describe(request_from(c.args)), c.request);
}

TEST(LaunchRequest, ParserArguments) {
  EXPECT_EQ(args(request_from(std::vector<std::string>{"--api", "local", "tivak://x"})),
            (std::vector<std::string>{"tivak://x"}));
  EXPECT_EQ(args(request_from(std::vector<std::string>{"tivak:nope", "headless"})),
            (std::vector<std::string>{}));
  EXPECT_EQ(args(request_from(std::vector<std::string>{"headless", "--demo"})),
            (std::vector<std::string>{"headless", "--demo"}));
}

TEST(LaunchRequest, InstallerName) {
  EXPECT_TRUE(installer_name("TivakSetup-2.exe"));
  EXPECT_TRUE(installer_name("tivaksetup"));
  EXPECT_FALSE(installer_name("tivaksetu.exe"));
  EXPECT_FALSE(installer_name("tivak"));
  EXPECT_FALSE(installer_name("my-tivaksetup"));
}

}  // namespace
}  // namespace tivak::app::launch
