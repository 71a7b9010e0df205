#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>

#include "core/runtime/channel.hpp"

namespace tivak::core::runtime {
namespace {

TEST(Channel, ValuesArriveInOrderAndTheEndFollowsTheLastSender) {
  boost::asio::io_context context;
  auto [tx, rx] = make_channel<int>();
  std::vector<int> got;
  bool ended = false;
  boost::asio::co_spawn(
      context,
      [&, rx = std::move(rx)]() mutable -> boost::asio::awaitable<void> {
        while (auto v = co_await rx.receive()) got.push_back(*v);
        ended = true;
      },
      boost::asio::detached);
  auto tx2 = tx;
  tx.send(1);
  tx2.send(2);
  context.poll();
  tx.send(3);
  tx.reset();
  context.poll();
  EXPECT_FALSE(ended);  // one sender is left
  tx2.reset();
  context.run();
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(ended);
}

TEST(Channel, SendAfterTheReceiverWentHandsTheValueBack) {
  auto [tx, rx] = make_channel<std::shared_ptr<int>>();
  auto value = std::make_shared<int>(7);
  rx.close();
  EXPECT_FALSE(tx.send(value));
  EXPECT_FALSE(tx.receiver_alive());
  EXPECT_EQ(value.use_count(), 1);
}

TEST(Channel, WaitEndsAtItsDeadline) {
  boost::asio::io_context context;
  auto [tx, rx] = make_channel<int>();
  bool woke = false;
  boost::asio::co_spawn(
      context,
      [&]() -> boost::asio::awaitable<void> {
        co_await rx.wait(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        woke = true;
      },
      boost::asio::detached);
  context.run();
  EXPECT_TRUE(woke);
  EXPECT_FALSE(rx.try_receive());
}

TEST(Channel, ManyThreadsSendingOneReceiverGetsEverything) {
  boost::asio::thread_pool pool(4);
  auto [tx, rx] = make_channel<int>();
  std::atomic<long> sum{0};
  std::atomic<int> count{0};
  std::promise<void> done;
  boost::asio::co_spawn(
      pool,
      [&, rx = std::move(rx)]() mutable -> boost::asio::awaitable<void> {
        while (auto v = co_await rx.receive()) {
          sum += *v;
          ++count;
        }
        done.set_value();
      },
      boost::asio::detached);
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([tx = tx] {
      for (int i = 1; i <= 2000; ++i) {
        tx.send(i);
        if (i % 100 == 0) std::this_thread::yield();
      }
    });
  }
  tx.reset();
  for (auto& s : senders) s.join();
  done.get_future().wait();
  EXPECT_EQ(count.load(), 8000);
  EXPECT_EQ(sum.load(), 4L * 2000 * 2001 / 2);
  pool.join();
}

}  // namespace
}  // namespace tivak::core::runtime
