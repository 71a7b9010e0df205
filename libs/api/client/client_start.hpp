#pragma once

// The REST side of a core start: the base address checked, the configuration built, the session
// store chosen and the API client made on it.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/config.hpp"

namespace tivak::api {

struct ClientStart {
  std::string base;      // as chosen; checked and stripped of trailing "/" here
  std::string language;  // Accept-Language
  // Where `session.json` lives (the start's own folder, else the default one for the base);
  // none keeps the session in memory only.
  std::optional<std::filesystem::path> data_folder;
  ApiConfig::Gifs gifs;
  ApiClient::Options options;
};

// The client, or "the client did not start: {}" with the address check's text, for the caller
// to stop with.
std::expected<ApiClient, std::string> start_client(ClientStart start);

}  // namespace tivak::api
