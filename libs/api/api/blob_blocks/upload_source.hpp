#pragma once

// The bytes of a block upload: a file on disk (measured once, when the upload was prepared)
// or shared bytes in memory, with the number of bytes to send; and the progress callback.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace tivak::api::blob_blocks {

struct UploadSource {
  std::variant<std::filesystem::path, std::shared_ptr<const std::string>> data;
  std::uint64_t size = 0;

  static UploadSource bytes(std::string bytes) {
    const auto size = static_cast<std::uint64_t>(bytes.size());
    return UploadSource{std::make_shared<const std::string>(std::move(bytes)), size};
  }
};

// Called with the fraction done, from 0 to 1: a rising series of values up to 0.99 while
// bytes go out, then 1.0 once the upload is complete. Empty: nobody listens.
using UploadProgress = std::function<void(double)>;

}  // namespace tivak::api::blob_blocks
