#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tivak/cli/help_formatter.hpp"

namespace tivak::app::cli {

// The log filter's environment variable.
inline constexpr const char* kLogEnv = "TIVAK_LOG";

// One option or positional value: where the command line put its text, and the environment
// variable it falls back to.
struct Arg {
  CLI::Option* option = nullptr;
  std::string value;                // bound by the parser
  std::vector<std::string> values;  // for repeatable options
  const char* env = nullptr;        // none: no fall-back
  std::string shown;                // how errors name it: "--mic <MIC>", "[LINK]"
};

// The command definition and what parsing fills in.
struct Definition {
  CLI::App root;
  std::shared_ptr<HelpFormatter> formatter = std::make_shared<HelpFormatter>();

  // Global options exist on every command; each keeps its own slot.
  std::vector<std::unique_ptr<Arg>> api;
  std::vector<std::unique_ptr<Arg>> log;
  Arg link;

  CLI::App* headless = nullptr;
  Arg token, email, password_env, user_id, demo, mic_spec, speaker, script, data_dir;

  CLI::App* mic = nullptr;
  std::optional<std::size_t> mic_args_left;  // arguments after `mic`, once it is met
  CLI::App* run = nullptr;
  Arg input, output, far;
  CLI::App* corpus = nullptr;
  Arg dir, level, kind;

  CLI::App* demo_cmd = nullptr;
  Arg route;

  CLI::App* devices = nullptr;
  Arg json, camera_check;

  CLI::App* install = nullptr;
  CLI::App* uninstall = nullptr;

  CLI::App* help = nullptr;
  std::vector<std::string> help_path;

  explicit Definition(std::string program);
};

// The whole definition: root options, then the subcommands.
std::unique_ptr<Definition> build(const std::string& program, const std::string& version);
void add_subcommands(Definition& d);
void add_headless_args(Definition& d, CLI::App& headless);

}  // namespace tivak::app::cli
