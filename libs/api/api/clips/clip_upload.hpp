#pragma once

// What the clip upload takes, and the quota answer of the clip calls.

#include <cstdint>
#include <optional>
#include <string>

#include "api/api/blob_blocks/upload_source.hpp"
#include "api/api/uploads/upload_source.hpp"
#include "base/json.hpp"

namespace tivak::api {

// The poster picture of a clip, JPEG bytes with their size in pixels.
struct ClipPoster {
  std::string jpeg;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct ClipUpload {
  blob_blocks::UploadSource source;
  std::string content_type;  // "video/mp4" unless told otherwise
  std::optional<double> duration_seconds;
  std::optional<std::string> name;
  std::optional<std::string> game;
  std::optional<std::string> replaces_id;
  std::optional<std::string> poster;  // JPEG bytes
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  blob_blocks::UploadProgress progress;
};

// A clip as the core hands it over: the file or its bytes, with what the commit tells of it.
// Width and height go with the poster.
struct ClipToUpload {
  upload::FileData data;
  std::optional<std::string> content_type;  // none: "video/mp4"
  std::optional<double> duration_seconds;
  std::optional<std::string> name;
  std::optional<std::string> game;
  std::optional<std::string> replaces_id;
  std::optional<ClipPoster> poster;
  blob_blocks::UploadProgress progress;
};

struct ClipQuotaDto {
  double used = 0;
  double limit = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<ClipQuotaDto>("ClipQuotaDto", defaulted("used", &ClipQuotaDto::used),
                                defaulted("limit", &ClipQuotaDto::limit));
  }
  friend bool operator==(const ClipQuotaDto&, const ClipQuotaDto&) = default;
};

}  // namespace tivak::api
