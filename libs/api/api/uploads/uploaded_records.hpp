#pragma once

// The answers of the two file uploads into a channel: the commit of a direct upload, and the
// single multipart upload of a small file. Every key may be missing.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct DirectUpload {
  std::string url;
  std::string file_name;
  std::optional<std::string> content_type;
  double size_mb = 0;
  std::optional<std::string> expires_at;  // as received; not read as a time

  static constexpr auto json_record() {
    using namespace base::json;
    using D = DirectUpload;
    return record<D>(
        "DirectUpload", defaulted("url", &D::url), defaulted("fileName", &D::file_name),
        optional_defaulted("contentType", &D::content_type), defaulted("sizeMb", &D::size_mb),
        optional_defaulted("expiresAt", &D::expires_at));
  }
  friend bool operator==(const DirectUpload&, const DirectUpload&) = default;
};

// Here the content type is a plain text: null does not read.
struct UploadedAttachment {
  std::string url;
  std::string file_name;
  std::string content_type;
  double size_mb = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using U = UploadedAttachment;
    return record<U>("UploadedAttachment", defaulted("url", &U::url),
                     defaulted("fileName", &U::file_name),
                     defaulted("contentType", &U::content_type), defaulted("sizeMb", &U::size_mb));
  }
  friend bool operator==(const UploadedAttachment&, const UploadedAttachment&) = default;
};

}  // namespace tivak::api
