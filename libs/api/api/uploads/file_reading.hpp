#pragma once

// Reading the files of uploads off the core thread: a whole file with a size cap, the size of
// a file, and one byte range of a file. Errors are the operating system's texts.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include <boost/asio/awaitable.hpp>

namespace tivak::api::upload {

// Pictures (avatars, banners, server icons, emoji) are read whole; a larger one is refused
// before it is read into memory.
inline constexpr std::uint64_t kPictureCap = 16 * 1024 * 1024;
// A channel file sent in one request is read whole too; the media command sends larger files
// in blocks.
inline constexpr std::uint64_t kWholeFileCap = 64 * 1024 * 1024;

// The whole file, or its error ("the file is larger than {} bytes" above the cap). Only
// regular files are read: a device or a pipe would never end.
std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path,
                                                        std::uint64_t cap);
std::expected<std::uint64_t, std::string> regular_file_size(const std::filesystem::path& path);
// Exactly the bytes from `start` up to `end`; "early eof" when the file ends before.
std::expected<std::string, std::string> read_file_range(const std::filesystem::path& path,
                                                        std::uint64_t start, std::uint64_t end);

// The same, each on a thread of its own.
boost::asio::awaitable<std::expected<std::string, std::string>> read_whole_file_off_thread(
    std::filesystem::path path, std::uint64_t cap);
boost::asio::awaitable<std::expected<std::uint64_t, std::string>> file_size_off_thread(
    std::filesystem::path path);
boost::asio::awaitable<std::expected<std::string, std::string>> read_file_range_off_thread(
    std::filesystem::path path, std::uint64_t start, std::uint64_t end);

}  // namespace tivak::api::upload
