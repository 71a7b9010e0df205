#pragma once

// A file attached to a message, a thread reply or a reply snapshot; one record on both
// sides of the conversion.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

struct Attachment {
  std::string id;
  std::string url;
  std::optional<std::string> file_name;
  std::optional<std::string> content_type;
  std::optional<double> size_mb;
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  std::optional<std::string> expires_at;  // as sent; not read as a time

  static constexpr auto json_record() {
    using namespace base::json;
    using A = Attachment;
    return record<A>(
        "Attachment", defaulted("id", &A::id), defaulted("url", &A::url),
        optional_defaulted("fileName", &A::file_name),
        optional_defaulted("contentType", &A::content_type),
        optional_defaulted("sizeMb", &A::size_mb), optional_defaulted("width", &A::width),
        optional_defaulted("height", &A::height), optional_defaulted("expiresAt", &A::expires_at));
  }
  friend bool operator==(const Attachment&, const Attachment&) = default;
};

using Attachments = std::vector<Attachment>;

}  // namespace tivak::api
