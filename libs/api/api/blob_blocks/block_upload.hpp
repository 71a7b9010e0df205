#pragma once

// Sending the bytes of one upload to the storage that a begin answer named. Parts mode (the
// answer's form "s3-parts" with part links and a part size): each part PUT to its own link.
// Blocks mode (anything else): 4 MiB blocks put to the block blob at `uploadUrl`, then the
// block list. At most four ranges are read and sent at once; progress is reported as a
// rising fraction up to 0.99, then 1.0 once everything is accepted.

#include <cstdint>
#include <string>
#include <vector>

#include "api/api/blob_blocks/upload_source.hpp"
#include "api/api/clips/upload_target.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::blob_blocks {

inline constexpr std::uint64_t kBlockSize = 4 * 1024 * 1024;
inline constexpr std::size_t kMostInFlight = 4;

struct ByteRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;  // not included
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// Ranges of `step` bytes from 0 while below `size`; only the last may be shorter.
std::vector<ByteRange> cut_ranges(std::uint64_t size, std::uint64_t step);
// The Base64 text of "block-" and the index, zero-padded to six digits.
std::string block_id(std::size_t index);
// Whether the target asks for parts mode.
bool parts_mode(const UploadTarget& target);

boost::asio::awaitable<std::expected<void, ApiFailure>> upload(ApiClient client,
                                                               UploadTarget target,
                                                               UploadSource source,
                                                               std::string content_type,
                                                               UploadProgress progress);

}  // namespace tivak::api::blob_blocks
