#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tivak::app::launch {

// A start through a tivak:// link: only the link counts (none when it is not well-formed).
struct Link {
  std::optional<std::string> link;
};
// A start that continues an update: the link passed on after "/args", if any.
struct Update {
  std::optional<std::string> link;
};
// Any other start, with all its arguments.
struct Plain {
  std::vector<std::string> args;
};

using Request = std::variant<Link, Update, Plain>;

// The launch request for the arguments after the program name.
Request request_from(std::span<const std::string> args);

// The arguments the command line parser gets: all of a plain start's, else the link alone.
std::vector<std::string> args(const Request& request);

// A link kept as "tivak://" and the rest, when the text begins with that scheme (in any
// letter case) and holds no control character and no double quote after it.
std::optional<std::string> well_formed_link(std::string_view text);

}  // namespace tivak::app::launch
