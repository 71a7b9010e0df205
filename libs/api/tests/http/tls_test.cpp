// Certificate checks against the loopback service over TLS, with a throw-away authority made
// for the test by the openssl command.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "harness/throw_away_authority.hpp"
#include "loopback.hpp"

namespace tivak::api::http::testing {
namespace {

namespace fs = std::filesystem;

using harness::ThrowAwayAuthority;

TEST(Tls, VerificationTrustsOnlyKnownAuthorities) {
  ThrowAwayAuthority authority;
  ASSERT_TRUE(authority.ready()) << "the openssl command could not make the test certificates";
  harness::ServiceOptions options;
  options.tls = harness::TlsFiles{authority.file("server.pem"), authority.file("server.key")};
  auto service = harness::Service::start(options);
  ASSERT_TRUE(service) << service.error();
  (*service)->answer("GET", "/api/x", harness::Answer::text(200, "over tls"));

  auto system_trust = Client::create().value();
  auto test_trust =
      Client::create(ClientOptions{.user_agent = {}, .ca_file = authority.file("ca.pem")}).value();
  Request verified;
  verified.url = (*service)->base() + "/api/x";
  ASSERT_TRUE(verified.url.starts_with("https://"));
  Request unverified = verified;
  unverified.verify_tls = false;

  asio::io_context io;
  std::vector<Result> results(3);
  auto keep = [&](std::size_t i) {
    return [&, i](std::exception_ptr, Result r) { results[i] = std::move(r); };
  };
  asio::co_spawn(io, system_trust.send(verified), keep(0));
  asio::co_spawn(io, test_trust.send(verified), keep(1));
  asio::co_spawn(io, system_trust.send(unverified), keep(2));
  io.run();

  ASSERT_FALSE(results[0]);
  EXPECT_EQ(results[0].error().kind, HttpError::Kind::tls) << results[0].error().text();
  ASSERT_TRUE(results[1]) << results[1].error().text();
  EXPECT_EQ(results[1]->body, "over tls");
  ASSERT_TRUE(results[2]) << results[2].error().text();
  EXPECT_EQ(results[2]->body, "over tls");
  EXPECT_EQ((*service)->count("GET", "/api/x"), 2u);
}

}  // namespace
}  // namespace tivak::api::http::testing
