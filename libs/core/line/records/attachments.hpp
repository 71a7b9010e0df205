#pragma once

// What hangs on a message: the message it answers, its files and the call it reports.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// One attached file.
struct File {
  Uuid id;
  std::string url;
  std::optional<std::string> name;
  std::optional<std::string> type;  // the media type, unchecked
  std::optional<double> mb;
  std::optional<std::uint32_t> w;
  std::optional<std::uint32_t> h;
  std::optional<std::uint64_t> expires;  // a temporary file's end, microseconds since 1970

  static constexpr auto json_record() {
    using namespace base::json;
    return record<File>(
        "File", required("id", &File::id), required("url", &File::url),
        optional_defaulted("name", &File::name), optional_defaulted("type", &File::type),
        optional_defaulted("mb", &File::mb), optional_defaulted("w", &File::w),
        optional_defaulted("h", &File::h), optional_defaulted("expires", &File::expires));
  }
  friend bool operator==(const File&, const File&) = default;
};

// The message that a message answers, as the answering message quotes it.
struct Reply {
  Uuid id;
  std::optional<Uuid> author;
  std::optional<std::string> name;
  std::optional<std::string> text;
  std::vector<File> files;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Reply>(
        "Reply", required("id", &Reply::id), optional_defaulted("author", &Reply::author),
        optional_defaulted("name", &Reply::name), optional_defaulted("text", &Reply::text),
        defaulted("files", &Reply::files));
  }
  friend bool operator==(const Reply&, const Reply&) = default;
};

enum class CallState : std::uint8_t { ongoing, ended, missed };
constexpr auto json_words(CallState) {
  return std::to_array<std::string_view>({"ongoing", "ended", "missed"});
}

// The call that a call message reports.
struct CallInfo {
  json::Open<CallState> state;
  Uuid caller;
  std::optional<std::uint32_t> seconds;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CallInfo>("CallInfo", required("state", &CallInfo::state),
                            required("caller", &CallInfo::caller),
                            optional_defaulted("seconds", &CallInfo::seconds));
  }
  friend bool operator==(const CallInfo&, const CallInfo&) = default;
};

}  // namespace tivak::core::line
