#include "core/line/connection/line_reader.hpp"

#include "base/log/logger.hpp"

namespace tivak::core::line {
namespace {

constexpr std::string_view kLog = "tivak_core::line::heard";
constexpr std::size_t kLoggedNameLimit = 64;

std::string_view kind_name(FrameKind kind) {
  switch (kind) {
    case FrameKind::answer:
      return "Answer";
    case FrameKind::error:
      return "Error";
    case FrameKind::event:
      return "Event";
    case FrameKind::ready:
      return "Ready";
    case FrameKind::follow:
      return "Follow";
    case FrameKind::unfollow:
      return "Unfollow";
    case FrameKind::ping:
      return "Ping";
    case FrameKind::move:
      return "Move";
    case FrameKind::none:
      break;
  }
  return "None";
}

// A raw value that reads as an unsigned 64-bit number.
std::optional<std::uint64_t> number_in(std::optional<std::string_view> raw) {
  if (!raw) return std::nullopt;
  auto number = base::json::from_text<std::uint64_t>(*raw);
  if (!number) return std::nullopt;
  return *number;
}

// A frame name for a log line: the service chooses it, so its length is capped.
std::string_view logged_name(std::optional<std::string_view> name) {
  if (!name) return {};
  return name->substr(0, kLoggedNameLimit);
}

}  // namespace

std::optional<std::string_view> LineReader::next_line() {
  if (!rest_) return std::nullopt;
  const std::string_view text = *rest_;
  const auto end = text.find('\n');
  if (end == std::string_view::npos) {
    rest_.reset();
    return text;
  }
  rest_ = text.substr(end + 1);
  return text.substr(0, end);
}

std::optional<FrameItem> LineReader::next_frame() {
  while (const auto line = next_line()) {
    if (line->empty()) continue;
    auto envelope = Envelope::read(*line);
    if (!envelope) {
      base::log::warn(kLog, "a line from the server that is not a JSON object, skipped");
      continue;
    }
    if (envelope->kind == FrameKind::none) continue;
    auto frame = Frame::parse_text(*envelope);
    if (frame) return FrameItem{std::move(*frame)};

    const auto name = envelope->t();
    std::string error = frame.error().log_text();
    base::log::debug(kLog, "a frame that does not read ({} {}): {}", kind_name(envelope->kind),
                     logged_name(name), error);
    switch (envelope->kind) {
      case FrameKind::answer:
      case FrameKind::error:
        return FrameItem{AnswerNotRead{std::move(error)}};
      case FrameKind::event:
        return FrameItem{EventNotRead{std::string(name.value_or("")), std::move(error),
                                      number_in(envelope->c), number_in(envelope->n)}};
      case FrameKind::ready:
        return FrameItem{ReadyNotRead{std::move(error)}};
      default:
        break;  // a follow, unfollow, ping or move that does not read is dropped
    }
  }
  return std::nullopt;
}

std::vector<FrameItem> read_message(std::string_view message) {
  std::vector<FrameItem> items;
  LineReader reader(message);
  while (auto item = reader.next_frame())
    items.push_back(std::move(*item));
  return items;
}

}  // namespace tivak::core::line
