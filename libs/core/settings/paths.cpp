#include "core/settings/paths.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace tivak::core::paths {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absolute_from_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

bool safe_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

}  // namespace

std::optional<fs::path> roaming_dir() {
  if (auto config = absolute_from_env("XDG_CONFIG_HOME")) return config;
  if (auto home = absolute_from_env("HOME")) return *home / ".config";
  return std::nullopt;
}

std::optional<fs::path> data_dir() {
  auto roaming = roaming_dir();
  if (!roaming) return std::nullopt;
  return *roaming / "Tivak";
}

std::optional<std::string> folder_name_for(const api::BaseAddress& base) {
  std::string name = base.host;
  if (base.port) name += fmt::format("-{}", *base.port);
  for (char& c : name) {
    if (!safe_char(c)) c = '_';
  }
  // Such a name would step out of the program's folder.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

std::optional<fs::path> data_dir_for(const api::BaseAddress& base) {
  auto folder = data_dir();
  auto name = folder_name_for(base);
  if (!folder || !name) return std::nullopt;
  return *folder / *name;
}

std::expected<void, std::string> make_private_folders(const fs::path& folder) {
  fs::path at;
  for (const auto& part : folder) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return std::unexpected(fmt::format("cannot create {}: {}", at.string(), std::strerror(errno)));
  }
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return std::unexpected(fmt::format("{} is not a folder", folder.string()));
  }
  return {};
}

}  // namespace tivak::core::paths
