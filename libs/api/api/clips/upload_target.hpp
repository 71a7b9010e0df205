#pragma once

// Where an upload's bytes go, and the answer that starts a clip upload. The target's keys
// stand at the top level of the answer that carries it, beside the answer's own keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

// Members of an answer set aside in arrival order, whatever their key.
using KeptMembers = std::vector<std::pair<std::string, base::json::Value>>;

struct UploadTarget {
  std::optional<std::string> form;
  std::string upload_url;
  std::optional<std::vector<std::string>> part_urls;
  std::optional<std::uint64_t> part_size;

  // form 0, uploadUrl 1, partUrls 2, partSize 3, any other key 4.
  static std::size_t field_index(std::string_view key);
  // Builds the target from the members set aside; other keys are left alone, a target key
  // met twice does not read.
  static base::json::Result<UploadTarget> read_flat(KeptMembers members);

  friend bool operator==(const UploadTarget&, const UploadTarget&) = default;
};

struct BeginClipUpload {
  std::string upload_id;
  UploadTarget target;

  friend bool operator==(const BeginClipUpload&, const BeginClipUpload&) = default;
};

}  // namespace tivak::api

namespace tivak::base::json {

// Reads an object whose `id_key` text stands beside an upload target's keys: the id taken
// directly, every other member set aside for the target.
bool read_id_beside_target(TextReader& r, std::string_view type_name, std::string_view id_key,
                           std::string& id, api::UploadTarget& target);

// Only an object reads: `uploadId` taken directly, every other member set aside for the
// target.
template <>
struct Codec<api::BeginClipUpload> {
  static bool read(TextReader& r, api::BeginClipUpload& out);
  static bool read(ValueReader& r, Value& v, api::BeginClipUpload& out);
};

}  // namespace tivak::base::json
