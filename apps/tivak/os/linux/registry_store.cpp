#include "tivak/os/linux/registry_store.hpp"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "base/saved_file.hpp"

namespace tivak::app {

namespace json = base::json;

RegistryTextStep registry_text_step(std::string_view key_path, std::string_view value_name,
                                    std::string_view data) {
  return {std::string(key_path), std::string(value_name), std::string(data)};
}

RegistryTextStep registry_text_step_taking(std::string_view key_path, std::string_view value_name,
                                           std::string&& data) {
  return {std::string(key_path), std::string(value_name), std::move(data)};
}

std::expected<RegistryStore, std::string> read_registry_store(
    const std::filesystem::path& data_folder) {
  const std::filesystem::path path = data_folder / kRegistryFile;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    if (error) {
      return std::unexpected(fmt::format("cannot look for {}: {}", path.string(), error.message()));
    }
    return RegistryStore{};
  }
  std::ifstream file(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(file), {});
  if (!file.is_open() || file.bad()) {
    return std::unexpected(fmt::format("cannot read {}", path.string()));
  }
  auto store = json::from_text<RegistryStore>(text);
  if (!store) {
    return std::unexpected(
        fmt::format("{} does not read: {}", path.string(), store.error().text()));
  }
  return std::move(*store);
}

std::expected<void, std::string> apply_registry_step(const RegistryTextStep& step,
                                                     const std::filesystem::path& data_folder) {
  auto store = read_registry_store(data_folder);
  if (!store) return std::unexpected(std::move(store.error()));
  json::OrderedMap<std::string, std::string>* key = store->find_value(step.key_path);
  if (key == nullptr)
    key = &store->emplace_back(step.key_path, json::OrderedMap<std::string, std::string>{}).second;
  key->put(step.value_name, step.data);

  std::error_code error;
  std::filesystem::create_directories(data_folder, error);
  if (error) {
    return std::unexpected(
        fmt::format("cannot create {}: {}", data_folder.string(), error.message()));
  }
  return base::save_file(data_folder / kRegistryFile,
                         json::to_text(*store, json::Writer::Style::pretty));
}

}  // namespace tivak::app
