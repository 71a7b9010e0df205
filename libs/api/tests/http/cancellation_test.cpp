// Dropping a request removes its transfer at once.

#include <gtest/gtest.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "loopback.hpp"

namespace tivak::api::http::testing {
namespace {

using namespace std::chrono_literals;

using Cancellation = Loopback;

TEST_F(Cancellation, CancellingTheAwaitRemovesTheTransfer) {
  service->answer("GET", "/api/slow", Answer::json(200, "{}").delayed(10s));
  asio::cancellation_signal signal;
  std::optional<Result> result;
  asio::co_spawn(io, client->send(get("/api/slow")),
                 asio::bind_cancellation_slot(
                     signal.slot(), [&](std::exception_ptr, Result r) { result = std::move(r); }));
  // Cancel once the request has reached the service.
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        asio::steady_timer timer(io);
        while (service->count("GET", "/api/slow") == 0) {
          timer.expires_after(5ms);
          co_await timer.async_wait(asio::use_awaitable);
        }
        EXPECT_EQ(client->in_flight(), 1u);
        signal.emit(asio::cancellation_type::terminal);
      },
      asio::detached);
  const auto started = std::chrono::steady_clock::now();
  io.run();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  ASSERT_TRUE(result.has_value());
  ASSERT_FALSE(*result);
  EXPECT_EQ(result->error().kind, HttpError::Kind::cancelled);
  EXPECT_EQ(client->in_flight(), 0u);
}

TEST_F(Cancellation, LosingARaceDropsTheRequest) {
  using namespace asio::experimental::awaitable_operators;
  service->answer("GET", "/api/slow", Answer::json(200, "{}").delayed(10s));
  bool timer_won = false;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        asio::steady_timer timer(co_await asio::this_coro::executor, 200ms);
        auto winner =
            co_await (client->send(get("/api/slow")) || timer.async_wait(asio::use_awaitable));
        timer_won = winner.index() == 1;
      },
      asio::detached);
  io.run();
  EXPECT_TRUE(timer_won);
  EXPECT_EQ(client->in_flight(), 0u);
}

TEST_F(Cancellation, ClientHandleMayGoWhileARequestRuns) {
  service->answer("GET", "/api/x", Answer::text(200, "ok").delayed(100ms));
  std::optional<Result> result;
  {
    auto copy = *client;
    asio::co_spawn(io, copy.send(get("/api/x")),
                   [&](std::exception_ptr, Result r) { result = std::move(r); });
  }
  client.reset();
  io.run();
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(*result) << (*result).error().text();
  EXPECT_EQ((*result)->body, "ok");
}

}  // namespace
}  // namespace tivak::api::http::testing
