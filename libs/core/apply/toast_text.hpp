#pragma once

// The parts of a toast that describe a message: its kind, and the text or the short note
// ("said") shown in place of a text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "core/change.hpp"
#include "core/line/records/preview.hpp"
#include "core/state/message_preview.hpp"

namespace tivak::core {

// In this order: the number is the toast's kind.
enum class ToastKind : std::uint8_t {
  server_message,
  dm,
  new_messages,
  folded_marks,
  mention,
  missed_call,
  friend_request,
  friend_accepted,
  new_conversation,
  added_to_group,
  kicked,
  banned,
  ring,
};

// What a toast says in place of a text, in this order: a GIF, files (with their count), a
// member joined, a kind of message this client does not know.
enum class ToastSaid : std::uint8_t { gif, files, joined, unknown_kind };

// The static media host of the GIF service: a link there alone is shown as "a GIF".
inline constexpr std::string_view kGifMediaHost = "media.gifs.tivak.chat";

ToastChange toast_of(ToastKind kind);
ToastChange::Tag said_of(ToastSaid said, std::optional<std::uint32_t> count = std::nullopt);

struct ToastText {
  std::optional<std::string> text;
  std::optional<ToastChange::Tag> said;

  // From a message's text, file count and kind.
  static ToastText from_preview(std::optional<std::string_view> text, std::uint32_t file_count,
                                PreviewKind kind);
};

// The kind a line record gives: absent is an ordinary message, a word not known is other.
PreviewKind preview_kind(const std::optional<base::json::Open<line::MessageKind>>& kind);

}  // namespace tivak::core
