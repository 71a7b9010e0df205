#include "core/settings/settings_file.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include "base/log/logger.hpp"
#include "base/saved_file.hpp"
#include "core/settings/paths.hpp"
#include "core/site.hpp"

namespace tivak::core {
namespace fs = std::filesystem;
namespace json = base::json;
namespace log = base::log;

namespace {

constexpr std::string_view kTarget = "tivak_core::settings";
// Where an unreadable settings file is kept, so that the next save loses nothing.
constexpr std::string_view kUnreadableCopy = "settings.json.unreadable";

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

void keep_unreadable_copy(const fs::path& path) {
  const fs::path copy = path.parent_path() / kUnreadableCopy;
  std::error_code error;
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error);
  if (error) {
    log::warn(kTarget, "the unreadable {} could not be kept as {}: {}", path.string(),
              copy.string(), error.message());
  } else {
    log::warn(kTarget, "the unreadable {} is kept as {}", path.string(), copy.string());
  }
}

}  // namespace

json::Result<SettingsFile> SettingsFile::from_text(std::string_view text) {
  json::TextReader reader(text);
  SettingsFile out;
  if (reader.peek() != '{') {
    if (reader.peek() < 0) {
      reader.eof_value();
    } else {
      reader.invalid_type("a settings object");
    }
    return std::unexpected(reader.take_error());
  }
  if (!json::Codec<SettingsFile>::read_object(reader, out)) {
    return std::unexpected(reader.take_error());
  }
  if (reader.peek() >= 0) {
    reader.fail_at_peek(json::msg::trailing_characters);
    return std::unexpected(reader.take_error());
  }
  return out;
}

std::string SettingsFile::to_text() const {
  return json::to_text(*this, json::Writer::Style::pretty);
}

std::optional<std::string> gateway_for_service(const std::optional<std::string>& gateway,
                                               const api::BaseAddress& base) {
  if (!gateway) return std::nullopt;
  auto parsed = boost::urls::parse_uri(*gateway);
  if (!parsed || !parsed->has_authority()) return std::nullopt;
  if (ascii_lower(parsed->scheme()) != base.scheme) return std::nullopt;
  const std::string host = ascii_lower(parsed->encoded_host());
  if (host.empty() || site_of_host(host) != site_of_host(base.host)) return std::nullopt;
  return gateway;
}

SettingsFile SettingsFile::load(const std::optional<fs::path>& folder,
                                const api::BaseAddress& base) {
  SettingsFile file;
  if (folder) {
    const fs::path path = *folder / kFileName;
    if (auto text = read_file(path)) {
      if (auto read = from_text(*text)) {
        file = std::move(*read);
      } else {
        const std::string why = read.error().text();
        log::warn(kTarget, "{} does not read ({}); the defaults stand", path.string(), why);
        log::debug(kTarget, "{} does not read: {}", path.string(), why);
        keep_unreadable_copy(path);
      }
    }
  }
  file.dm_categories.ensure_builtin();
  file.gateway = gateway_for_service(file.gateway, base);
  return file;
}

std::expected<void, std::string> Settings::write_json(const fs::path& folder,
                                                      const SettingsFile& file) {
  const fs::path path = folder / SettingsFile::kFileName;
  std::expected<void, std::string> saved = paths::make_private_folders(folder);
  if (saved) saved = base::save_file(path, file.to_text());
  if (!saved) log::warn(kTarget, "{} was not saved: {}", path.string(), saved.error());
  return saved;
}

}  // namespace tivak::core
