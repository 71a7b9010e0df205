#include "api/auth/stored_session.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "base/saved_file.hpp"

namespace tivak::api {

std::string StoredSession::to_file_text() const {
  return base::json::to_text(*this, base::json::Writer::Style::pretty);
}

std::optional<StoredSession> StoredSession::from_file_text(std::string_view text) {
  // Only an object: a bare value or an array is no session file.
  base::json::TextReader probe(text);
  if (probe.peek() != '{') return std::nullopt;
  auto session = base::json::from_text_counting_all<StoredSession>(text);
  if (!session) return std::nullopt;
  return std::move(*session);
}

std::optional<StoredSession> StoredSession::read(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return from_file_text(text);
}

std::expected<void, std::string> StoredSession::write(const std::filesystem::path& path,
                                                      const StoredSession& session) {
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
      return std::unexpected(
          fmt::format("cannot create {}: {}", path.parent_path().string(), error.message()));
    }
  }
  return base::save_file(path, session.to_file_text());
}

std::expected<void, std::string> StoredSession::remove(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    return std::unexpected(fmt::format("cannot remove {}: {}", path.string(), error.message()));
  }
  return {};
}

}  // namespace tivak::api
