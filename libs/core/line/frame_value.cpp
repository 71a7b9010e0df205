#include "core/line/frame_value.hpp"

#include "core/line/frame.hpp"

namespace tivak::core::line {
namespace {

constexpr std::string_view kNotAnObject = "a frame is an object";
constexpr std::string_view kNoKnownFrame = "no known frame has these keys";

template <class R>
std::expected<Frame, FrameError> record_frame(json::Value value) {
  auto record = json::from_value<R>(std::move(value));
  if (!record) return std::unexpected(FrameError::json(std::move(record.error())));
  return Frame{std::move(*record)};
}

}  // namespace

std::expected<Frame, FrameError> Frame::parse_value(json::Value value) {
  if (!value.is_object()) return std::unexpected(FrameError::not_a_frame(kNotAnObject));
  bool has_r = false;
  bool has_e = false;
  bool has_d = false;
  std::optional<std::string_view> t;
  for (const auto& [key, member] : value.get_ref<const json::Object&>()) {
    if (key == "r") has_r = true;
    if (key == "e") has_e = true;
    if (key == "d") has_d = true;
    if (key == "t" && member.is_string()) t = member.get_ref<const std::string&>();
  }
  switch (kind_of(has_r, has_e, has_d, t)) {
    case FrameKind::none:
      return std::unexpected(FrameError::not_a_frame(kNoKnownFrame));
    case FrameKind::answer:
      return record_frame<AnswerFrame>(std::move(value));
    case FrameKind::error:
      return record_frame<ErrorFrame>(std::move(value));
    case FrameKind::ready:
      return record_frame<Ready>(std::move(value));
    case FrameKind::follow:
      return record_frame<FollowFrame>(std::move(value));
    case FrameKind::unfollow:
      return record_frame<UnfollowFrame>(std::move(value));
    case FrameKind::ping:
      return Frame{PingFrame{}};
    case FrameKind::move:
      return Frame{MoveFrame{}};
    case FrameKind::event:
      break;
  }
  auto fields = json::from_value<EventFrameFields>(std::move(value));
  if (!fields) return std::unexpected(FrameError::json(std::move(fields.error())));
  auto event = Event::from_value(fields->t, std::move(fields->d));
  if (!event) return std::unexpected(FrameError::json(std::move(event.error())));
  return Frame{EventFrame{fields->c, fields->n, std::move(*event), std::move(fields->g)}};
}

}  // namespace tivak::core::line
