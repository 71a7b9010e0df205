#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "api/api_base.hpp"
#include "base/json.hpp"
#include "core/settings/dm_categories.hpp"
#include "core/settings/settings.hpp"

namespace tivak::core {

// The whole of settings.json: the settings' keys, then "dmCategories" and "gateway".
struct SettingsFile : Settings {
  DmCategories dm_categories;
  std::optional<std::string> gateway;  // the line gateway the service named

  static constexpr std::string_view kFileName = "settings.json";

  // Reads the file in the data folder and never fails: without a folder, without a file or
  // with an unreadable one the defaults stand (an unreadable file is logged and a copy of it
  // kept beside it). The built-in DM categories are always added; a gateway outside the
  // service's scheme and site is dropped.
  static SettingsFile load(const std::optional<std::filesystem::path>& folder,
                           const api::BaseAddress& base);

  // Reads settings.json's text: strictly as a whole, leniently key by key.
  static base::json::Result<SettingsFile> from_text(std::string_view text);

  // The file's text: pretty, keys in order, no line feed at the end.
  std::string to_text() const;

  friend bool operator==(const SettingsFile&, const SettingsFile&) = default;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return std::apply(
        [](auto... settings_fields) {
          return record<SettingsFile>("SettingsFile", settings_fields...,
                                      defaulted("dmCategories", &SettingsFile::dm_categories),
                                      optional_defaulted("gateway", &SettingsFile::gateway));
        },
        Settings::json_record().fields);
  }
};

// Keeps a gateway only when it is an address with the service's scheme on the service's site.
std::optional<std::string> gateway_for_service(const std::optional<std::string>& gateway,
                                               const api::BaseAddress& base);

}  // namespace tivak::core
