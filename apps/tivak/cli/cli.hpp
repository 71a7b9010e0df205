#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tivak::app::cli {

// `mic run`: one WAV through the microphone chain into another.
struct Run {
  std::filesystem::path input;
  std::filesystem::path output;
  std::optional<std::filesystem::path> far;  // what the speaker played
};

// `mic corpus`: score every clip of a corpus folder.
struct Corpus {
  std::filesystem::path dir;
  double level = -24;             // dBFS of active frames
  std::vector<std::string> kind;  // only these kinds or classes; empty: all
};

using MicCommand = std::variant<Run, Corpus>;

struct Demo {
  std::optional<std::string> route;
};

struct Devices {
  bool json = false;
  bool camera_check = false;
};

// The windowless client's options. The password itself is never an option: `password_env`
// names the variable that holds it.
struct HeadlessArgs {
  std::optional<std::string> token;
  std::optional<std::string> email;
  std::string password_env = "TIVAK_PASSWORD";
  std::optional<std::string> user_id;
  bool demo = false;
  std::string mic = "silence";  // a device spec, checked while parsing
  std::string speaker = "null";
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> data_dir;
};

struct Install {};
struct Uninstall {};

using CliCommand = std::variant<HeadlessArgs, MicCommand, Demo, Devices, Install, Uninstall>;

// The parsed command line.
struct Cli {
  std::string api = "production";
  std::optional<std::string> log;        // the log filter text
  std::optional<std::string> link;       // a tivak:// link, whole
  std::optional<CliCommand> subcommand;  // none: the window app
};

}  // namespace tivak::app::cli
