#pragma once

// The HTTP client against the loopback test service, driven on the test's own thread.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "api/http/client.hpp"
#include "harness/service.hpp"

namespace tivak::api::http::testing {

namespace asio = boost::asio;
using harness::Answer;

// Requests run until done on `io`; the service listens on an ephemeral port of 127.0.0.1.
class Loopback : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = harness::Service::start();
    ASSERT_TRUE(started) << started.error();
    service = std::move(*started);
    auto made = Client::create(ClientOptions{.user_agent = "tivak-client/test", .ca_file = {}});
    ASSERT_TRUE(made) << made.error().text();
    client = std::make_unique<Client>(std::move(*made));
  }

  std::string url(std::string_view path) const { return service->base() + std::string(path); }

  Request get(std::string_view path) const {
    Request request;
    request.url = url(path);
    return request;
  }

  Result send(Request request) { return send_all({std::move(request)}).front(); }

  // All at once; the results in the order given.
  std::vector<Result> send_all(std::vector<Request> requests) {
    std::vector<Result> results(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
      asio::co_spawn(
          io, client->send(std::move(requests[i])),
          [&results, i](std::exception_ptr, Result result) { results[i] = std::move(result); });
    }
    io.run();
    io.restart();
    return results;
  }

  std::unique_ptr<harness::Service> service;
  std::unique_ptr<Client> client;
  asio::io_context io;
};

}  // namespace tivak::api::http::testing
