#include "core/state/voice_state.hpp"

namespace tivak::core {

std::string_view connection_status_word(ConnectionStatus status) {
  switch (status) {
    case ConnectionStatus::idle:
      return "idle";
    case ConnectionStatus::connecting:
      return "connecting";
    case ConnectionStatus::connected:
      return "connected";
    case ConnectionStatus::error:
      return "error";
  }
  return "idle";
}

}  // namespace tivak::core
