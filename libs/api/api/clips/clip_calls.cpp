#include "api/api/clips/clip_calls.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "api/api/blob_blocks/block_upload.hpp"
#include "api/api/blob_blocks/storage_link.hpp"
#include "api/api/uploads/transfer_guards.hpp"
#include "api/api/uploads/upload_form.hpp"
#include "api/client/answer_reading.hpp"

namespace tivak::api::clips {
namespace {

using http::Method;

struct ClipBegin {
  std::string content_type;
  std::uint64_t size_bytes = 0;
  std::optional<std::string> name;
  std::optional<std::string> game;
  std::optional<std::string> replaces_id;
  std::string form = "s3-parts";

  static constexpr auto json_record() {
    using namespace base::json;
    using B = ClipBegin;
    return record<B>("ClipBegin", required("contentType", &B::content_type),
                     required("sizeBytes", &B::size_bytes), optional("name", &B::name),
                     optional("game", &B::game), optional("replacesId", &B::replaces_id),
                     required("form", &B::form));
  }
};

http::FormPart text_part(std::string name, std::string value) {
  return http::FormPart{std::move(name), std::move(value), std::nullopt, std::nullopt};
}

http::Multipart commit_form(ClipUpload& clip) {
  http::Multipart form;
  if (clip.name && !clip.name->empty()) form.parts.push_back(text_part("name", *clip.name));
  if (clip.game && !clip.game->empty()) form.parts.push_back(text_part("game", *clip.game));
  if (clip.duration_seconds) {
    form.parts.push_back(text_part("durationSeconds", duration_text(*clip.duration_seconds)));
  }
  if (clip.width) form.parts.push_back(text_part("width", std::to_string(*clip.width)));
  if (clip.height) form.parts.push_back(text_part("height", std::to_string(*clip.height)));
  if (clip.poster) {
    form.parts.push_back(
        http::FormPart{"thumbnail", std::move(*clip.poster), "poster.jpg", "image/jpeg"});
  }
  return form;
}

// The reason phrase of a status, as the download's failure names it.
std::string_view reason_phrase(long status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 429:
      return "Too Many Requests";
    case 300:
      return "Multiple Choices";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "<unknown status code>";
  }
}

ApiOperation<ClipDto> run_upload(ApiClient client, ClipUpload clip) {
  auto begin = ApiRequest::make(Method::post, "/api/clips/direct-upload/begin");
  begin.with_json(ClipBegin{clip.content_type, clip.source.size, clip.name, clip.game,
                            clip.replaces_id, "s3-parts"});
  auto begun =
      co_await call_json<BeginClipUpload>(client, std::move(begin), "net.clips.uploadClip");
  if (!begun) co_return std::unexpected(std::move(begun.error()));

  auto sending = blob_blocks::upload(client, begun->target, clip.source, clip.content_type,
                                     std::move(clip.progress));
  auto sent = co_await std::move(sending);
  if (!sent) co_return std::unexpected(failure_of(std::move(sent.error()), {}));

  auto path = api_path("/api/clips/direct-upload/{}/commit", begun->upload_id);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  auto committing = upload::upload_form<ClipDto>(std::move(client), std::move(*path),
                                                 commit_form(clip), "net.clips.commitClipUpload");
  co_return co_await std::move(committing);
}

}  // namespace

std::string duration_text(double seconds) {
  if (!std::isfinite(seconds)) return "0";
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
  if (error != std::errc{}) return fmt::format("{}", seconds);
  // Without a precision this is the shortest text that reads back to the same value.
  return std::string(buffer, end);
}

ApiOperation<ClipDto> upload_clip(ApiClient client, ClipUpload clip) {
  return run_upload(std::move(client), std::move(clip));
}

ApiOperation<std::vector<ClipDto>> list_clips(ApiClient client) {
  return call_json<std::vector<ClipDto>>(std::move(client),
                                         ApiRequest::make(Method::get, "/api/clips"));
}

ApiOperation<ClipQuotaDto> clip_quota(ApiClient client) {
  return call_json<ClipQuotaDto>(std::move(client),
                                 ApiRequest::make(Method::get, "/api/clips/quota"));
}

ApiOperation<void> delete_clip(ApiClient client, std::string clip) {
  auto path = api_path("/api/clips/{}", clip);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request), "net.clips.deleteClip");
}

ApiOperation<std::string> fetch_clip(ApiClient client, std::string address) {
  if (auto refusal = blob_blocks::storage_link_refusal(address)) {
    co_return std::unexpected(ApiError::from_failure(
        ApiFailure{ApiFailure::Network{fmt::format("clip download: {}", *refusal), std::nullopt}}));
  }
  http::Request request;
  request.method = Method::get;
  request.url = std::move(address);
  request.redirects = http::Redirects::never;
  upload::guard_file_transfer(request);
  auto answer = co_await client.http().send(std::move(request));
  if (!answer) {
    co_return std::unexpected(ApiError::from_failure(
        ApiFailure{ApiFailure::Network{answer.error().text(), std::nullopt}}));
  }
  const auto status = static_cast<std::uint16_t>(answer->status);
  if (status >= 200 && status <= 299) co_return std::move(answer->body);
  co_return std::unexpected(ApiError::from_failure(ApiFailure{
      ApiFailure::Status{fmt::format("the clip answered {} {}", status, reason_phrase(status)),
                         std::nullopt, std::nullopt, status}}));
}

}  // namespace tivak::api::clips
