#include "core/presence/process_games.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/state/text_sets.hpp"

namespace tivak::core {

std::string executable_name(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string name(path);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

ProcessGameDetector::ProcessGameDetector(std::vector<KnownGame> games,
                                         std::unique_ptr<ProcessList> processes,
                                         std::string icon_host)
    : games_(std::move(games)),
      processes_(std::move(processes)),
      icon_host_(std::move(icon_host)) {}

boost::asio::awaitable<std::optional<DetectedGame>> ProcessGameDetector::current_game() {
  TextHashSet running;
  for (const auto& path : processes_->running())
    running.insert(executable_name(path));
  for (const auto& game : games_) {
    for (const auto& executable : game.executables) {
      if (running.contains(executable_name(executable))) {
        co_return DetectedGame{game.name, game.app_id, game.icon};
      }
    }
  }
  co_return std::nullopt;
}

}  // namespace tivak::core
