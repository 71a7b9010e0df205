#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::core {

// One file on the service: an upload, or a file attached to a message. Every key may be
// missing.
struct Attachment {
  std::string id;
  std::string url;
  std::optional<std::string> file_name;
  std::optional<std::string> content_type;
  std::optional<double> size_mb;  // megabytes; not finite is written as null
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  std::optional<std::string> expires_at;  // as the service gave it

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Attachment>("Attachment", defaulted("id", &Attachment::id),
                              defaulted("url", &Attachment::url),
                              optional_defaulted("fileName", &Attachment::file_name),
                              optional_defaulted("contentType", &Attachment::content_type),
                              optional_defaulted("sizeMb", &Attachment::size_mb),
                              optional_defaulted("width", &Attachment::width),
                              optional_defaulted("height", &Attachment::height),
                              optional_defaulted("expiresAt", &Attachment::expires_at));
  }
  friend bool operator==(const Attachment&, const Attachment&) = default;
};

}  // namespace tivak::core
