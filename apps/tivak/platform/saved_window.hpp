#pragma once

// The main window's saved placement, kept in window.json in the data folder.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::app {

// In the window system's pixel units. A number that is not finite is written as null, and
// such a file then does not read, so the window opens at its default placement.
struct Saved {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool maximized = false;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Saved>("Saved", required("x", &Saved::x), required("y", &Saved::y),
                         required("width", &Saved::width), required("height", &Saved::height),
                         defaulted("maximized", &Saved::maximized));
  }
  friend bool operator==(const Saved&, const Saved&) = default;
};

inline constexpr std::string_view kWindowFile = "window.json";

// Writes window.json through a temporary file and a rename, so it is never left torn.
std::expected<void, std::string> save_window(const std::filesystem::path& data_folder,
                                             const Saved& saved);

// The saved placement; none when nothing was saved; the failure text (with its position)
// when the file cannot be read or does not read as a placement.
std::expected<std::optional<Saved>, std::string> load_window(
    const std::filesystem::path& data_folder);

}  // namespace tivak::app
