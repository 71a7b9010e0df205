#include "api/upload/file_form.hpp"

#include <fmt/format.h>

#include "api/http/mime_type.hpp"

namespace tivak::api::upload {

std::expected<http::FormPart, ApiFailure> file_part(UploadFile file) {
  if (file.content_type) {
    if (auto checked = http::check_mime_type(*file.content_type); !checked) {
      return std::unexpected(ApiFailure{ApiFailure::Decode{
          fmt::format("content type {}: {}", *file.content_type, checked.error())}});
    }
  }
  return http::FormPart{.name = {},
                        .bytes = std::move(file.bytes),
                        .file_name = std::move(file.name),
                        .content_type = std::move(file.content_type)};
}

std::expected<http::Multipart, ApiFailure> file_form(UploadFile file) {
  auto part = file_part(std::move(file));
  if (!part) return std::unexpected(std::move(part.error()));
  part->name = "file";
  http::Multipart form;
  form.parts.push_back(std::move(*part));
  return form;
}

}  // namespace tivak::api::upload
