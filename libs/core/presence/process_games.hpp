#pragma once

// Tells the running game by the programs running on this machine: a game is running when one
// of its executables is, compared by file name without regard to case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/presence/game_detector.hpp"

namespace tivak::core {

// A game the client can recognise, with the executable file names it runs as.
struct KnownGame {
  std::string name;
  std::vector<std::string> executables;
  std::optional<std::string> app_id;
  std::optional<std::string> icon;
};

// The file names of the programs running now (as started; any letter case).
class ProcessList {
 public:
  virtual ~ProcessList() = default;
  virtual std::vector<std::string> running() = 0;
};

// The file name of a program path in lower case: what follows the last "/" or "\" (a game
// under a compatibility layer is started by its Windows path).
std::string executable_name(std::string_view path);

class ProcessGameDetector final : public GameDetector {
 public:
  ProcessGameDetector(std::vector<KnownGame> games, std::unique_ptr<ProcessList> processes,
                      std::string icon_host);

  // The first known game, in list order, with a running executable.
  boost::asio::awaitable<std::optional<DetectedGame>> current_game() override;
  std::string icon_host() const override { return icon_host_; }

 private:
  std::vector<KnownGame> games_;
  std::unique_ptr<ProcessList> processes_;
  std::string icon_host_;
};

}  // namespace tivak::core
