#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "api/api_base.hpp"

namespace tivak::core::paths {

// The user's roaming application-data folder: $XDG_CONFIG_HOME when it is an absolute path,
// else ~/.config; none when neither is known. Only names the folder.
std::optional<std::filesystem::path> roaming_dir();

// The program's data folder: "Tivak" in the roaming folder. Asked afresh by every user; nothing
// is created.
std::optional<std::filesystem::path> data_dir();

// The sub-folder name for a service: its host, or "{host}-{port}" with a port, every character
// other than an ASCII letter, digit, "-" and "." replaced by "_"; none for "." and "..".
std::optional<std::string> folder_name_for(const api::BaseAddress& base);

// The client's data folder for a service: the program's data folder with the service's
// sub-folder.
std::optional<std::filesystem::path> data_dir_for(const api::BaseAddress& base);

// Creates the folder and its missing parents, readable by the owner only.
std::expected<void, std::string> make_private_folders(const std::filesystem::path& folder);

}  // namespace tivak::core::paths
