#pragma once

// Turns one websocket text message into the frame items of its lines: one line, one frame;
// empty lines and lines that fit no frame are skipped, frames that do not read become items
// the machine can still act on.

#include <optional>
#include <string_view>
#include <vector>

#include "core/line/machine/line_input.hpp"

namespace tivak::core::line {

class LineReader {
 public:
  explicit LineReader(std::string_view message) : rest_(message) {}

  // The next line's item; none once the message has no more lines.
  std::optional<FrameItem> next_frame();

 private:
  std::optional<std::string_view> next_line();
  std::optional<std::string_view> rest_;
};

// Every item of a message, in the order of its lines.
std::vector<FrameItem> read_message(std::string_view message);

}  // namespace tivak::core::line
