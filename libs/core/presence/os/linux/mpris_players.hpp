#pragma once

// The session bus's media players (the MPRIS interface), read through sd-bus. The library is
// loaded when first needed, so a system without it, or a session without a bus, simply has
// no players; nothing is logged for that beyond one debug line.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/presence/now_playing.hpp"

namespace tivak::core {

class MprisPlayers final : public MediaPlayers {
 public:
  // Each bus call waits at most `timeout`, so a hung player cannot stall the reader.
  explicit MprisPlayers(std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
  ~MprisPlayers() override;
  MprisPlayers(const MprisPlayers&) = delete;
  MprisPlayers& operator=(const MprisPlayers&) = delete;

  std::vector<std::string> players() override;
  PlayerTrack track(const std::string& player) override;
  std::optional<std::string> identity(const std::string& player) override;

 private:
  struct Bus;
  std::unique_ptr<Bus> bus_;  // none: no library or no session bus
};

}  // namespace tivak::core
