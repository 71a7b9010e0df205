#pragma once

// The API client against the loopback test service, driven on the test's own thread, with a
// clock whose pauses return at once and are recorded.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "api/client/api_client.hpp"
#include "harness/service.hpp"

namespace tivak::api::testing {

namespace asio = boost::asio;
using harness::Answer;
using namespace std::chrono_literals;

class TestClock final : public client::ClientClock {
 public:
  std::chrono::system_clock::time_point now() const override { return now_; }
  asio::awaitable<void> pause(std::chrono::milliseconds length) override {
    pauses.push_back(length);
    co_return;
  }

  void set(std::chrono::system_clock::time_point at) { now_ = at; }
  void advance(std::chrono::milliseconds by) { now_ += by; }

  std::vector<std::chrono::milliseconds> pauses;

 private:
  // A whole second, so that mail dates (to the second) give exact pauses.
  std::chrono::system_clock::time_point now_{std::chrono::seconds(1'700'000'000)};
};

class RestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = harness::Service::start();
    ASSERT_TRUE(started) << started.error();
    service = std::move(*started);
    clock = std::make_shared<TestClock>();
    store = std::make_shared<MemorySessionStore>();
  }

  ApiConfig config() const { return ApiConfig::build(service->base(), "en", {}); }

  ApiClient make_client(ApiConfig with) {
    return ApiClient::create(std::move(with), store, ApiClient::Options{clock});
  }
  ApiClient make_client() { return make_client(config()); }

  // A stored session with these tokens, as a restart would find it.
  ApiClient client_with_session(std::optional<std::string> token,
                                std::optional<std::string> refresh_token) {
    StoredSession session;
    session.token = std::move(token);
    session.refresh_token = std::move(refresh_token);
    session.user_id = "u1";
    EXPECT_TRUE(store->save(session));
    return make_client();
  }

  // Runs the io context until the operation is done (other work may stay pending).
  template <class T>
  T run(asio::awaitable<T> operation) {
    std::optional<T> out;
    std::exception_ptr failure;
    bool done = false;
    asio::co_spawn(io, std::move(operation), [&](std::exception_ptr e, T value) {
      failure = e;
      if (!e) out.emplace(std::move(value));
      done = true;
    });
    run_until(done);
    if (failure) std::rethrow_exception(failure);
    return std::move(*out);
  }

  void run(asio::awaitable<void> operation) {
    std::exception_ptr failure;
    bool done = false;
    asio::co_spawn(io, std::move(operation), [&](std::exception_ptr e) {
      failure = e;
      done = true;
    });
    run_until(done);
    if (failure) std::rethrow_exception(failure);
  }

  // All at once; the results in the order given.
  template <class T>
  std::vector<T> run_all(std::vector<asio::awaitable<T>> operations) {
    std::vector<std::optional<T>> out(operations.size());
    std::size_t left = operations.size();
    for (std::size_t i = 0; i < operations.size(); ++i) {
      asio::co_spawn(io, std::move(operations[i]), [&out, &left, i](std::exception_ptr, T value) {
        out[i].emplace(std::move(value));
        --left;
      });
    }
    while (left > 0)
      io.run_one();
    std::vector<T> results;
    for (auto& result : out)
      results.push_back(std::move(result.value()));
    return results;
  }

  // The context never runs out of work (see `busy`): this returns once `done` is set.
  void run_until(const bool& done) {
    while (!done)
      io.run_one();
  }

  // Answers the token refresh with a token the service accepts, after `delay`.
  void serve_refresh(std::chrono::milliseconds delay = 0ms,
                     std::string extra = R"(,"refreshToken":"ref-2")") {
    service->respond("POST", "/api/auth/refresh",
                     [service = service.get(), delay, extra](const harness::LoggedRequest&) {
                       auto answer =
                           Answer::json(200, fmt::format(R"({{"userId":"u1","token":"{}"{}}})",
                                                         service->issue_token("u1"), extra));
                       answer.delay = delay;
                       return answer;
                     });
  }

  std::string url(std::string_view path) const { return service->base() + std::string(path); }

  // First, so that it outlives everything that may post to it.
  asio::io_context io;
  // The HTTP thread lets go of its work only after it posted a completion: without this, the
  // context could find itself out of work and stop between two operations of a test.
  asio::executor_work_guard<asio::io_context::executor_type> busy = asio::make_work_guard(io);
  std::unique_ptr<harness::Service> service;
  std::shared_ptr<TestClock> clock;
  std::shared_ptr<MemorySessionStore> store;
};

// The error's status variant, or a failed expectation.
inline const ApiError::Status& status_of(const ApiError& error) {
  static const ApiError::Status none{};
  auto* status = std::get_if<ApiError::Status>(&error.kind);
  EXPECT_NE(status, nullptr) << "not a status error: " << error.text();
  return status != nullptr ? *status : none;
}

}  // namespace tivak::api::testing
