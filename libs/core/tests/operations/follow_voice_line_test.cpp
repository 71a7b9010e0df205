#include <string>
#include <vector>

#include "base/log/logger.hpp"
#include "core/operations/follow_server.hpp"
#include "core/operations/line_requests.hpp"
#include "core/operations/rest_failure.hpp"
#include "core/operations/voice_steps.hpp"
#include "operations/ops_fixture.hpp"

namespace tivak::core {
namespace {

using testing::OpsTest;

constexpr const char* kServer = "11111111-1111-1111-1111-111111111111";

// Log lines of the core's targets, when this capture is the process's logger.
class CoreLogCapture final : public base::log::Layer {
 public:
  bool wants(base::log::Level, std::string_view target) const override {
    return target.starts_with("tivak_core::");
  }
  void on_event(const base::log::Event& event) override {
    std::lock_guard guard(lock_);
    lines_.push_back(std::string(event.target) + " " + std::string(event.message));
  }
  std::vector<std::string> take() {
    std::lock_guard guard(lock_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex lock_;
  std::vector<std::string> lines_;
};

CoreLogCapture* log_capture() {
  static CoreLogCapture* capture = [] {
    auto layer = std::make_unique<CoreLogCapture>();
    CoreLogCapture* kept = layer.get();
    auto logger = std::make_unique<base::log::Logger>();
    logger->add_layer(std::move(layer));
    return base::log::install(std::move(logger)) ? kept : nullptr;
  }();
  if (capture) capture->take();
  return capture;
}

ServerRecord server() {
  return ServerRecord{kServer, "S", std::nullopt, "o", std::nullopt, "", false, std::nullopt};
}

class FollowTest : public OpsTest {
 protected:
  void start_with(State state, base::json::Value follow_answer) {
    start(std::move(state), [this, follow_answer](Actor&, State&, const std::string& call,
                                                  const base::json::Value& data) {
      std::lock_guard lock(mutex);
      requests.push_back(call + " " + base::json::to_text(data));
      return line::CallOutcome{line::ServerAnswer{follow_answer, {}, {}, {}}};
    });
  }
  void follow(bool is_new, std::uint64_t generation = 0) {
    Client c = client();
    run([c, is_new, generation]() { return follow_server_task(c, server(), is_new, generation); });
  }
  std::mutex mutex;
  std::vector<std::string> requests;
};

TEST_F(FollowTest, AKnownServerIsFollowedAndNothingMoreUnlessTheEventAddedIt) {
  State state;
  state.servers.list.push_back(server());
  start_with(std::move(state), nullptr);
  follow(false);
  EXPECT_EQ(requests,
            (std::vector<std::string>{std::string("follow {\"server\":\"") + kServer + "\"}"}));
  EXPECT_EQ(rest->count(std::string("voice ") + kServer), 0u);
  EXPECT_TRUE(changes().empty());

  VoiceParticipants roster;
  roster.active_since = {{"v", 5}};
  rest->rosters[kServer] = roster;
  follow(true);
  EXPECT_EQ(rest->count(std::string("voice ") + kServer), 1u);
  EXPECT_EQ(changes(), (std::vector<Change>{Change::plain(ChangeKind::voice_roster)}));
}

TEST_F(FollowTest, AMissingServerIsAddedOnceAndAStaleSessionTouchesNothing) {
  start_with(State{}, nullptr);
  follow(false, 1);  // the session moved on since the event
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(rest->count(std::string("voice ") + kServer), 0u);
  follow(false);
  follow(false);
  on_actor([](Actor&, State& state) { EXPECT_EQ(state.servers.list.size(), 1u); });
  EXPECT_EQ(rest->count(std::string("voice ") + kServer), 1u);
}

TEST_F(FollowTest, AnAnswerWithDataIsAFailedFollowAndAnOfflineRosterIsADebugLine) {
  auto* logs = log_capture();
  start_with(State{}, base::json::Value::object());
  rest->rosters[kServer] = std::unexpected(testing::offline());
  follow(false);
  on_actor([](Actor&, State& state) { EXPECT_EQ(state.servers.list.size(), 1u); });
  if (!logs) GTEST_SKIP() << "another logger was installed first";
  EXPECT_EQ(logs->take(),
            (std::vector<std::string>{
                "tivak_core::boot /follow failed, no live events until reconnect: the socket went",
                "tivak_core::rest GET voice participants: offline"}));
}

TEST(RestFailureLog, OfflineAtDebugOthersWithTheirText) {
  auto* logs = log_capture();
  if (!logs) GTEST_SKIP() << "another logger was installed first";
  log_rest_failure("GET /api/servers/s/channels", testing::offline());
  log_rest_failure("GET /api/servers/s/channels", testing::status_error(404, "GET /x 404"));
  EXPECT_EQ(logs->take(),
            (std::vector<std::string>{
                "tivak_core::rest GET /api/servers/s/channels: offline",
                "tivak_core::rest GET /api/servers/s/channels: status 404: GET /x 404"}));
}

TEST(ApiErrorText, EachKindsText) {
  const std::pair<api::ApiError, const char*> cases[] = {
      {testing::status_error(503, ""), "status 503: "},
      {testing::offline(), "offline"},
      {api::ApiError{api::ApiError::Unreached{"net.x"}}, "net.x: no answer"},
      {api::ApiError{api::ApiError::SignedOut{}}, "signed out"},
      {api::ApiError{api::ApiError::Decode{"bad"}}, "decode: bad"},
      {api::ApiError{api::ApiError::Unsupported{}}, "unsupported"},
  };
  for (const auto& [error, text] : cases)
    EXPECT_EQ(error.text(), text);
}

class VoiceStepsTest : public OpsTest {
 protected:
  void mute(bool muted) {
    Client c = client();
    run([c, muted]() { return set_muted(c, muted); });
  }
};

TEST_F(VoiceStepsTest, MutingAndUnmuting) {
  struct Case {
    const char* name;
    bool muted_before, deafened_before, muted;
    bool muted_after, deafened_after;
  };
  const Case cases[] = {
      {"mute", false, false, true, true, false},
      {"unmute while deafened", true, true, false, false, false},
      {"unmute when unmuted but deafened", false, true, false, false, false},
      {"mute again", true, true, true, true, true},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    on_actor([&c](Actor&, State& state) {
      state.voice.is_muted = c.muted_before;
      state.voice.is_deafened = c.deafened_before;
      state.settings.voice_muted = !c.muted;
      state.settings.voice_deafened = c.deafened_before;
    });
    changes();
    mute(c.muted);
    EXPECT_EQ(changes(), (std::vector<Change>{Change::plain(ChangeKind::voice),
                                              Change::plain(ChangeKind::settings)}));
    on_actor([&c](Actor&, State& state) {
      EXPECT_EQ(state.voice.is_muted, c.muted_after);
      EXPECT_EQ(state.settings.voice_muted, c.muted);
      EXPECT_EQ(state.voice.is_deafened, c.deafened_after);
      EXPECT_EQ(state.settings.voice_deafened, c.deafened_after);
    });
  }
  // Without a voice host the call steps do nothing and end.
  Client c = client();
  run([c]() { return move_call(c, "v"); });
  run([c]() { return leave_voice(c); });
}

class LineRequestTest : public OpsTest {
 protected:
  LineResult ask(line::CallOutcome outcome) {
    start(State{}, [outcome](Actor&, State&, const std::string&, const base::json::Value&) {
      return outcome;
    });
    Client c = client();
    return run([c]() { return line_request(c, "react", base::json::Value::object()); });
  }
};

TEST_F(LineRequestTest, AnAnswerWithoutDataIsAnAbsentValue) {
  const auto result = ask(line::ServerAnswer{});
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->has_value());
}

TEST_F(LineRequestTest, ErrorsAndTheirTexts) {
  line::CallError blocked;
  blocked.kind = line::ErrorKind::blocked;
  const auto result = ask(blocked);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text(), "answered blocked");
  EXPECT_EQ(result.error().number(), 3u);
  EXPECT_EQ(LineRequestError(LineRequestError::NotUp{}).text(), "the line is not up");
  EXPECT_EQ(LineRequestError(LineRequestError::SocketWent{}).text(), "the socket went");
  EXPECT_EQ(LineRequestError(LineRequestError::Stopped{}).text(), "the line stopped");
}

TEST_F(LineRequestTest, TheLineLostBeforeTheAnswerIsTheSocketGoing) {
  const auto result = ask(line::LocalFailure{line::kLostLine});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text(), "the socket went");
}

TEST_F(LineRequestTest, ReadyWaitEndsAtOnceInDemoAndWhenTheFlagIsSet) {
  start(State{}, [](Actor&, State&, const std::string&, const base::json::Value&) {
    return line::CallOutcome{line::ServerAnswer{}};
  });
  Client c = client();
  run([c]() { return wait_ready(c); });
}

TEST_F(LineRequestTest, ReadyWaitReturnsWhenTheActorSetsTheFlag) {
  start();
  Client c = client();
  const auto line_down =
      run([c]() { return line_request(c, "react", base::json::Value::object()); });
  ASSERT_FALSE(line_down.has_value());
  EXPECT_EQ(line_down.error().text(), "the line is not up");
  std::thread setter([c] { c.shared()->boot_ready.set(1); });
  run([c]() { return wait_ready(c); });
  setter.join();
}

}  // namespace
}  // namespace tivak::core
