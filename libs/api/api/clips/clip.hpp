#pragma once

// A shared clip as the clip answers carry it. Every field has a default, so an empty object
// is a readable clip.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct ClipDto {
  std::string id;
  std::string url;
  std::string content_type;
  double size_mb = 0;
  std::optional<double> duration_seconds;
  std::optional<std::string> name;
  std::optional<std::string> game;
  std::string created_at;  // as received; not read as a time
  std::optional<std::string> share_url;
  std::optional<std::string> thumbnail_url;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = ClipDto;
    return record<C>("ClipDto", defaulted("id", &C::id), defaulted("url", &C::url),
                     defaulted("contentType", &C::content_type), defaulted("sizeMb", &C::size_mb),
                     optional_defaulted("durationSeconds", &C::duration_seconds),
                     optional_defaulted("name", &C::name), optional_defaulted("game", &C::game),
                     defaulted("createdAt", &C::created_at),
                     optional_defaulted("shareUrl", &C::share_url),
                     optional_defaulted("thumbnailUrl", &C::thumbnail_url));
  }
  friend bool operator==(const ClipDto&, const ClipDto&) = default;
};

}  // namespace tivak::api
