#pragma once

// The preview of the message that a message answers; one record on both sides.

#include <optional>
#include <string>

#include "api/api/messages/attachment.hpp"
#include "api/null_as_empty.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct ReplySnapshot {
  std::string id;
  std::string content;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_id;
  Attachments attachments;  // null reads as none

  static constexpr auto json_record() {
    using namespace base::json;
    using S = ReplySnapshot;
    return record<S>("ReplySnapshot", defaulted("id", &S::id), defaulted("content", &S::content),
                     optional_defaulted("authorNickname", &S::author_nickname),
                     optional_defaulted("authorId", &S::author_id),
                     defaulted<NullAsEmpty<Attachments>>("attachments", &S::attachments));
  }
  friend bool operator==(const ReplySnapshot&, const ReplySnapshot&) = default;
};

}  // namespace tivak::api
