#pragma once

// Turning the file of an upload into what is sent: its bytes read into memory for a
// multipart upload, or the shared source with its size for a block upload.

#include <cstdint>
#include <expected>

#include <boost/asio/awaitable.hpp>

#include "api/api/blob_blocks/upload_source.hpp"
#include "api/api/uploads/upload_source.hpp"
#include "api/error.hpp"
#include "api/upload/file_form.hpp"

namespace tivak::api::upload {

// Bytes in memory are taken as they are; a path is read whole on a thread of its own, up to
// `cap` bytes. A read that fails is the Decode failure with the operating system's text.
boost::asio::awaitable<std::expected<UploadFile, ApiFailure>> read_upload(UploadSource source,
                                                                          std::uint64_t cap);

// Bytes in memory become a shared buffer; a path is measured (not read) on a thread of its
// own. A failure is the Decode failure with the operating system's text.
boost::asio::awaitable<std::expected<blob_blocks::UploadSource, ApiFailure>> block_source(
    FileData data);

}  // namespace tivak::api::upload
