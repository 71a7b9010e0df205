#include "api/api/clips/upload_target.hpp"

#include <array>

namespace tivak::api {
namespace {

constexpr std::array<std::string_view, 4> kTargetKeys = {"form", "uploadUrl", "partUrls",
                                                         "partSize"};

}  // namespace

std::size_t UploadTarget::field_index(std::string_view key) {
  for (std::size_t i = 0; i < kTargetKeys.size(); ++i) {
    if (kTargetKeys[i] == key) return i;
  }
  return kTargetKeys.size();
}

base::json::Result<UploadTarget> UploadTarget::read_flat(KeptMembers members) {
  using namespace base::json;
  UploadTarget target;
  ValueReader r;
  std::array<bool, 4> seen{};
  for (auto& [key, value] : members) {
    const std::size_t index = field_index(key);
    if (index >= seen.size()) continue;
    if (seen[index]) return std::unexpected(Error{duplicate_field(key)});
    seen[index] = true;
    bool ok = true;
    switch (index) {
      case 0:
        ok = Codec<std::optional<std::string>>::read(r, value, target.form);
        break;
      case 1:
        ok = Codec<std::string>::read(r, value, target.upload_url);
        break;
      case 2:
        ok = Codec<std::optional<std::vector<std::string>>>::read(r, value, target.part_urls);
        break;
      case 3:
        ok = Codec<std::optional<std::uint64_t>>::read(r, value, target.part_size);
        break;
    }
    if (!ok) return std::unexpected(r.take_error());
  }
  return target;
}

}  // namespace tivak::api

namespace tivak::base::json {

namespace {

constexpr std::string_view kUploadId = "uploadId";
constexpr std::string_view kName = "struct BeginClipUpload";

}  // namespace

bool read_id_beside_target(TextReader& r, std::string_view type_name, std::string_view id_key,
                           std::string& id, api::UploadTarget& target) {
  if (r.peek() != '{') return r.invalid_type(type_name);
  if (!r.enter()) return false;
  r.bump();
  std::optional<std::string> read_id;
  api::KeptMembers kept;
  if (r.peek() == '}') {
    r.bump();
  } else {
    std::string scratch;
    bool more = true;
    while (more) {
      std::string_view key;
      if (!r.read_key(key, scratch)) return false;
      if (key == id_key) {
        if (read_id) return r.fail(duplicate_field(id_key));
        if (!r.expect_colon() || !Codec<std::string>::read(r, read_id.emplace())) return false;
      } else {
        std::string name(key);
        Value value;
        if (!r.expect_colon() || !r.read_value(value)) return false;
        kept.emplace_back(std::move(name), std::move(value));
      }
      if (!r.next_in_object(more)) return false;
    }
  }
  r.leave();
  if (!read_id) return r.fail(missing_field(id_key));
  auto read_target = api::UploadTarget::read_flat(std::move(kept));
  if (!read_target) return r.fail(read_target.error().message);
  id = std::move(*read_id);
  target = std::move(*read_target);
  return true;
}

bool Codec<api::BeginClipUpload>::read(TextReader& r, api::BeginClipUpload& out) {
  return read_id_beside_target(r, kName, kUploadId, out.upload_id, out.target);
}

bool Codec<api::BeginClipUpload>::read(ValueReader& r, Value& v, api::BeginClipUpload& out) {
  if (!v.is_object()) return r.invalid_type(v, kName);
  std::optional<std::string> upload_id;
  api::KeptMembers kept;
  for (auto& [key, value] : v.get_ref<Object&>()) {
    if (key == kUploadId) {
      if (!Codec<std::string>::read(r, value, upload_id.emplace())) return false;
    } else {
      kept.emplace_back(key, std::move(value));
    }
  }
  if (!upload_id) return r.fail(missing_field(kUploadId));
  auto target = api::UploadTarget::read_flat(std::move(kept));
  if (!target) return r.fail(target.error().message);
  out.upload_id = std::move(*upload_id);
  out.target = std::move(*target);
  return true;
}

}  // namespace tivak::base::json
