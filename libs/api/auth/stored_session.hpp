#pragma once

// The signed-in session as `session.json` keeps it across restarts. The file holds the
// access and refresh tokens: it is written readable by its owner only, and nothing here
// logs or prints its contents.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct StoredSession {
  std::optional<std::string> token;
  std::optional<std::string> refresh_token;
  std::int64_t token_refreshed_at = 0;  // milliseconds since 1970; 0 means never refreshed
  std::optional<std::string> user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> email;
  bool is_guest = false;
  std::uint32_t flags = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using S = StoredSession;
    return record<S>(
        "StoredSession", optional_defaulted("token", &S::token),
        optional_defaulted("refreshToken", &S::refresh_token),
        defaulted("tokenRefreshedAt", &S::token_refreshed_at),
        optional_defaulted("userId", &S::user_id), optional_defaulted("nickname", &S::nickname),
        optional_defaulted("avatarUrl", &S::avatar_url),
        optional_defaulted("bannerUrl", &S::banner_url),
        optional_defaulted("bannerColor", &S::banner_color),
        optional_defaulted("avatarColor", &S::avatar_color), optional_defaulted("email", &S::email),
        defaulted("isGuest", &S::is_guest), defaulted("flags", &S::flags));
  }
  friend bool operator==(const StoredSession&, const StoredSession&) = default;

  // The file's text: one object, two-space indents, all twelve keys in order, no line break
  // after the closing brace.
  std::string to_file_text() const;
  // The session a file's text holds; none for anything but one well-formed session object.
  static std::optional<StoredSession> from_file_text(std::string_view text);

  // None when the file is missing, cannot be read or does not read as a session.
  static std::optional<StoredSession> read(const std::filesystem::path& path);
  // Creates the folder when needed and replaces the file whole; on failure the earlier file
  // stays as it was. The error names what failed, never the session's contents.
  static std::expected<void, std::string> write(const std::filesystem::path& path,
                                                const StoredSession& session);
  // Deletes the file; a file that is not there counts as removed.
  static std::expected<void, std::string> remove(const std::filesystem::path& path);
};

}  // namespace tivak::api
