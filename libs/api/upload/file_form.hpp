#pragma once

// The multipart body of a file upload: one part holding the file, with its name and, when
// given, its own content type (nothing is guessed from the file name).

#include <expected>
#include <optional>
#include <string>

#include "api/error.hpp"
#include "api/http/request.hpp"

namespace tivak::api::upload {

struct UploadFile {
  std::string name;
  std::string bytes;
  std::optional<std::string> content_type;  // "image/png"...
};

// The part, not yet named; a content type that is no MIME type fails as Decode "content type
// {given}: {what is wrong}".
std::expected<http::FormPart, ApiFailure> file_part(UploadFile file);

// A form with the file as its one part, named "file".
std::expected<http::Multipart, ApiFailure> file_form(UploadFile file);

}  // namespace tivak::api::upload
