#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "tivak/cli/cli.hpp"

namespace tivak::app::cli {

// What the command line ends with when it does not give a run: help or version output (code 0)
// or a usage error (code 2), with the texts for standard output and standard error.
struct ParseExit {
  int code = 0;
  std::string out;
  std::string err;
};

// Parses the arguments, the program's name first. Environment fall-backs are read from the
// process environment at this moment.
std::expected<Cli, ParseExit> parse_args(std::span<const std::string> args,
                                         std::string_view version);

// As parse_args, but prints and ends the process itself for help, version and errors.
Cli parse(std::span<const std::string> args, std::string_view version);

}  // namespace tivak::app::cli
