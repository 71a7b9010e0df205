#pragma once

// The body of a message (or thread reply) edit: the new content, the attachments kept and the
// attachments added.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api::messages {

struct AddedAttachment {
  std::string url;
  std::optional<std::string> file_name;
  std::optional<std::string> content_type;
  std::optional<double> size_mb;
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  std::optional<std::string> expires_at;
};

// `keepAttachmentIds` and `addAttachments` only when given; every added attachment carries
// all seven keys, null where absent (a size that is not finite too).
base::json::Value edit_body(std::string content,
                            const std::optional<std::vector<std::string>>& keep,
                            const std::optional<std::vector<AddedAttachment>>& add);

}  // namespace tivak::api::messages
