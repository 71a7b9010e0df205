#pragma once

// The core's start on the real service: the API client built from the start options (the
// session kept in `session.json` of the data folder, or in memory without one) and handed to
// the core as its REST interface.
//
//   auto client = core::start_rest({.core = options, .gifs =
//   api::gifs::settings_from_environment()});

#include <expected>
#include <memory>
#include <string>

#include "api/client/api_client.hpp"
#include "api/config.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"
#include "core/core.hpp"

namespace tivak::core {

struct RestStart {
  CoreOptions core;
  std::string language = "en";
  // The GIF service's root and key, from the front end's configuration; the key is never part
  // of the program.
  api::ApiConfig::Gifs gifs;
  api::ApiClient::Options client;
};

// The real REST interface for these options: the base address checked, the session store
// chosen (the options' data folder, else the base address's own folder), the client made on
// it. Fails with "the client did not start: {}" and the address check's text.
std::expected<std::shared_ptr<ClientRest>, std::string> make_client_rest(const RestStart& start);

// Starts the core on the real service. Stops the program with "the client did not start: {}"
// when the base address is not valid; front ends check it first.
Client start_rest(RestStart start);

}  // namespace tivak::core
