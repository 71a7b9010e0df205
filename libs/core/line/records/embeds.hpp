#pragma once

// Link embeds: the preview of one link of a message, with its video.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;

// No check of any form: the views decide what to play (https and a known type only).
struct EmbedVideo {
  std::string url;
  std::string type;
  std::optional<std::uint32_t> w;
  std::optional<std::uint32_t> h;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<EmbedVideo>(
        "EmbedVideo", required("url", &EmbedVideo::url), required("type", &EmbedVideo::type),
        optional_defaulted("w", &EmbedVideo::w), optional_defaulted("h", &EmbedVideo::h));
  }
  friend bool operator==(const EmbedVideo&, const EmbedVideo&) = default;
};

// No kind is an ordinary page preview.
enum class EmbedKind : std::uint8_t { image };
constexpr auto json_words(EmbedKind) {
  return std::to_array<std::string_view>({"image"});
}

// Texts are taken as they are; no address, host or picture reference is checked here.
struct Embed {
  std::string url;
  std::string host;
  std::optional<json::Open<EmbedKind>> kind;
  std::optional<std::string> site;
  std::optional<std::string> title;
  std::optional<std::string> text;
  std::optional<std::string> image;
  std::optional<std::uint32_t> w;
  std::optional<std::uint32_t> h;
  std::optional<EmbedVideo> video;
  std::optional<std::uint32_t> seconds;
  std::optional<std::string> app;  // a link in the site's own app scheme

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Embed>(
        "Embed", required("url", &Embed::url), required("host", &Embed::host),
        optional_defaulted("kind", &Embed::kind), optional_defaulted("site", &Embed::site),
        optional_defaulted("title", &Embed::title), optional_defaulted("text", &Embed::text),
        optional_defaulted("image", &Embed::image), optional_defaulted("w", &Embed::w),
        optional_defaulted("h", &Embed::h), optional_defaulted("video", &Embed::video),
        optional_defaulted("seconds", &Embed::seconds), optional_defaulted("app", &Embed::app));
  }
  friend bool operator==(const Embed&, const Embed&) = default;
};

}  // namespace tivak::core::line
