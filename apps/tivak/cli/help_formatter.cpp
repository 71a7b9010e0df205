#include "tivak/cli/help_formatter.hpp"

#include <cstdlib>

#include <fmt/format.h>

namespace tivak::app::cli {

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
  std::string out = fmt::format("Usage: {}", name);
  if (!app->get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty()) {
    out += " [OPTIONS]";
  }
  for (const CLI::Option* positional : app->get_options(
           [](const CLI::Option* o) { return o->get_positional() && !o->get_group().empty(); })) {
    out += " " + make_option_usage(positional);
  }
  const auto subcommands = app->get_subcommands(
      [](const CLI::App* sub) { return !sub->get_disabled() && !sub->get_name().empty(); });
  if (!subcommands.empty()) {
    out += app->get_require_subcommand_min() == 0 ? " [COMMAND]" : " <COMMAND>";
  }
  out += "\n";
  return out;
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  if (option->get_type_name().empty()) return "";  // a flag or a positional value
  return fmt::format(" <{}>", option->get_type_name());
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
  std::string out = option->get_description();
  if (!option->get_default_str().empty()) {
    out += fmt::format(" [default: {}]", option->get_default_str());
  }
  if (auto env = env_.find(option); env != env_.end()) {
    const char* value = std::getenv(env->second.c_str());
    if (value != nullptr && *value != '\0' && !secrets_.contains(env->second)) {
      out += fmt::format(" [env: {}={}]", env->second, value);
    } else {
      out += fmt::format(" [env: {}]", env->second);
    }
  }
  return out;
}

}  // namespace tivak::app::cli
