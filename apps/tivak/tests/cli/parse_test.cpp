#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_env.hpp"
#include "tivak/cli/parse.hpp"

namespace tivak::app::cli {
namespace {

using testing::ScopedEnv;

constexpr const char* kVariables[] = {
    "TIVAK_API",          "TIVAK_LOG",     "TIVAK_TOKEN",    "TIVAK_EMAIL",
    "TIVAK_PASSWORD_ENV", "TIVAK_USER_ID", "TIVAK_DEMO",     "TIVAK_MIC",
    "TIVAK_SPEAKER",      "TIVAK_SCRIPT",  "TIVAK_DATA_DIR", "TIVAK_ROUTE",
};

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables)
      env_.set(name, nullptr);
  }

  static std::expected<Cli, ParseExit> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/tivak");
    return parse_args(args, "9.4.1");
  }
  static Cli parsed(std::vector<std::string> args) {
    auto cli = parse(args);
    EXPECT_TRUE(cli.has_value()) << (cli ? "" : cli.error().err);
    return cli.value_or(Cli{});
  }
  // The first line of a usage error, which must end the process with code 2.
  static std::string refusal(std::vector<std::string> args) {
    auto cli = parse(args);
    if (cli.has_value()) return "<parsed>";
    EXPECT_EQ(cli.error().code, 2);
    EXPECT_TRUE(cli.error().out.empty());
    EXPECT_NE(cli.error().err.find("For more information, try '--help'."), std::string::npos);
    return cli.error().err.substr(0, cli.error().err.find('\n'));
  }
  static HeadlessArgs headless(std::vector<std::string> args) {
    args.insert(args.begin(), "headless");
    const Cli cli = parsed(args);
    if (!cli.subcommand || !std::holds_alternative<HeadlessArgs>(*cli.subcommand)) return {};
    return std::get<HeadlessArgs>(*cli.subcommand);
  }

  ScopedEnv env_;
};

TEST_F(CommandLine, NothingGiven) {
  const Cli cli = parsed({});
  EXPECT_EQ(cli.api, "production");
  EXPECT_FALSE(cli.log.has_value());
  EXPECT_FALSE(cli.link.has_value());
  EXPECT_FALSE(cli.subcommand.has_value());

  ScopedEnv env("TIVAK_API", "harness");
  env.set("TIVAK_LOG", "debug");
  const Cli from_env = parsed({});
  EXPECT_EQ(from_env.api, "harness");
  EXPECT_EQ(from_env.log, "debug");
}

TEST_F(CommandLine, CommandLineWinsOverEnvironment) {
  ScopedEnv env("TIVAK_API", "harness");
  env.set("TIVAK_LOG", "debug");
  const Cli cli = parsed({"--api", "local", "--log=info"});
  EXPECT_EQ(cli.api, "local");
  EXPECT_EQ(cli.log, "info");
  EXPECT_EQ(parsed({"--log", ""}).log, "");  // given empty: logs nothing, unlike absent
}

TEST_F(CommandLine, GlobalOptionsAfterAnyCommand) {
  const std::vector<std::vector<std::string>> cases = {
      {"headless", "--api", "local", "--log", "info"},
      {"mic", "run", "a.wav", "b.wav", "--api", "local", "--log", "info"},
      {"mic", "--api", "local", "--log", "info", "corpus", "dir"},
      {"demo", "--api=local", "--log=info"},
      {"devices", "--api", "local", "--log", "info"},
      {"install", "--api", "local", "--log", "info"},
      {"uninstall", "--api", "local", "--log", "info"},
      {"--api", "harness", "headless", "--api", "local", "--log", "info"},
  };
  for (const auto& args : cases) {
    const Cli cli = parsed(args);
    EXPECT_EQ(cli.api, "local") << args.front();
    EXPECT_EQ(cli.log, "info") << args.front();
    EXPECT_TRUE(cli.subcommand.has_value()) << args.front();
  }
}

TEST_F(CommandLine, Link) {
  EXPECT_EQ(parsed({"tivak://"}).link, "tivak://");
  EXPECT_EQ(parsed({"tivak://server/a?x=1#y"}).link, "tivak://server/a?x=1#y");
  EXPECT_EQ(refusal({"TIVAK://server"}),
            "error: invalid value 'TIVAK://server' for '[LINK]': not a tivak:// link");
  EXPECT_EQ(refusal({"https://example.com"}),
            "error: invalid value 'https://example.com' for '[LINK]': not a tivak:// link");
  EXPECT_EQ(refusal({"tivak://a", "tivak://b"}),
            "error: The following argument was not expected: tivak://b");
}

TEST_F(CommandLine, Mic) {
  auto alone = parse({"mic"});
  ASSERT_FALSE(alone.has_value());
  EXPECT_EQ(alone.error().code, 2);
  EXPECT_TRUE(alone.error().out.empty());
  EXPECT_TRUE(alone.error().err.starts_with("The mic chain over files\nUsage: tivak mic"));

  EXPECT_EQ(refusal({"mic", "--api", "local"}),
            "error: a subcommand is required but one was not provided");
  // Global options before it leave `mic` itself with nothing: its help.
  auto after_globals = parse({"--api", "local", "mic"});
  ASSERT_FALSE(after_globals.has_value());
  EXPECT_EQ(after_globals.error().code, 2);
  EXPECT_TRUE(after_globals.error().err.starts_with("The mic chain over files"));

  const Cli corpus = parsed({"mic", "corpus", "clips"});
  const auto& c = std::get<Corpus>(std::get<MicCommand>(*corpus.subcommand));
  EXPECT_EQ(c.dir, "clips");
  EXPECT_EQ(c.level, -24);
  EXPECT_TRUE(c.kind.empty());

  const Cli tuned =
      parsed({"mic", "corpus", "clips", "--level", "-30.5", "--kind", "babble", "--kind", "music"});
  const auto& t = std::get<Corpus>(std::get<MicCommand>(*tuned.subcommand));
  EXPECT_EQ(t.level, -30.5);
  EXPECT_EQ(t.kind, (std::vector<std::string>{"babble", "music"}));
  EXPECT_EQ(refusal({"mic", "corpus", "clips", "--level", "loud"}),
            "error: invalid value 'loud' for '--level <LEVEL>': invalid float literal");

  const Cli run = parsed({"mic", "run", "in.wav", "out.wav", "--far", "far.wav"});
  const auto& r = std::get<cli::Run>(std::get<MicCommand>(*run.subcommand));
  EXPECT_EQ(r.input, "in.wav");
  EXPECT_EQ(r.output, "out.wav");
  EXPECT_EQ(r.far, std::filesystem::path("far.wav"));
  EXPECT_EQ(refusal({"mic", "run", "in.wav"}), "error: OUTPUT is required");
  EXPECT_EQ(refusal({"mic", "corpus"}), "error: DIR is required");
}

TEST_F(CommandLine, Paths) {
  EXPECT_EQ(headless({"--demo", "--script", "/no/such/file"}).script,
            std::filesystem::path("/no/such/file"));
  EXPECT_EQ(refusal({"headless", "--script", ""}),
            "error: a value is required for '--script <SCRIPT>' but none was supplied");
  EXPECT_EQ(refusal({"mic", "run", "", "b"}),
            "error: a value is required for '<INPUT>' but none was supplied");
  // Paths need not be text; other values must.
  EXPECT_EQ(headless({"--data-dir", "/tmp/\xff"}).data_dir, std::filesystem::path("/tmp/\xff"));
  EXPECT_EQ(refusal({"--api", "\xff"}),
            "error: invalid UTF-8 was detected in one or more arguments");
  EXPECT_EQ(refusal({"headless", "--token", "a\xc0\x80"}),
            "error: invalid UTF-8 was detected in one or more arguments");
}

TEST_F(CommandLine, DeviceSpecs) {
  struct Case {
    std::string spec;
    bool accepted;
  };
  const Case cases[] = {
      {"silence", true},      {"null", true},         {"default", true},
      {"tone:440", true},     {"tone:23999.5", true}, {"tone:0", false},
      {"tone:24000", false},  {"tone:-5", false},     {"tone:abc", false},
      {"Tone:440", false},    {"in.wav", true},       {"IN.WAV", true},
      {"C:\\in.wav", true},   {"file:x", true},       {"loop:x", true},
      {"device:Mic 1", true}, {"device:", false},     {"file:", false},
      {"Silence", false},     {"speakers", false},    {"", false},
      {"tone:", false},       {"device:.wav", true},  {"wav", false},
  };
  for (const auto& c : cases) {
    if (c.accepted) {
      EXPECT_EQ(headless({"--demo", "--mic", c.spec}).mic, c.spec);
      EXPECT_EQ(headless({"--demo", "--speaker", c.spec}).speaker, c.spec);
    } else {
      EXPECT_EQ(
          refusal({"headless", "--mic", c.spec}),
          "error: invalid value '" + c.spec + "' for '--mic <MIC>': bad device spec " + c.spec);
    }
  }
  ScopedEnv env("TIVAK_SPEAKER", "tone:0");
  EXPECT_EQ(refusal({"headless"}),
            "error: invalid value 'tone:0' for '--speaker <SPEAKER>': bad device spec tone:0");
  // Only the chosen command's variables are read.
  EXPECT_TRUE(parse({"devices"}).has_value());
}

TEST_F(CommandLine, HeadlessDefaultsAndEnvironment) {
  const HeadlessArgs plain = headless({});
  EXPECT_EQ(plain.password_env, "TIVAK_PASSWORD");
  EXPECT_EQ(plain.mic, "silence");
  EXPECT_EQ(plain.speaker, "null");
  EXPECT_FALSE(plain.demo);
  EXPECT_FALSE(plain.token.has_value());

  ScopedEnv env("TIVAK_PASSWORD_ENV", "MY_PASSWORD");
  env.set("TIVAK_TOKEN", "t0k");
  env.set("TIVAK_EMAIL", "a@example.com");
  env.set("TIVAK_USER_ID", "u1");
  env.set("TIVAK_MIC", "tone:440");
  env.set("TIVAK_SCRIPT", "s.json");
  const HeadlessArgs from_env = headless({});
  EXPECT_EQ(from_env.password_env, "MY_PASSWORD");
  EXPECT_EQ(from_env.token, "t0k");
  EXPECT_EQ(from_env.email, "a@example.com");
  EXPECT_EQ(from_env.user_id, "u1");
  EXPECT_EQ(from_env.mic, "tone:440");
  EXPECT_EQ(from_env.script, std::filesystem::path("s.json"));
  EXPECT_EQ(headless({"--token", "cli"}).token, "cli");
}

TEST_F(CommandLine, DemoVariableIsStrict) {
  struct Case {
    const char* value;
    const char* flag;  // given on the command line too
    std::optional<bool> demo;
  };
  const Case cases[] = {
      {"true", nullptr, true},   {"false", nullptr, false}, {nullptr, nullptr, false},
      {"1", nullptr, {}},        {"yes", nullptr, {}},      {"TRUE", nullptr, {}},
      {"false", "--demo", true}, {"1", "--demo", true},
  };
  for (const auto& c : cases) {
    ScopedEnv env("TIVAK_DEMO", c.value);
    std::vector<std::string> args = {"headless"};
    if (c.flag) args.emplace_back(c.flag);
    if (c.demo) {
      args.erase(args.begin());
      EXPECT_EQ(headless(args).demo, *c.demo) << c.value;
    } else {
      EXPECT_EQ(refusal(args), std::string("error: invalid value '") + c.value +
                                   "' for '--demo': give true or false");
    }
  }
  EXPECT_EQ(refusal({"headless", "--demo=false"}).substr(0, 6), "error:");
}

TEST_F(CommandLine, OtherCommands) {
  const Cli both = parsed({"devices", "--json", "--camera-check"});
  EXPECT_TRUE(std::get<Devices>(*both.subcommand).json);
  EXPECT_TRUE(std::get<Devices>(*both.subcommand).camera_check);
  const Cli none = parsed({"devices"});
  EXPECT_FALSE(std::get<Devices>(*none.subcommand).json);
  EXPECT_FALSE(std::get<Devices>(*none.subcommand).camera_check);

  EXPECT_EQ(std::get<Demo>(*parsed({"demo", "--route", "friends"}).subcommand).route, "friends");
  ScopedEnv env("TIVAK_ROUTE", "home");
  EXPECT_EQ(std::get<Demo>(*parsed({"demo"}).subcommand).route, "home");

  EXPECT_TRUE(std::holds_alternative<Install>(*parsed({"install"}).subcommand));
  EXPECT_TRUE(std::holds_alternative<Uninstall>(*parsed({"uninstall"}).subcommand));
  EXPECT_EQ(refusal({"install", "now"}), "error: The following argument was not expected: now");
  EXPECT_EQ(refusal({"--token", "x", "headless"}),
            "error: The following argument was not expected: --token");
}

TEST_F(CommandLine, HelpAndVersion) {
  for (const auto& flag : {"-V", "--version"}) {
    auto version = parse({flag});
    ASSERT_FALSE(version.has_value());
    EXPECT_EQ(version.error().code, 0);
    EXPECT_EQ(version.error().out, "tivak 9.4.1\n");
    EXPECT_TRUE(version.error().err.empty());
  }
  EXPECT_EQ(refusal({"devices", "-V"}), "error: The following argument was not expected: -V");

  struct Case {
    std::vector<std::string> args;
    std::string begins;
  };
  const Case cases[] = {
      {{"--help"},
       "Tivak: voice, video and chat. With no command it opens the window.\n"
       "Usage: tivak [OPTIONS] [COMMAND]\n"},
      {{"-h"}, "Tivak: voice"},
      {{"help"}, "Tivak: voice"},
      {{"headless", "--help"},
       "Run the client with no window: JSON lines in and out\n"
       "Usage: tivak headless [OPTIONS]\n"},
      {{"help", "headless"}, "Run the client with no window"},
      {{"help", "mic", "run"},
       "One WAV through the chain into another; prints the report as "
       "JSON\nUsage: tivak mic run [OPTIONS] INPUT OUTPUT\n"},
      {{"mic", "corpus", "-h"},
       "Score every clip of a corpus folder and write "
       "out/scores-chain.json beside it\n"},
  };
  for (const auto& c : cases) {
    auto help = parse(c.args);
    ASSERT_FALSE(help.has_value()) << c.args.front();
    EXPECT_EQ(help.error().code, 0);
    EXPECT_TRUE(help.error().out.starts_with(c.begins)) << help.error().out;
    EXPECT_EQ(help.error().out.find("LINK"), std::string::npos);
  }
  EXPECT_EQ(refusal({"help", "nope"}), "error: unrecognized subcommand 'nope'");
}

TEST_F(CommandLine, HelpShowsVariablesButNeverTheToken) {
  ScopedEnv env("TIVAK_API", "harness");
  env.set("TIVAK_TOKEN", "very-secret-token");
  env.set("TIVAK_EMAIL", "a@example.com");
  auto help = parse({"headless", "--help"});
  ASSERT_FALSE(help.has_value());
  const std::string& out = help.error().out;
  EXPECT_NE(out.find("[default: production] [env: TIVAK_API=harness]"), std::string::npos);
  EXPECT_NE(out.find("[env: TIVAK_EMAIL=a@example.com]"), std::string::npos);
  EXPECT_NE(out.find("[env: TIVAK_TOKEN]"), std::string::npos);
  EXPECT_EQ(out.find("very-secret-token"), std::string::npos);
  EXPECT_NE(out.find("[default: TIVAK_PASSWORD] [env: TIVAK_PASSWORD_ENV]"), std::string::npos);
  EXPECT_NE(out.find("--demo "), std::string::npos);
  EXPECT_NE(out.find("[env: TIVAK_DEMO]"), std::string::npos);
}

}  // namespace
}  // namespace tivak::app::cli
