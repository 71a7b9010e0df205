#include <gtest/gtest.h>

#include <future>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "core/game_data/moment_source.hpp"
#include "harness/service.hpp"

namespace tivak::core {
namespace {

TEST(MomentSource, BrokenUtf8BecomesReplacementCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xE2\x82"
       "x",
       "\xEF\xBF\xBD"
       "x"},  // a cut sequence is one replacement
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate: byte by byte
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xF0\x9F\x98", "\xEF\xBF\xBD"},
      {"", ""},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(valid_utf8(bytes), text) << bytes;
}

// The game's live data interface on a loopback port of the test.
class FakeGame {
 public:
  FakeGame() : service_(harness::Service::start().value()) {
    service_->answer("GET", "/liveclientdata/eventdata",
                     harness::Answer::json(200, "{\"Events\":[]}"));
    service_->answer("GET", "/liveclientdata/activeplayername", harness::Answer::text(200, ""));
    service_->answer("GET", "/liveclientdata/gamestats", harness::Answer::text(503, "loading"));
  }
  std::string base() const { return service_->base() + "/liveclientdata"; }

 private:
  std::unique_ptr<harness::Service> service_;
};

std::optional<std::string> run(boost::asio::awaitable<std::optional<std::string>> request) {
  boost::asio::io_context context;
  std::promise<std::optional<std::string>> done;
  boost::asio::co_spawn(
      context, std::move(request),
      [&](std::exception_ptr, std::optional<std::string> value) { done.set_value(value); });
  context.run();
  return done.get_future().get();
}

TEST(MomentSource, DocumentsOnlyFromSuccessfulAnswers) {
  FakeGame game;
  auto source = std::make_unique<LiveMomentSource>(std::make_shared<LiveClient>(game.base()));
  EXPECT_EQ(run(source->event_data()), "{\"Events\":[]}");
  EXPECT_EQ(run(source->active_player_name()), "") << "an empty body is empty text";
  EXPECT_EQ(run(source->game_stats()), std::nullopt) << "a 503 is absence";

  // A request keeps the client alive after its source is gone.
  auto request = source->event_data();
  source.reset();
  EXPECT_EQ(run(std::move(request)), "{\"Events\":[]}");
}

TEST(MomentSource, NoGameAndNoClientGiveAbsence) {
  const auto refused = std::make_shared<LiveClient>("http://127.0.0.1:1/liveclientdata");
  EXPECT_EQ(run(LiveMomentSource(refused).game_stats()), std::nullopt);

  static int builds = 0;
  const auto never = std::make_shared<LiveClient>(
      std::string(kLiveDataBase), []() -> std::shared_ptr<const api::league::GameDataClient> {
        ++builds;
        return nullptr;
      });
  LiveMomentSource source(never);
  EXPECT_EQ(run(source.event_data()), std::nullopt);
  EXPECT_EQ(run(source.game_stats()), std::nullopt);
  EXPECT_EQ(builds, 1) << "a failed build is not tried again";
}

}  // namespace
}  // namespace tivak::core
