#pragma once

// The line's frame envelope: every websocket text from the service is one JSON object whose
// top-level keys tell its kind. `Envelope::read` walks those keys keeping views into the text;
// `Frame::parse_text` then reads what the kind carries into a `Frame` that owns everything.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/json.hpp"
#include "core/line/event.hpp"
#include "core/line/server_frame.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

struct ClientFrame;

enum class FrameKind : std::uint8_t {
  answer = 0,
  error = 1,
  event = 2,
  ready = 3,
  follow = 4,
  unfollow = 5,
  ping = 6,
  move = 7,
  none = 255
};

// What the line session prints for a kind.
std::string_view display_name(FrameKind kind);

// Why a frame did not read.
struct FrameError {
  enum class Kind : std::uint8_t { not_a_frame, json };
  Kind kind = Kind::json;
  json::Error error;  // for not_a_frame, a fixed text without position

  static FrameError not_a_frame(std::string_view text);
  static FrameError json(json::Error error);

  // "not a frame: {}" or "frame: {}" (a reading failure's text with its position).
  std::string text() const;
  // The same, capped for a log line: failure texts may quote whole strings of the frame.
  std::string log_text() const;

  friend bool operator==(const FrameError&, const FrameError&) = default;
};

inline constexpr std::size_t kLoggedFrameErrorLimit = 512;

// The top-level view of one frame text; borrows from it (but for a `t` with escapes) and
// lives while that frame is read.
class Envelope {
 public:
  static json::Result<Envelope> read(std::string_view text);

  std::string_view text() const { return text_; }
  // The text of `t` when it is a JSON string, decoded.
  std::optional<std::string_view> t() const;
  // The exact JSON text of each key's value, when the key is present (null included).
  std::optional<std::string_view> r, e, d, c, n, g;
  FrameKind kind = FrameKind::none;

 private:
  std::string_view text_;
  std::optional<std::string_view> t_view_;
  std::optional<std::string> t_decoded_;  // only when the string held escapes
};

struct EventFrame {
  std::optional<std::uint64_t> c;  // the group the event belongs to
  std::optional<std::uint64_t> n;  // its number in that group
  Event event;
  std::vector<Uuid> g;

  friend bool operator==(const EventFrame&, const EventFrame&) = default;
};

struct PingFrame {
  friend bool operator==(const PingFrame&, const PingFrame&) = default;
};
struct MoveFrame {
  friend bool operator==(const MoveFrame&, const MoveFrame&) = default;
};

struct Frame {
  using Kinds = std::variant<Ready, EventFrame, AnswerFrame, ErrorFrame, FollowFrame, UnfollowFrame,
                             PingFrame, MoveFrame>;
  Kinds kind;

  // The kind rule: `r` decides first, then `d`, then the word in `t`.
  static FrameKind kind_of(bool has_r, bool has_e, bool has_d, std::optional<std::string_view> t);

  // Reads the frame whose envelope was read from the same text.
  static std::expected<Frame, FrameError> parse_text(const Envelope& envelope);

  // Reads a frame composed as a parsed value, taking it over.
  static std::expected<Frame, FrameError> parse_value(json::Value value);

  // Compact JSON text of a frame the client sends. Our writer cannot fail on these frames.
  static std::string write(const ClientFrame& frame);

  template <class T>
  const T* get() const {
    return std::get_if<T>(&kind);
  }

  friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace tivak::core::line
