#include "core/demo/frame_feed.hpp"

#include <fmt/format.h>

#include "base/fatal.hpp"
#include "base/json/writer.hpp"
#include "core/apply/apply_event.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/line/frame.hpp"

namespace tivak::core::demo {

void apply_line_frame(Actor& actor, State& state, base::json::Value frame) {
  auto parsed = line::Frame::parse_value(std::move(frame));
  if (!parsed) return;
  if (auto* event = std::get_if<line::EventFrame>(&parsed->kind)) {
    apply_line_event(actor, state, std::move(event->event));
  }
}

namespace seed {

FrameApplier::FrameApplier() {
  view_.media = std::string(kMediaBase);
}

void FrameApplier::apply(State& state, const base::json::Value& frame) {
  auto parsed = line::Frame::parse_value(frame);
  if (!parsed) {
    base::fatal(
        fmt::format("a demo frame reads: {}: {}", parsed.error().text(), base::json::dump(frame)));
  }
  auto* event = std::get_if<line::EventFrame>(&parsed->kind);
  if (!event) return;
  FollowUps dropped;
  EventContext context{state, view_, dropped, {}, kClockMs};
  apply_event(context, std::move(event->event));
}

}  // namespace seed
}  // namespace tivak::core::demo
