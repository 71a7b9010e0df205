#pragma once

#include <map>
#include <string>

#include <CLI/CLI.hpp>

namespace tivak::app::cli {

// Help as this program shows it: value names in angle brackets, each option's default and
// environment variable with the variable's current value (never the token's), and no hidden
// arguments in usage lines.
class HelpFormatter : public CLI::Formatter {
 public:
  // The environment variable each option falls back to.
  void set_env(const CLI::Option* option, std::string variable) {
    env_[option] = std::move(variable);
  }
  // Variables whose value help never shows.
  void set_secret(std::string variable) { secrets_.emplace(std::move(variable), true); }

  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
  std::string make_option_desc(const CLI::Option* option) const override;

 private:
  std::map<const CLI::Option*, std::string> env_;
  std::map<std::string, bool> secrets_;
};

}  // namespace tivak::app::cli
