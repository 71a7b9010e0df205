#include "api/client/session_store.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace tivak::api {
namespace {

namespace fs = std::filesystem;

// Creates the missing folders of `folder`, each readable by the owner only; folders that are
// already there keep their mode.
std::expected<void, std::string> make_private_folders(const fs::path& folder) {
  fs::path at;
  for (const auto& part : folder) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) == 0) continue;
    const int error = errno;
    if (error == EEXIST) {
      std::error_code ignored;
      if (fs::is_directory(at, ignored)) continue;
    }
    return std::unexpected(fmt::format("cannot create {}: {}", at.string(), std::strerror(error)));
  }
  return {};
}

std::expected<void, std::string> remove_leftover(const fs::path& path) {
  fs::path temporary = path;
  temporary += ".tmp";
  std::error_code error;
  fs::remove(temporary, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    return std::unexpected(
        fmt::format("cannot remove {}: {}", temporary.string(), error.message()));
  }
  return {};
}

}  // namespace

std::optional<StoredSession> MemorySessionStore::load() {
  std::lock_guard guard(mutex_);
  return session_;
}

std::expected<void, std::string> MemorySessionStore::save(const StoredSession& session) {
  std::lock_guard guard(mutex_);
  session_ = session;
  return {};
}

std::expected<void, std::string> MemorySessionStore::clear() {
  std::lock_guard guard(mutex_);
  session_.reset();
  return {};
}

std::optional<StoredSession> FileSessionStore::load() {
  return StoredSession::read(path_);
}

std::expected<void, std::string> FileSessionStore::save(const StoredSession& session) {
  if (path_.has_parent_path()) {
    if (auto made = make_private_folders(path_.parent_path()); !made) return made;
  }
  if (auto removed = remove_leftover(path_); !removed) return removed;
  return StoredSession::write(path_, session);
}

std::expected<void, std::string> FileSessionStore::clear() {
  auto removed = StoredSession::remove(path_);
  auto leftover = remove_leftover(path_);
  if (!removed) return removed;
  return leftover;
}

std::shared_ptr<SessionStore> session_store_for(const std::optional<fs::path>& data_folder) {
  if (!data_folder) return std::make_shared<MemorySessionStore>();
  return std::make_shared<FileSessionStore>(*data_folder / FileSessionStore::kFileName);
}

}  // namespace tivak::api
