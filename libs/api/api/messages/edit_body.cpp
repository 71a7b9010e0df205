#include "api/api/messages/edit_body.hpp"

#include <cmath>

namespace tivak::api::messages {
namespace {

namespace json = base::json;

json::Value text_or_null(const std::optional<std::string>& text) {
  return text ? json::Value(*text) : json::Value();
}

json::Value number_or_null(const std::optional<std::uint32_t>& number) {
  return number ? json::Value(*number) : json::Value();
}

json::Value attachment_value(const AddedAttachment& added) {
  json::Value out = json::Value::object();
  out["url"] = added.url;
  out["fileName"] = text_or_null(added.file_name);
  out["contentType"] = text_or_null(added.content_type);
  out["sizeMb"] =
      added.size_mb && std::isfinite(*added.size_mb) ? json::Value(*added.size_mb) : json::Value();
  out["width"] = number_or_null(added.width);
  out["height"] = number_or_null(added.height);
  out["expiresAt"] = text_or_null(added.expires_at);
  return out;
}

}  // namespace

json::Value edit_body(std::string content, const std::optional<std::vector<std::string>>& keep,
                      const std::optional<std::vector<AddedAttachment>>& add) {
  json::Value out = json::Value::object();
  out["content"] = std::move(content);
  if (keep) {
    json::Value ids = json::Value::array();
    for (const auto& id : *keep)
      ids.push_back(id);
    out["keepAttachmentIds"] = std::move(ids);
  }
  if (add) {
    json::Value added = json::Value::array();
    for (const auto& attachment : *add)
      added.push_back(attachment_value(attachment));
    out["addAttachments"] = std::move(added);
  }
  return out;
}

}  // namespace tivak::api::messages
