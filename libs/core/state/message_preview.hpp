#pragma once

// The short preview of a message that notices and toasts show.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tivak::core {

// What kind of message the preview is of, as the service marks it.
enum class PreviewKind : std::uint8_t { none, call, joined, other };

struct MessagePreview {
  enum class Kind : std::uint8_t { nothing, text, gif, files, joined, other };
  Kind kind = Kind::nothing;
  std::string text;         // for text
  std::uint32_t files = 0;  // for files

  // Joined and other notices keep their kind; a text that is only a link on the GIF
  // provider's media host (compared without regard to ASCII case) is a GIF; any other text is
  // kept as given; an empty text with files counts the files.
  static MessagePreview from_parts(std::optional<std::string_view> text, std::uint32_t file_count,
                                   PreviewKind kind, std::string_view gif_media_host);

  friend bool operator==(const MessagePreview&, const MessagePreview&) = default;
};

}  // namespace tivak::core
