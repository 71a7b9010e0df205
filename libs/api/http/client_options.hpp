#pragma once

// Settings of one HTTP client, shared by all its requests.

#include <optional>
#include <string>

namespace tivak::api::http {

struct ClientOptions {
  // Sent as User-Agent unless a request names its own; none when empty.
  std::string user_agent;
  // Certificate authorities to trust instead of the system's (a PEM file).
  std::optional<std::string> ca_file;
};

}  // namespace tivak::api::http
