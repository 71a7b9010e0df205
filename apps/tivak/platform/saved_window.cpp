#include "tivak/platform/saved_window.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "base/saved_file.hpp"

namespace tivak::app {

namespace json = base::json;

std::expected<void, std::string> save_window(const std::filesystem::path& data_folder,
                                             const Saved& saved) {
  return base::save_file(data_folder / kWindowFile, json::to_text(saved));
}

std::expected<std::optional<Saved>, std::string> load_window(
    const std::filesystem::path& data_folder) {
  const std::filesystem::path path = data_folder / kWindowFile;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    if (error)
      return std::unexpected(fmt::format("cannot look for {}: {}", path.string(), error.message()));
    return std::optional<Saved>{};
  }
  std::ifstream file(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(file), {});
  if (file.bad() || !file.is_open())
    return std::unexpected(fmt::format("cannot read {}", path.string()));
  auto saved = json::from_text<Saved>(text);
  if (!saved) return std::unexpected(saved.error().text());
  return std::optional<Saved>(*saved);
}

}  // namespace tivak::app
