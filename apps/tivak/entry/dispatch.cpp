#include "tivak/entry/dispatch.hpp"

#include <fmt/format.h>

#include "api/api_base.hpp"

namespace tivak::app::cli {
namespace {

// Modes whose subsystem is not in this build yet fail plainly until it lands.
DispatchOutcome not_built(std::string_view what) {
  return std::unexpected(DispatchError{fmt::format("{} is not built into this program yet", what)});
}

DispatchOutcome window_app(const Cli& cli) {
  if (auto base = api::api_base::choose(cli.api); !base) {
    return std::unexpected(DispatchError{base.error()});
  }
  return not_built("the window app");
}

DispatchOutcome headless(const HeadlessArgs& args, const std::string& api) {
  auto sign_in = choose_sign_in(args);
  if (!sign_in) return std::unexpected(sign_in.error());
  auto base = api::api_base::choose(api);
  if (!base) return std::unexpected(DispatchError{base.error()});
  return not_built("the windowless client");
}

DispatchOutcome demo(const Demo& args) {
  if (args.route && api::trim_unicode_space(*args.route).empty()) {
    return std::unexpected(DispatchError{"that route names nothing"});
  }
  return not_built("the demo world");
}

}  // namespace

std::expected<SignIn, DispatchError> choose_sign_in(const HeadlessArgs& args) {
  if (args.demo) return DemoSignIn{};
  if (args.token) return TokenSignIn{*args.token};
  if (args.email) return EmailSignIn{*args.email, args.password_env};
  return std::unexpected(
      DispatchError{"no way to sign in: pass --token, or --email with --password-env, or --demo"});
}

DispatchOutcome dispatch(Cli cli) {
  if (!cli.subcommand) return window_app(cli);
  struct Visitor {
    const Cli& cli;
    DispatchOutcome operator()(const HeadlessArgs& args) const { return headless(args, cli.api); }
    DispatchOutcome operator()(const MicCommand& command) const {
      return std::holds_alternative<Run>(command) ? not_built("the microphone chain")
                                                  : not_built("the corpus bench");
    }
    DispatchOutcome operator()(const Demo& args) const { return demo(args); }
    DispatchOutcome operator()(const Devices&) const { return not_built("the device listing"); }
    DispatchOutcome operator()(const Install&) const { return not_built("the installer"); }
    DispatchOutcome operator()(const Uninstall&) const { return not_built("the installer"); }
  };
  return std::visit(Visitor{cli}, *cli.subcommand);
}

}  // namespace tivak::app::cli
