#pragma once

// What an edit does to the attachments of a message or thread reply: the ids of those that
// stay (none: the service keeps them as they are) and the files to add.

#include <optional>
#include <string>
#include <vector>

#include "api/api/messages/attachment.hpp"

namespace tivak::api {

struct AttachmentChanges {
  std::optional<std::vector<std::string>> keep;
  Attachments add;

  friend bool operator==(const AttachmentChanges&, const AttachmentChanges&) = default;
};

}  // namespace tivak::api
