#include "core/actor/spawn.hpp"

#include <stdexcept>

namespace tivak::core {

void task_failed(std::exception_ptr error) {
  std::string message = "panic";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  // The executable's fatal hook writes the crash report before the process ends.
  base::fatal("a core task failed: " + message);
}

}  // namespace tivak::core
