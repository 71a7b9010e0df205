#pragma once

#include <cstdint>

namespace tivak::core::line {

// The value front ends watch in `line_status`.
enum class LineStatus : std::uint8_t { off = 0, connecting = 1, up = 2, down = 3 };

// Why the line stopped for good.
enum class DownReason : std::uint8_t { none = 0, version_refused = 1, session_over = 2 };

// What a connection's ready said about the resume its hello asked for.
enum class ResumeOutcome : std::uint8_t { not_asked = 0, resumed = 1, not_resumed = 2 };

// What the REST client's token refresh yielded.
enum class RefreshOutcome : std::uint8_t { refreshed = 0, failed_for_now = 1, refused = 2 };

}  // namespace tivak::core::line
