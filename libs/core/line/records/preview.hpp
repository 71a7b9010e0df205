#pragma once

// The short form of a message, shown where the client may not hold the message itself: the
// newest messages of a channel in an unread notice or a digest entry.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// Absent means an ordinary message; a word the client does not know is kept as its text.
enum class MessageKind : std::uint8_t { call, joined };
constexpr auto json_words(MessageKind) {
  return std::to_array<std::string_view>({"call", "joined"});
}

// No field is required: {} and [] are previews with everything absent.
struct Preview {
  std::optional<Uuid> author;
  std::optional<std::string> name;
  std::optional<std::string> text;
  std::optional<std::uint32_t> file_count;
  std::optional<json::Open<MessageKind>> kind;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Preview>("Preview", optional_defaulted("author", &Preview::author),
                           optional_defaulted("name", &Preview::name),
                           optional_defaulted("text", &Preview::text),
                           optional_defaulted("fileCount", &Preview::file_count),
                           optional_defaulted("kind", &Preview::kind));
  }
  friend bool operator==(const Preview&, const Preview&) = default;
};

}  // namespace tivak::core::line
