#include "api/api/uploads/upload_calls.hpp"

#include <array>

#include <fmt/format.h>

#include "api/api/blob_blocks/block_upload.hpp"
#include "api/api/clips/upload_target.hpp"
#include "api/api/uploads/upload_form.hpp"
#include "api/client/answer_reading.hpp"

namespace tivak::api {

// The begin answer of a direct upload: `tempUploadId` and the target's keys beside it.
struct BeginDirectUpload {
  std::string temp_upload_id;
  UploadTarget target;
};

}  // namespace tivak::api

namespace tivak::base::json {

template <>
struct Codec<api::BeginDirectUpload> {
  static constexpr std::string_view kId = "tempUploadId";
  static constexpr std::string_view kName = "struct BeginDirectUpload";

  static bool read(TextReader& r, api::BeginDirectUpload& out) {
    return read_id_beside_target(r, kName, kId, out.temp_upload_id, out.target);
  }
};

}  // namespace tivak::base::json

namespace tivak::api::uploads {
namespace {

using http::Method;

struct DirectBegin {
  std::string file_name;
  std::string content_type;
  std::uint64_t size_bytes = 0;
  std::string form = "s3-parts";

  static constexpr auto json_record() {
    using namespace base::json;
    using B = DirectBegin;
    return record<B>("DirectBegin", required("fileName", &B::file_name),
                     required("contentType", &B::content_type),
                     required("sizeBytes", &B::size_bytes), required("form", &B::form));
  }
};

}  // namespace

ApiOperation<DirectUpload> upload_direct(ApiClient client, std::string channel,
                                         std::string file_name, blob_blocks::UploadSource source,
                                         std::optional<std::string> content_type,
                                         blob_blocks::UploadProgress progress) {
  auto base = api_path("/api/channels/{}/messages/direct-upload", channel);
  if (!base) co_return std::unexpected(failure_of(std::move(base.error()), {}));
  const std::string type =
      content_type && !content_type->empty() ? *content_type : std::string(kOctetStream);

  auto begin = ApiRequest::make(Method::post, fmt::format("{}/begin", *base));
  begin.with_json(DirectBegin{std::move(file_name), type, source.size, "s3-parts"});
  auto begun = co_await call_json<BeginDirectUpload>(client, std::move(begin),
                                                     "net.uploads.beginDirectUpload");
  if (!begun) co_return std::unexpected(std::move(begun.error()));

  auto sending =
      blob_blocks::upload(client, begun->target, std::move(source), type, std::move(progress));
  auto sent = co_await std::move(sending);
  if (!sent) co_return std::unexpected(failure_of(std::move(sent.error()), {}));

  auto upload_id = http::path_segment(begun->temp_upload_id);
  if (!upload_id)
    co_return std::unexpected(failure_of(detail::refused_segment(upload_id.error()), {}));
  auto commit = ApiRequest::make(Method::post, fmt::format("{}/{}/commit", *base, *upload_id));
  co_return co_await call_json<DirectUpload>(std::move(client), std::move(commit),
                                             "net.uploads.commitDirectUpload");
}

ApiOperation<UploadedAttachment> upload_channel_file(ApiClient client, std::string channel,
                                                     upload::UploadFile file) {
  auto path = api_path("/api/channels/{}/messages/upload-file", channel);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  auto form = upload::file_form(std::move(file));
  if (!form) co_return std::unexpected(failure_of(std::move(form.error()), {}));
  auto sending = upload::upload_form<UploadedAttachment>(
      std::move(client), std::move(*path), std::move(*form), "net.uploads.uploadChannelFile");
  co_return co_await std::move(sending);
}

}  // namespace tivak::api::uploads
