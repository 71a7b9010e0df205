#include "api/api/channels/known_access.hpp"

namespace tivak::api::channels {

Channel known_access(Channel channel) {
  if (channel.access && *channel.access != "read" && *channel.access != "locked" &&
      *channel.access != "hidden") {
    channel.access.reset();
  }
  return channel;
}

}  // namespace tivak::api::channels
