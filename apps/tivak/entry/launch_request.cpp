#include "tivak/entry/launch_request.hpp"

#include "api/api_base.hpp"

namespace tivak::app::launch {
namespace {

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

bool starts_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  return text.size() >= lower.size() &&
         equals_ignoring_ascii_case(text.substr(0, lower.size()), lower);
}

// Control characters: C0, DEL and the C1 range (two bytes in UTF-8).
std::size_t control_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto c = static_cast<unsigned char>(text[0]);
  if (c < 0x20 || c == 0x7F) return 1;
  if (c == 0xC2 && text.size() > 1) {
    const auto d = static_cast<unsigned char>(text[1]);
    if (d >= 0x80 && d <= 0x9F) return 2;
  }
  return 0;
}

std::string_view skip_space_and_controls(std::string_view text) {
  for (;;) {
    const std::size_t before = text.size();
    // Leading white space only: trim both ends, then put the end back.
    const std::string_view trimmed = api::trim_unicode_space(text);
    if (!trimmed.empty())
      text = text.substr(static_cast<std::size_t>(trimmed.data() - text.data()));
    else
      text = {};
    while (const std::size_t n = control_length(text))
      text.remove_prefix(n);
    if (text.size() == before) return text;
  }
}

bool names_a_link(std::string_view arg) {
  return starts_ignoring_ascii_case(skip_space_and_controls(arg), "tivak:");
}

}  // namespace

std::optional<std::string> well_formed_link(std::string_view text) {
  constexpr std::string_view kScheme = "tivak://";
  if (!starts_ignoring_ascii_case(text, kScheme)) return std::nullopt;
  const std::string_view rest = text.substr(kScheme.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '"' || control_length(rest.substr(i)) > 0) return std::nullopt;
  }
  return std::string(kScheme) + std::string(rest);
}

Request request_from(std::span<const std::string> args) {
  std::optional<std::size_t> link_at;
  std::optional<std::size_t> update_at;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (!link_at && names_a_link(args[k])) link_at = k;
    if (!update_at && equals_ignoring_ascii_case(args[k], "/update")) update_at = k;
  }
  if (update_at && (!link_at || *update_at < *link_at)) {
    Update update;
    for (std::size_t k = 0; k < args.size(); ++k) {
      if (!equals_ignoring_ascii_case(args[k], "/args")) continue;
      for (std::size_t m = k + 1; m < args.size(); ++m) {
        if (names_a_link(args[m])) {
          update.link = well_formed_link(args[m]);
          break;
        }
      }
      break;
    }
    return update;
  }
  if (link_at) return Link{well_formed_link(args[*link_at])};
  return Plain{{args.begin(), args.end()}};
}

std::vector<std::string> args(const Request& request) {
  if (const auto* plain = std::get_if<Plain>(&request)) return plain->args;
  const std::optional<std::string>& link = std::holds_alternative<Link>(request)
                                               ? std::get<Link>(request).link
                                               : std::get<Update>(request).link;
  if (link) return {*link};
  return {};
}

}  // namespace tivak::app::launch
