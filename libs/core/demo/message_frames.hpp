#pragma once

// The general channel's history as the line's own event frames: an optional stress set, an
// evening and a day of messages with a quote, attachments, a thread and a link, then
// reactions, pins, an edit and a link preview. All constants: the same history every run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::demo::seed {

using Frames = std::vector<base::json::Value>;

inline constexpr std::string_view kThreadStart = "0199de8f-6c10-7a1b-8c3d-4e5f6a7b8c01";
inline constexpr std::string_view kQuoting = "0199de8f-7a22-7b2c-9d4e-5f6a7b8c9d02";
inline constexpr std::string_view kCaioReply = "0199de8f-8b34-7c3d-ae5f-6a7b8c9d0e03";
inline constexpr std::string_view kLinkMessage = "0199de90-1a2b-7c3d-8e4f-5a6b7c8d9e10";
inline constexpr std::string_view kModLink = "https://www.nexusmods.com/stardewvalley/mods/2400";

// {"c": 41, "t": name, "d": record}.
base::json::Value event_frame(std::string_view name, base::json::Value record);
// A "message" frame in the general channel, author's name and picture from the people table.
base::json::Value message_event(std::string_view id, std::string_view author, std::string_view text,
                                std::uint64_t at);
base::json::Value reaction_event(std::string_view message_id, std::string_view emoji,
                                 std::string_view user_id, std::optional<std::string_view> parent);
base::json::Value pin_event(std::string_view message_id, std::optional<std::string_view> parent,
                            std::uint64_t pin_second);
// The general channel's frames, in order; reads TIVAK_DEMO_STRESS.
Frames message_events();

}  // namespace tivak::core::demo::seed
