#include "api/api/uploads/file_source.hpp"

#include "api/api/uploads/file_reading.hpp"

namespace tivak::api::upload {
namespace {

ApiFailure read_failure(std::string text) {
  return ApiFailure{ApiFailure::Decode{std::move(text)}};
}

}  // namespace

boost::asio::awaitable<std::expected<UploadFile, ApiFailure>> read_upload(UploadSource source,
                                                                          std::uint64_t cap) {
  UploadFile file{std::move(source.file_name), {}, std::move(source.content_type)};
  if (auto* bytes = std::get_if<std::string>(&source.data)) {
    file.bytes = std::move(*bytes);
    co_return file;
  }
  auto read =
      co_await read_whole_file_off_thread(std::get<std::filesystem::path>(source.data), cap);
  if (!read) co_return std::unexpected(read_failure(std::move(read.error())));
  file.bytes = std::move(*read);
  co_return file;
}

boost::asio::awaitable<std::expected<blob_blocks::UploadSource, ApiFailure>> block_source(
    FileData data) {
  if (auto* bytes = std::get_if<std::string>(&data)) {
    co_return blob_blocks::UploadSource::bytes(std::move(*bytes));
  }
  auto path = std::get<std::filesystem::path>(std::move(data));
  auto size = co_await file_size_off_thread(path);
  if (!size) co_return std::unexpected(read_failure(std::move(size.error())));
  co_return blob_blocks::UploadSource{std::move(path), *size};
}

}  // namespace tivak::api::upload
