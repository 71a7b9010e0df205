#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tivak::base {

// Saves a file so that it is never left torn: the bytes go to "<name>.tmp" beside it (created
// readable by the owner only), are flushed to disk, and the temporary file is renamed over the
// file; the folder is flushed too. On failure the earlier file stays as it was.
// The error is a plain sentence naming what failed.
std::expected<void, std::string> save_file(const std::filesystem::path& path,
                                           std::string_view bytes);

}  // namespace tivak::base
