#pragma once

// The programs running on this machine, read from /proc: each process's first argument as it
// was started (its path, or a Windows path under a compatibility layer). Processes that went
// away meanwhile, or that cannot be read, are left out.

#include <filesystem>
#include <string>
#include <vector>

#include "core/presence/process_games.hpp"

namespace tivak::core {

class ProcProcesses final : public ProcessList {
 public:
  explicit ProcProcesses(std::filesystem::path root = "/proc") : root_(std::move(root)) {}
  std::vector<std::string> running() override;

 private:
  std::filesystem::path root_;
};

}  // namespace tivak::core
