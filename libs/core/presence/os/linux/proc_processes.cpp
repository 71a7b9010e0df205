#include "core/presence/os/linux/proc_processes.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace tivak::core {

std::vector<std::string> ProcProcesses::running() {
  std::vector<std::string> programs;
  std::error_code error;
  // Processes come and go while the folder is read: a failing step ends the scan quietly.
  for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end;
       it.increment(error)) {
    const auto& entry = *it;
    const std::string pid = entry.path().filename().string();
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; })) {
      continue;
    }
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::string first;
    // Only the first argument; kernel threads have none.
    if (!in || !std::getline(in, first, '\0') || first.empty()) continue;
    programs.push_back(std::move(first));
  }
  return programs;
}

}  // namespace tivak::core
