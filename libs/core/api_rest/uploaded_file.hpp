#pragma once

// The core's record of a file put on the service for a chat message, by either upload road.

#include <optional>
#include <string>

#include "api/api/uploads/uploaded_records.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

struct UploadedFile {
  std::string url;
  std::string file_name;
  std::optional<std::string> content_type;
  double size_mb = 0;
  std::optional<std::string> expires_at;

  static constexpr auto json_record() {
    using namespace base::json;
    using U = UploadedFile;
    return record<U>(
        "UploadedFile", defaulted("url", &U::url), defaulted("fileName", &U::file_name),
        optional_defaulted("contentType", &U::content_type), defaulted("sizeMb", &U::size_mb),
        optional_defaulted("expiresAt", &U::expires_at));
  }
  friend bool operator==(const UploadedFile&, const UploadedFile&) = default;
};

inline RestResult<UploadedFile> to_core(const api::DirectUpload& upload) {
  return reshape<UploadedFile>(upload);
}
// The content type is always there (maybe empty); there is never an expiry.
inline RestResult<UploadedFile> to_core(const api::UploadedAttachment& upload) {
  return reshape<UploadedFile>(upload);
}

}  // namespace tivak::core
