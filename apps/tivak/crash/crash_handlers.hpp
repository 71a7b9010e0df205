#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tivak::app::crash {

// Installs, once per process, the handlers that append a block to "crash.log" in the data
// folder (made when missing) when the program dies: an uncaught exception or std::terminate,
// the program's fatal path, and the fatal signals (on a stack of their own, with calls that are
// safe inside a signal handler). Each block begins "--- {seconds} tivak {version}". The
// process then ends as it would have without them. False when they were installed already or
// the path does not fit.
bool install(const std::filesystem::path& data_dir, std::string_view version);

// The block of a program failure: header, "panicked at {location}:", the message, the stack.
std::string panic_block(long long seconds, std::string_view version, std::string_view location,
                        std::string_view message, std::string_view stack);

}  // namespace tivak::app::crash
