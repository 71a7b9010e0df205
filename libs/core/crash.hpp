#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tivak::core::crash {

// The text of a crash report: "Error: {message}", then "\n    at {location}" when known, then
// "\n\nStack:\n{stack}" when the stack holds more than white space (its trailing white space cut).
std::string report_text(std::string_view message, std::optional<std::string_view> location,
                        std::string_view stack);

// Leaves the text as crash-pending.txt in the folder (made when missing), replacing any earlier
// report. Never fails: a report that cannot be written is lost, the program is ending anyway.
void write_pending(const std::filesystem::path& folder, std::string_view text);

}  // namespace tivak::core::crash
