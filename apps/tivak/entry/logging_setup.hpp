#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/log/log_file.hpp"
#include "base/log/logger.hpp"

namespace tivak::app::logging {

// Colours on standard error unless NO_COLOR is set to a non-empty value.
bool colour_wanted(const char* no_color);

// The log file "tivak.log" in the program's data folder (made when missing), rolled over and
// headed for this run; none without a data folder or when it cannot be opened.
std::optional<base::log::LogFile> log_file(std::string_view version);

// The logger for a filter text (none: the default) writing to the log file when there is one,
// else to standard error.
std::unique_ptr<base::log::Logger> make_logger(std::optional<std::string_view> filter,
                                               std::optional<base::log::LogFile> file, bool colour);

// Sets up the process-wide logging once; a second call changes nothing.
void init(std::optional<std::string_view> filter, std::optional<base::log::LogFile> file);

}  // namespace tivak::app::logging
