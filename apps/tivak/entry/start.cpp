#include "tivak/entry/start.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/app_version.hpp"
#include "core/settings/paths.hpp"
#include "tivak/cli/parse.hpp"
#include "tivak/crash/crash_handlers.hpp"
#include "tivak/entry/dispatch.hpp"
#include "tivak/entry/launch_request.hpp"
#include "tivak/entry/logging_setup.hpp"
#include "tivak/entry/thread_stack.hpp"

namespace tivak::app {
namespace {

[[noreturn]] void end_with(cli::DispatchOutcome outcome) {
  std::fflush(stdout);
  if (!outcome) {
    std::fputs(fmt::format("tivak: {}\n", outcome.error().text).c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  std::fflush(stderr);
  std::_Exit(*outcome);
}

std::optional<std::filesystem::path> executable_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return path;
}

bool shot_mode() {
  return std::getenv("TIVAK_SHOT") != nullptr;
}

// A link anywhere on the command line stands for the whole of it.
bool is_installer(const launch::Request& request) {
  if (std::holds_alternative<launch::Update>(request)) return true;
  if (!std::holds_alternative<launch::Plain>(request)) return false;
  const auto exe = executable_path();
  return exe && installer_name(exe->filename().string());
}

}  // namespace

bool installer_name(std::string_view file_name) {
  if (file_name.size() < 10) return false;
  std::string lower(file_name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower.starts_with("tivaksetup");
}

void run(int argc, char** argv, std::string_view version) {
  base::set_app_version(version);
  apply_thread_stack_size();

  if (const auto folder = core::paths::data_dir()) crash::install(*folder, version);

  const std::vector<std::string> after_program(argv + (argc > 0 ? 1 : 0), argv + argc);
  const launch::Request request = launch::request_from(after_program);
  if (is_installer(request)) {
    logging::init(std::nullopt, logging::log_file(version));
    end_with(
        std::unexpected(cli::DispatchError{"the installer is not built into this program yet"}));
  }

  std::vector<std::string> args{argc > 0 ? std::string(argv[0]) : std::string("tivak")};
  for (auto& arg : launch::args(request))
    args.push_back(std::move(arg));
  cli::Cli cli = cli::parse(args, version);

  const bool writes_log_file =
      !cli.log && !shot_mode() &&
      (!cli.subcommand || std::holds_alternative<cli::Install>(*cli.subcommand) ||
       std::holds_alternative<cli::Uninstall>(*cli.subcommand));
  std::optional<base::log::LogFile> file;
  if (writes_log_file) file = logging::log_file(version);
  logging::init(cli.log ? std::optional<std::string_view>(*cli.log) : std::nullopt,
                std::move(file));

  end_with(cli::dispatch(std::move(cli)));
}

}  // namespace tivak::app
