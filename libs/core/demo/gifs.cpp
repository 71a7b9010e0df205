#include "core/demo/gifs.hpp"

#include <array>

#include <fmt/format.h>

#include "base/fatal.hpp"
#include "core/demo/demo_constants.hpp"
#include "base/text/lower_case.hpp"

namespace tivak::core::demo {
namespace {

using Value = base::json::Value;

constexpr std::array<std::string_view, kGifCount> kTitles = {
    "gg",     "clutch",  "bora",  "kkkk",   "boa noite", "tilt",    "ace",      "pipoca",
    "ranked", "fazenda", "sono",  "partiu", "vitória",   "derrota", "lag",      "afk",
    "boa",    "nossa",   "eita",  "top",    "rush",      "eco",     "full buy", "clipa",
    "mic",    "ping",    "smoke", "flash",  "defuse",    "plant",   "save",     "força",
    "calma",  "foco",    "pausa", "café",   "sexta",     "fim",     "valeu",    "tchau"};

std::string picture_path(std::uint32_t k) {
  switch (k % 3) {
    case 0:
      return fmt::format("gifs/files/{}", k);
    case 1:
      return fmt::format("gifs/banner-{}", k);
    default:
      return fmt::format("gifs/{}", k);
  }
}

}  // namespace

namespace seed {

Value gif_media(std::string_view path, std::string_view quality) {
  Value rendition = Value::object();
  rendition["url"] = fmt::format("{}/{}-{}.webp", kMediaBase, path, quality);
  rendition["width"] = 498;
  rendition["height"] = 280;
  rendition["size"] = 0;
  return rendition;
}

Value gif(std::uint32_t k) {
  if (k >= kGifCount) base::fatal(fmt::format("no demo GIF {}", k));
  const std::string path = picture_path(k);
  Value hd = Value::object();
  hd["webp"] = gif_media(path, "hd");
  Value sd = Value::object();
  sd["webp"] = gif_media(path, "sd");
  Value file = Value::object();
  file["hd"] = std::move(hd);
  file["sd"] = std::move(sd);
  Value record = Value::object();
  record["slug"] = fmt::format("demo-{}", k);
  record["title"] = std::string(kTitles[k]);
  record["file"] = std::move(file);
  return record;
}

}  // namespace seed

std::vector<Value> search_gifs(const std::optional<std::string>& query, std::uint32_t page) {
  const std::optional<std::string> lowered =
      query ? std::optional(base::lower_case(*query)) : std::nullopt;
  std::uint64_t skip = page >= 2 ? std::uint64_t{page - 1} * kGifPage : 0;
  std::vector<Value> answer;
  for (std::uint32_t i = 0; i < kGifCount && answer.size() < kGifPage; ++i) {
    const std::uint32_t k = (7 * i) % kGifCount;
    if (lowered && kTitles[k].find(*lowered) == std::string_view::npos) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    answer.push_back(seed::gif(k));
  }
  return answer;
}

}  // namespace tivak::core::demo
