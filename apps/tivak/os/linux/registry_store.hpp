#pragma once

// Install and set-up plans write a few text values per user (install folder, uninstall
// command...). Here they go into a store of our own, registry.json in the data folder: an
// object of key paths, each an object of value names and their texts.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::app {

// One plan step: write `data` as the value `value_name` of the key `key_path`.
struct RegistryTextStep {
  std::string key_path;
  std::string value_name;
  std::string data;
  friend bool operator==(const RegistryTextStep&, const RegistryTextStep&) = default;
};

// Copies all three texts.
RegistryTextStep registry_text_step(std::string_view key_path, std::string_view value_name,
                                    std::string_view data);
// Takes over a data text composed at run time.
RegistryTextStep registry_text_step_taking(std::string_view key_path, std::string_view value_name,
                                           std::string&& data);

using RegistryStore =
    base::json::OrderedMap<std::string, base::json::OrderedMap<std::string, std::string>>;

inline constexpr std::string_view kRegistryFile = "registry.json";

// The store as saved; empty when nothing was written yet.
std::expected<RegistryStore, std::string> read_registry_store(
    const std::filesystem::path& data_folder);

// Writes the step's value, creating its key when missing and replacing an earlier value of
// the same name. A store that does not read is left as it is and the step fails.
std::expected<void, std::string> apply_registry_step(const RegistryTextStep& step,
                                                     const std::filesystem::path& data_folder);

}  // namespace tivak::app
