#pragma once

#include <expected>
#include <string>
#include <variant>

#include "tivak/cli/cli.hpp"

namespace tivak::app::cli {

// A mode's failure, shown as "tivak: {text}".
struct DispatchError {
  std::string text;
};

// A mode's exit code, or its failure.
using DispatchOutcome = std::expected<int, DispatchError>;

// The windowless client's way in.
struct TokenSignIn {
  std::string token;
};
struct EmailSignIn {
  std::string email;
  std::string password_env;  // the variable that holds the password
};
struct DemoSignIn {};
using SignIn = std::variant<TokenSignIn, EmailSignIn, DemoSignIn>;

// The demo world first, then a token, then an e-mail with its password variable.
std::expected<SignIn, DispatchError> choose_sign_in(const HeadlessArgs& args);

// Runs what the command line asks for and answers with its outcome.
DispatchOutcome dispatch(Cli cli);

}  // namespace tivak::app::cli
