#include "api/api/blob_blocks/read_range.hpp"

#include "api/api/uploads/file_reading.hpp"

namespace tivak::api::blob_blocks {

boost::asio::awaitable<std::expected<std::string, std::string>> read_range(UploadSource source,
                                                                           std::uint64_t start,
                                                                           std::uint64_t end) {
  if (auto* bytes = std::get_if<std::shared_ptr<const std::string>>(&source.data)) {
    co_return (*bytes)->substr(static_cast<std::size_t>(start),
                               static_cast<std::size_t>(end - start));
  }
  auto reading =
      upload::read_file_range_off_thread(std::get<std::filesystem::path>(source.data), start, end);
  co_return co_await std::move(reading);
}

}  // namespace tivak::api::blob_blocks
