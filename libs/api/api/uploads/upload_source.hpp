#pragma once

// A file handed to an upload: its name, its own content type when known, and its contents,
// either in memory or as a file on disk that the upload reads when it runs.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace tivak::api::upload {

// Bytes in memory, or a path read when the upload runs.
using FileData = std::variant<std::string, std::filesystem::path>;

struct UploadSource {
  std::string file_name;
  std::optional<std::string> content_type;  // none: the part carries no content type
  FileData data;

  friend bool operator==(const UploadSource&, const UploadSource&) = default;
};

}  // namespace tivak::api::upload
