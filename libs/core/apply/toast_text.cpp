#include "core/apply/toast_text.hpp"

namespace tivak::core {

ToastChange toast_of(ToastKind kind) {
  ToastChange toast;
  toast.kind = static_cast<std::uint8_t>(kind);
  return toast;
}

ToastChange::Tag said_of(ToastSaid said, std::optional<std::uint32_t> count) {
  return ToastChange::Tag{static_cast<std::uint8_t>(said), count};
}

ToastText ToastText::from_preview(std::optional<std::string_view> text, std::uint32_t file_count,
                                  PreviewKind kind) {
  const auto preview = MessagePreview::from_parts(text, file_count, kind, kGifMediaHost);
  switch (preview.kind) {
    case MessagePreview::Kind::nothing:
      return {};
    case MessagePreview::Kind::text:
      return {preview.text, std::nullopt};
    case MessagePreview::Kind::gif:
      return {std::nullopt, said_of(ToastSaid::gif)};
    case MessagePreview::Kind::files:
      return {std::nullopt, said_of(ToastSaid::files, preview.files)};
    case MessagePreview::Kind::joined:
      return {std::nullopt, said_of(ToastSaid::joined)};
    case MessagePreview::Kind::other:
      return {std::nullopt, said_of(ToastSaid::unknown_kind)};
  }
  return {};
}

PreviewKind preview_kind(const std::optional<base::json::Open<line::MessageKind>>& kind) {
  if (!kind) return PreviewKind::none;
  const auto word = kind->word();
  if (!word) return PreviewKind::other;
  return *word == line::MessageKind::call ? PreviewKind::call : PreviewKind::joined;
}

}  // namespace tivak::core
