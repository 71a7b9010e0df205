#pragma once

// The real REST interface over an API client that talks to the loopback test service, driven
// on the test's own thread.

#include <memory>

#include "api/tests/client/rest_fixture.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"

namespace tivak::core::testing {

using api::testing::Answer;

class ClientRestTest : public api::testing::RestTest {
 protected:
  std::shared_ptr<ClientRest> make_rest(api::ApiConfig with) {
    return std::make_shared<ClientRest>(make_client(std::move(with)));
  }
  std::shared_ptr<ClientRest> make_rest() { return make_rest(config()); }
  // With a stored session, as a restart finds it.
  std::shared_ptr<ClientRest> rest_with_session(std::optional<std::string> token,
                                                std::optional<std::string> refresh_token) {
    return std::make_shared<ClientRest>(
        client_with_session(std::move(token), std::move(refresh_token)));
  }

  // The text of a failed operation, "ok" on success.
  template <class R>
  static std::string outcome(const R& result) {
    return result ? "ok" : result.error().text();
  }
};

}  // namespace tivak::core::testing
