#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include "core/api_rest/api_rest.hpp"

namespace tivak::core {
namespace {

// An implementation that offers one operation; the rest answer Unsupported.
class OneOperation : public ApiRest {
 public:
  Rest<ClipQuota> clip_quota() override {
    ClipQuota quota;
    quota.used = 1.5;
    co_return quota;
  }
};

template <class T>
T run(boost::asio::awaitable<T> op) {
  boost::asio::io_context context;
  auto done = boost::asio::co_spawn(context, std::move(op), boost::asio::use_future);
  context.run();
  return done.get();
}

TEST(ApiRest, OperationsAnswerUnsupportedUntilOffered) {
  OneOperation rest;
  const auto bans = run(rest.server_bans("s"));
  ASSERT_FALSE(bans);
  EXPECT_TRUE(std::holds_alternative<api::ApiError::Unsupported>(bans.error().kind));
  EXPECT_FALSE(run(rest.upload_logs(0, Json::array())));
  EXPECT_EQ(rest.token(), std::nullopt);
  const auto quota = run(rest.clip_quota());
  ASSERT_TRUE(quota);
  EXPECT_EQ(quota->used, 1.5);
}

}  // namespace
}  // namespace tivak::core
