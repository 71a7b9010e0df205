#include "core/state/message_preview.hpp"

#include <algorithm>

#include <boost/url/parse.hpp>

#include "api/api_base.hpp"

namespace tivak::core {
namespace {

bool same_ascii_letters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// A URI never holds white space (raw spaces and non-ASCII bytes do not parse), so parsing the
// trimmed text also settles that it holds none.
bool is_gif_link(std::string_view text, std::string_view media_host) {
  if (media_host.empty()) return false;
  const auto url = boost::urls::parse_absolute_uri(api::trim_unicode_space(text));
  if (!url || !url->has_authority()) return false;
  return same_ascii_letters(url->encoded_host(), media_host);
}

}  // namespace

MessagePreview MessagePreview::from_parts(std::optional<std::string_view> text,
                                          std::uint32_t file_count, PreviewKind kind,
                                          std::string_view gif_media_host) {
  if (kind == PreviewKind::joined) return {Kind::joined, {}, 0};
  if (kind == PreviewKind::other) return {Kind::other, {}, 0};
  const std::string_view given = text.value_or("");
  if (is_gif_link(given, gif_media_host)) return {Kind::gif, {}, 0};
  if (!given.empty()) return {Kind::text, std::string(given), 0};
  if (file_count > 0) return {Kind::files, {}, file_count};
  return {};
}

}  // namespace tivak::core
