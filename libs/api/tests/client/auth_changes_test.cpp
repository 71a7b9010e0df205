// The auth-change broadcast on its own: what a receiver sees, falling behind, and closing.

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "api/client/auth_changes.hpp"

namespace tivak::api::client {
namespace {

namespace asio = boost::asio;
using Received = AuthChanges::Received;

AuthChanges::Change answer(std::string token) {
  AuthResponse response;
  response.token = std::move(token);
  return response;
}

Received next(asio::io_context& io, AuthChanges::Receiver& receiver) {
  std::optional<Received> out;
  asio::co_spawn(io, receiver.receive(),
                 [&](std::exception_ptr, Received received) { out = std::move(received); });
  io.run();
  io.restart();
  return out.value();
}

TEST(AuthChanges, ReceiversSeeWhatIsSentAfterTheySubscribed) {
  asio::io_context io;
  auto changes = AuthChanges::make();
  EXPECT_FALSE(changes->send(answer("nobody listens")));

  auto receiver = changes->subscribe();
  EXPECT_TRUE(changes->send(answer("t1")));
  EXPECT_TRUE(changes->send(std::nullopt));
  EXPECT_EQ(next(io, receiver), Received(answer("t1")));
  EXPECT_EQ(next(io, receiver), Received(AuthChanges::Change()));

  auto late = changes->subscribe();
  changes->send(answer("t2"));
  EXPECT_EQ(next(io, late), Received(answer("t2")));
  EXPECT_EQ(next(io, receiver), Received(answer("t2")));
}

TEST(AuthChanges, AReceiverFarBehindIsToldWhatItMissed) {
  asio::io_context io;
  auto changes = AuthChanges::make();
  auto receiver = changes->subscribe();
  for (int i = 0; i < 20; ++i)
    changes->send(answer(std::to_string(i)));
  EXPECT_EQ(next(io, receiver), Received(AuthChanges::Lagged{4}));
  for (int i = 4; i < 20; ++i)
    EXPECT_EQ(next(io, receiver), Received(answer(std::to_string(i))));
}

TEST(AuthChanges, AWaitingReceiverWakesForASendOrTheClose) {
  asio::io_context io;
  auto changes = AuthChanges::make();
  auto receiver = changes->subscribe();
  std::optional<Received> out;
  asio::co_spawn(io, receiver.receive(),
                 [&](std::exception_ptr, Received received) { out = std::move(received); });
  io.poll();
  EXPECT_FALSE(out);
  changes->send(answer("t1"));
  io.run();
  io.restart();
  EXPECT_EQ(out, Received(answer("t1")));

  out.reset();
  asio::co_spawn(io, receiver.receive(),
                 [&](std::exception_ptr, Received received) { out = std::move(received); });
  io.poll();
  changes->close();
  io.run();
  EXPECT_EQ(out, Received(AuthChanges::Closed{}));
  EXPECT_FALSE(changes->send(answer("after")));
}

}  // namespace
}  // namespace tivak::api::client
