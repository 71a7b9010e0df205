// The upload, clip and status-page endpoints of the real REST interface.

#include "api/api/clips/clip_calls.hpp"
#include "api/api/status/status_page.hpp"
#include "api/api/uploads/file_reading.hpp"
#include "api/api/uploads/file_source.hpp"
#include "api/api/uploads/upload_calls.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"
#include "core/api_rest/client_rest/endpoints_support.hpp"
#include "core/api_rest/clip_record.hpp"

namespace tivak::core {
namespace {

constexpr std::string_view kClipContentType = "video/mp4";

Rest<UploadedFile> send_channel_file(api::ApiClient client, std::string channel,
                                     api::upload::UploadSource file) {
  auto reading = api::upload::read_upload(std::move(file), api::upload::kWholeFileCap);
  auto read = co_await std::move(reading);
  if (!read) co_return std::unexpected(api::ApiError::from_failure(std::move(read.error())));
  auto sending = reshaped<UploadedFile>(
      api::uploads::upload_channel_file(std::move(client), std::move(channel), std::move(*read)));
  co_return co_await std::move(sending);
}

Rest<UploadedFile> send_direct(api::ApiClient client, std::string channel,
                               api::upload::UploadSource file,
                               api::blob_blocks::UploadProgress progress) {
  auto measuring = api::upload::block_source(std::move(file.data));
  auto source = co_await std::move(measuring);
  if (!source) co_return std::unexpected(api::ApiError::from_failure(std::move(source.error())));
  auto sending = reshaped<UploadedFile>(api::uploads::upload_direct(
      std::move(client), std::move(channel), std::move(file.file_name), std::move(*source),
      std::move(file.content_type), std::move(progress)));
  co_return co_await std::move(sending);
}

Rest<ClipDto> send_clip(api::ApiClient client, api::ClipToUpload clip) {
  auto measuring = api::upload::block_source(std::move(clip.data));
  auto source = co_await std::move(measuring);
  if (!source) co_return std::unexpected(api::ApiError::from_failure(std::move(source.error())));
  api::ClipUpload upload;
  upload.source = std::move(*source);
  upload.content_type = clip.content_type.value_or(std::string(kClipContentType));
  upload.duration_seconds = clip.duration_seconds;
  upload.name = std::move(clip.name);
  upload.game = std::move(clip.game);
  upload.replaces_id = std::move(clip.replaces_id);
  if (clip.poster) {
    upload.poster = std::move(clip.poster->jpeg);
    upload.width = clip.poster->width;
    upload.height = clip.poster->height;
  }
  upload.progress = std::move(clip.progress);
  auto sending = reshaped<ClipDto>(api::clips::upload_clip(std::move(client), std::move(upload)));
  co_return co_await std::move(sending);
}

}  // namespace

Rest<UploadedFile> ClientRest::upload_channel_file(std::string channel,
                                                   api::upload::UploadSource file) {
  return send_channel_file(client_, std::move(channel), std::move(file));
}

Rest<UploadedFile> ClientRest::direct_upload(std::string channel, api::upload::UploadSource file,
                                             api::blob_blocks::UploadProgress progress) {
  return send_direct(client_, std::move(channel), std::move(file), std::move(progress));
}

Rest<std::vector<ClipDto>> ClientRest::clips() {
  return reshaped<std::vector<ClipDto>>(api::clips::list_clips(client_));
}

Rest<ClipQuota> ClientRest::clip_quota() {
  return reshaped<ClipQuota>(api::clips::clip_quota(client_));
}

Rest<void> ClientRest::delete_clip(std::string clip) {
  return api::clips::delete_clip(client_, std::move(clip));
}

Rest<std::string> ClientRest::clip_bytes(std::string address) {
  return api::clips::fetch_clip(client_, std::move(address));
}

Rest<ClipDto> ClientRest::upload_clip(api::ClipToUpload clip) {
  return send_clip(client_, std::move(clip));
}

boost::asio::awaitable<bool> ClientRest::service_degraded() {
  return api::status::aggregate_state();
}

}  // namespace tivak::core
