#pragma once

// Voice presence and the inbox of the demo world as line event frames: bo and dani seated in
// the lounge (dani sharing), and three notifications for ana.

#include "core/demo/message_frames.hpp"

namespace tivak::core::demo::seed {

Frames seat_and_notification_events();

}  // namespace tivak::core::demo::seed
