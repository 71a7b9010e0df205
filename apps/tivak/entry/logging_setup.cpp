#include "tivak/entry/logging_setup.hpp"

#include <chrono>
#include <cstdlib>

#include "core/settings/paths.hpp"

namespace tivak::app::logging {

namespace log = base::log;

bool colour_wanted(const char* no_color) {
  return no_color == nullptr || *no_color == '\0';
}

std::optional<log::LogFile> log_file(std::string_view version) {
  const auto folder = core::paths::data_dir();
  if (!folder || !core::paths::make_private_folders(*folder)) return std::nullopt;
  return log::open_log_file(*folder / "tivak.log", version, std::chrono::system_clock::now());
}

std::unique_ptr<log::Logger> make_logger(std::optional<std::string_view> filter,
                                         std::optional<log::LogFile> file, bool colour) {
  std::unique_ptr<log::LineDestination> destination;
  log::TextLayer::Options options;
  if (file) {
    destination = log::FdDestination::owning(file->release());
  } else {
    destination = log::FdDestination::standard_error();
    options.colour = colour;
  }
  auto logger = std::make_unique<log::Logger>();
  logger->add_layer(std::make_unique<log::TextLayer>(log::Filter::from_setting(filter),
                                                     std::move(destination), options));
  return logger;
}

void init(std::optional<std::string_view> filter, std::optional<log::LogFile> file) {
  log::install(make_logger(filter, std::move(file), colour_wanted(std::getenv("NO_COLOR"))));
}

}  // namespace tivak::app::logging
