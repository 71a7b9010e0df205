#pragma once

// Where the signed-in session is kept between runs: `session.json` in the data folder, or
// memory only when no data folder is known.

#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "api/auth/stored_session.hpp"

namespace tivak::api {

class SessionStore {
 public:
  virtual ~SessionStore() = default;
  virtual std::optional<StoredSession> load() = 0;
  // The error is a sentence for the log; it never holds the session's contents.
  virtual std::expected<void, std::string> save(const StoredSession& session) = 0;
  virtual std::expected<void, std::string> clear() = 0;
};

class MemorySessionStore final : public SessionStore {
 public:
  std::optional<StoredSession> load() override;
  std::expected<void, std::string> save(const StoredSession& session) override;
  std::expected<void, std::string> clear() override;

 private:
  std::mutex mutex_;
  std::optional<StoredSession> session_;
};

// The file holds the tokens: it is written readable by its owner only, and the folders the
// store creates for it are the owner's only. A ".tmp" left behind by an earlier failed save
// (it may hold tokens, and its mode would pass to the new file) is removed on save and clear.
class FileSessionStore final : public SessionStore {
 public:
  static constexpr const char* kFileName = "session.json";

  explicit FileSessionStore(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  std::optional<StoredSession> load() override;
  std::expected<void, std::string> save(const StoredSession& session) override;
  std::expected<void, std::string> clear() override;

 private:
  std::filesystem::path path_;
};

// The file store of `session.json` in `data_folder`, or the memory store without one.
std::shared_ptr<SessionStore> session_store_for(
    const std::optional<std::filesystem::path>& data_folder);

}  // namespace tivak::api
