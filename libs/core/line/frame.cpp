#include "core/line/frame.hpp"

#include <fmt/format.h>

namespace tivak::core::line {
namespace {

constexpr std::string_view kNotAnEnvelope = "a frame: a JSON object";
constexpr std::string_view kNoKnownFrame = "no known frame has these keys";
constexpr std::string_view kEventWithoutName = "an event names itself in t";

// Cuts a text to at most `limit` bytes on a character boundary.
std::string capped(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  text.resize(end);
  text += "…";
  return text;
}

template <class R>
std::expected<Frame, FrameError> record_frame(std::string_view text) {
  auto record = json::from_text<R>(text);
  if (!record) return std::unexpected(FrameError::json(std::move(record.error())));
  return Frame{std::move(*record)};
}

// Reads one kept value of an event frame on its own; positions count within that value.
template <class T>
json::Result<T> kept(std::optional<std::string_view> text) {
  if (!text) return T{};
  return json::from_text<T>(*text);
}

}  // namespace

std::string_view display_name(FrameKind kind) {
  switch (kind) {
    case FrameKind::answer:
      return "answer";
    case FrameKind::error:
      return "error";
    case FrameKind::event:
      return "event";
    case FrameKind::ready:
      return "ready";
    case FrameKind::follow:
      return "follow";
    case FrameKind::unfollow:
      return "unfollow";
    case FrameKind::ping:
      return "ping";
    case FrameKind::move:
      return "move";
    case FrameKind::none:
      break;
  }
  return "none";
}

FrameError FrameError::not_a_frame(std::string_view text) {
  return {Kind::not_a_frame, json::Error{std::string(text)}};
}

FrameError FrameError::json(json::Error error) {
  return {Kind::json, std::move(error)};
}

std::string FrameError::text() const {
  if (kind == Kind::not_a_frame) return fmt::format("not a frame: {}", error.message);
  return fmt::format("frame: {}", error.text());
}

std::string FrameError::log_text() const {
  return capped(text(), kLoggedFrameErrorLimit);
}

std::optional<std::string_view> Envelope::t() const {
  if (t_decoded_) return std::string_view(*t_decoded_);
  return t_view_;
}

json::Result<Envelope> Envelope::read(std::string_view text) {
  json::TextReader r(text);
  Envelope envelope;
  envelope.text_ = text;
  const int first = r.peek();
  if (first < 0) {
    r.eof_value();
    return std::unexpected(r.take_error());
  }
  if (first != '{') {
    r.invalid_type(kNotAnEnvelope);
    return std::unexpected(r.take_error());
  }
  r.bump();
  std::optional<std::string_view> t_text;
  if (r.peek() == '}') {
    r.bump();
  } else {
    std::string scratch;
    bool more = true;
    while (more) {
      std::string_view key;
      std::string_view value;
      if (!r.read_key(key, scratch) || !r.expect_colon() || !r.skip_value(&value)) {
        return std::unexpected(r.take_error());
      }
      // A repeated key: the later value replaces the earlier one.
      if (key.size() == 1) {
        switch (key[0]) {
          case 't':
            t_text = value;
            break;
          case 'r':
            envelope.r = value;
            break;
          case 'e':
            envelope.e = value;
            break;
          case 'd':
            envelope.d = value;
            break;
          case 'c':
            envelope.c = value;
            break;
          case 'n':
            envelope.n = value;
            break;
          case 'g':
            envelope.g = value;
            break;
          default:
            break;
        }
      }
      if (!r.next_in_object(more)) return std::unexpected(r.take_error());
    }
  }
  if (r.peek() >= 0) {
    r.fail_at_peek(json::msg::trailing_characters);
    return std::unexpected(r.take_error());
  }
  // A `t` that is no JSON string counts as absent.
  if (t_text && !t_text->empty() && t_text->front() == '"') {
    json::TextReader t_reader(*t_text);
    std::string_view decoded;
    std::string copy;
    if (t_reader.read_string_view(decoded, copy)) {
      const bool in_place = decoded.data() >= t_text->data() &&
                            decoded.data() + decoded.size() <= t_text->data() + t_text->size();
      if (in_place) {
        envelope.t_view_ = decoded;
      } else {
        envelope.t_decoded_ = std::string(decoded);
      }
    }
  }
  envelope.kind = Frame::kind_of(envelope.r.has_value(), envelope.e.has_value(),
                                 envelope.d.has_value(), envelope.t());
  return envelope;
}

FrameKind Frame::kind_of(bool has_r, bool has_e, bool has_d, std::optional<std::string_view> t) {
  if (has_r) return has_e ? FrameKind::error : FrameKind::answer;
  if (has_d) return FrameKind::event;
  if (!t) return FrameKind::none;
  if (*t == "ready") return FrameKind::ready;
  if (*t == "follow") return FrameKind::follow;
  if (*t == "unfollow") return FrameKind::unfollow;
  if (*t == "ping") return FrameKind::ping;
  if (*t == "move") return FrameKind::move;
  return FrameKind::none;
}

std::expected<Frame, FrameError> Frame::parse_text(const Envelope& envelope) {
  switch (envelope.kind) {
    case FrameKind::none:
      return std::unexpected(FrameError::not_a_frame(kNoKnownFrame));
    case FrameKind::answer:
      return record_frame<AnswerFrame>(envelope.text());
    case FrameKind::error:
      return record_frame<ErrorFrame>(envelope.text());
    case FrameKind::ready:
      return record_frame<Ready>(envelope.text());
    case FrameKind::follow:
      return record_frame<FollowFrame>(envelope.text());
    case FrameKind::unfollow:
      return record_frame<UnfollowFrame>(envelope.text());
    case FrameKind::ping:
      return Frame{PingFrame{}};
    case FrameKind::move:
      return Frame{MoveFrame{}};
    case FrameKind::event:
      break;
  }
  const auto name = envelope.t();
  if (!name || !envelope.d) {
    return std::unexpected(FrameError::json(json::Error{std::string(kEventWithoutName)}));
  }
  auto c = kept<std::optional<std::uint64_t>>(envelope.c);
  if (!c) return std::unexpected(FrameError::json(std::move(c.error())));
  auto n = kept<std::optional<std::uint64_t>>(envelope.n);
  if (!n) return std::unexpected(FrameError::json(std::move(n.error())));
  auto g = kept<std::vector<Uuid>>(envelope.g);
  if (!g) return std::unexpected(FrameError::json(std::move(g.error())));
  auto event = Event::from_text(*name, *envelope.d);
  if (!event) return std::unexpected(FrameError::json(std::move(event.error())));
  return Frame{EventFrame{*c, *n, std::move(*event), std::move(*g)}};
}

}  // namespace tivak::core::line
