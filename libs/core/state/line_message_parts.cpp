#include "core/state/line_message_parts.hpp"

#include <string>

#include "core/state/timestamp.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

template <class T>
void put_present(json::Object& object, const char* key, const std::optional<T>& value) {
  if (value) json::append_new_key(object, key, json::Value(*value));
}

}  // namespace

json::Value embed_to_value(const line::Embed& embed) {
  json::Value value = json::Object{};
  auto& object = value.get_ref<json::Object&>();
  json::append_new_key(object, "url", embed.url);
  json::append_new_key(object, "host", embed.host);
  if (embed.kind) json::append_new_key(object, "kind", std::string(embed.kind->text()));
  put_present(object, "site", embed.site);
  put_present(object, "title", embed.title);
  put_present(object, "text", embed.text);
  put_present(object, "image", embed.image);
  put_present(object, "w", embed.w);
  put_present(object, "h", embed.h);
  if (embed.video) {
    json::Value video = json::Object{};
    auto& fields = video.get_ref<json::Object&>();
    json::append_new_key(fields, "url", embed.video->url);
    json::append_new_key(fields, "type", embed.video->type);
    put_present(fields, "w", embed.video->w);
    put_present(fields, "h", embed.video->h);
    json::append_new_key(object, "video", std::move(video));
  }
  put_present(object, "seconds", embed.seconds);
  put_present(object, "app", embed.app);
  return value;
}

std::vector<json::Value> embeds_to_values(const std::vector<line::Embed>& embeds) {
  std::vector<json::Value> values;
  values.reserve(embeds.size());
  for (const auto& embed : embeds)
    values.push_back(embed_to_value(embed));
  return values;
}

std::vector<Attachment> attachments_from_files(const std::vector<line::File>& files) {
  std::vector<Attachment> attachments;
  attachments.reserve(files.size());
  for (const auto& file : files) {
    Attachment& a = attachments.emplace_back();
    a.id = file.id.to_string();
    a.url = file.url;
    a.file_name = file.name;
    a.content_type = file.type;
    a.size_mb = file.mb;
    a.width = file.w;
    a.height = file.h;
    if (file.expires) a.expires_at = timestamp_text(static_cast<Timestamp>(*file.expires));
  }
  return attachments;
}

}  // namespace tivak::core
