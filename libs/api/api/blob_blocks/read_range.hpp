#pragma once

// The bytes of one range of an upload's source, read just before the range is sent: a file
// is read on a thread of its own with a handle of its own; bytes in memory are copied.

#include <cstdint>
#include <expected>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "api/api/blob_blocks/upload_source.hpp"

namespace tivak::api::blob_blocks {

// Exactly end - start bytes, or the error's text ("early eof" when the file is shorter).
boost::asio::awaitable<std::expected<std::string, std::string>> read_range(UploadSource source,
                                                                           std::uint64_t start,
                                                                           std::uint64_t end);

}  // namespace tivak::api::blob_blocks
