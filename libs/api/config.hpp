#pragma once

// The configuration of one API client, built once at core start and fixed for its life.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tivak::api {

struct ApiConfig {
  std::string base;                     // the API base address without trailing "/"
  std::string language;                 // sent as Accept-Language
  std::string platform;                 // the device name of sign-ins
  std::optional<std::string> gif_base;  // "{root}/api/v1/{key}"; absent without a key
  std::chrono::milliseconds request_timeout{15000};
  std::chrono::milliseconds retry_base{500};

  // The GIF settings: the provider's API root and the service key.
  struct Gifs {
    std::string root;
    std::string key;
  };

  // `base` is the address as given (its check belongs to the start); only trailing "/" go.
  static ApiConfig build(std::string_view base, std::string_view language, const Gifs& gifs);

  friend bool operator==(const ApiConfig&, const ApiConfig&) = default;
};

}  // namespace tivak::api
