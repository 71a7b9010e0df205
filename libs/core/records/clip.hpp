#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::core {

// The service's record of one uploaded clip. `created_at` is the service's own text.
struct ClipDto {
  std::string id;
  std::string url;
  std::optional<std::string> content_type;
  std::optional<double> size_mb;
  std::optional<double> duration_seconds;
  std::optional<std::string> name;
  std::optional<std::string> game;
  std::string created_at;
  std::optional<std::string> share_url;
  std::optional<std::string> thumbnail_url;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ClipDto>("ClipDto", required("id", &ClipDto::id), required("url", &ClipDto::url),
                           optional_defaulted("contentType", &ClipDto::content_type),
                           optional_defaulted("sizeMb", &ClipDto::size_mb),
                           optional_defaulted("durationSeconds", &ClipDto::duration_seconds),
                           optional_defaulted("name", &ClipDto::name),
                           optional_defaulted("game", &ClipDto::game),
                           required("createdAt", &ClipDto::created_at),
                           optional_defaulted("shareUrl", &ClipDto::share_url),
                           optional_defaulted("thumbnailUrl", &ClipDto::thumbnail_url));
  }
  friend bool operator==(const ClipDto&, const ClipDto&) = default;
};

// The account's quota of shared clips.
struct ClipQuota {
  double used = 0;
  double limit = 0;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ClipQuota>("ClipQuota", required("used", &ClipQuota::used),
                             required("limit", &ClipQuota::limit));
  }
  friend bool operator==(const ClipQuota&, const ClipQuota&) = default;
};

// The clip library as the client holds it: nothing loaded yet is null, not empty.
struct ClipLibrary {
  std::optional<std::vector<ClipDto>> uploaded;
  std::optional<ClipQuota> quota;
  bool error = false;  // loading the library failed

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ClipLibrary>(
        "ClipLibrary", optional_defaulted("uploaded", &ClipLibrary::uploaded),
        optional_defaulted("quota", &ClipLibrary::quota), defaulted("error", &ClipLibrary::error));
  }
  friend bool operator==(const ClipLibrary&, const ClipLibrary&) = default;
};

}  // namespace tivak::core
