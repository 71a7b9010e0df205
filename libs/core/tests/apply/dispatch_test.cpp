#include <fmt/format.h>

#include "apply/apply_fixture.hpp"
#include "core/apply/appliers.hpp"

namespace tivak::core {
namespace {

using testing::EventBench;
using testing::kAda;
using testing::kChannel;
using testing::kMe;
using testing::kServer;
using Kind = TimerKey::Kind;

TEST(ApplyDispatch, EventsWithoutApplierChangeNothing) {
  const std::string ids = fmt::format(R"("server":"{0}","channel":"{1}","id":"{2}","user":"{2}")",
                                      kServer, kChannel, kAda);
  const std::vector<std::pair<std::string, std::string>> events = {
      {"members", fmt::format(R"({{"server":"{}","presence":{{"{}":"online"}}}})", kServer, kAda)},
      {"grants", fmt::format(R"({{"server":"{}"}})", kServer)},
      {"command", "{" + ids + R"(,"command":"c","expires":1})"},
      {"act",
       "{" + ids +
           fmt::format(R"(,"message":"{}","kind":"press","action":"a","expires":1}})", kChannel)},
      {"not.a.kind.yet", R"({"anything":[1,2]})"},
  };
  for (const auto& [name, payload] : events) {
    SCOPED_TRACE(name);
    EventBench bench;
    bench.know_person(kAda, "Ada");
    bench.apply(name, payload);
    EXPECT_TRUE(bench.changes().empty());
    EXPECT_EQ(bench.state().profiles.find(kAda)->presence, kPresenceUnknown);
    EXPECT_TRUE(bench.actor.timers().empty());
  }
}

TEST(ApplyDispatch, SweepsArmOnceWhileTheirMapsHoldEntries) {
  EventBench bench;
  const auto typing = TimerKey::of(Kind::typing_sweep);
  const auto invites = TimerKey::of(Kind::invite_sweep);
  const auto start = bench.now();
  bench.apply("typing", fmt::format(R"({{"channel":"{}","user":"{}"}})", kChannel, kAda));
  EXPECT_EQ(bench.actor.timers().deadline(typing), start + 1000);
  EXPECT_FALSE(bench.actor.timers().contains(invites));

  // A later event never pushes a pending sweep back, whatever its kind.
  bench.clocks->advance(300);
  bench.apply("typing", fmt::format(R"({{"channel":"{}","user":"{}"}})", kChannel, kAda));
  bench.apply("update", R"({"version":"2"})");
  EXPECT_EQ(bench.actor.timers().deadline(typing), start + 1000);

  bench.apply("invite",
              fmt::format(R"({{"channel":"{}","invitee":"{}","inviter":"{}","expires":1}})",
                          kChannel, kAda, kMe));
  EXPECT_EQ(bench.actor.timers().deadline(invites), start + 300 + 5000);

  // An unknown kind still keeps the sweeps of what the maps hold.
  bench.actor.timers().remove(typing);
  bench.apply("not.a.kind.yet", "{}");
  EXPECT_EQ(bench.actor.timers().deadline(typing), start + 300 + 1000);
}

TEST(ApplyDispatch, EmptyMapsArmNoSweep) {
  EventBench bench;
  bench.apply("read", fmt::format(R"({{"channel":"{}","at":4}})", kChannel));
  EXPECT_TRUE(bench.actor.timers().empty());
}

TEST(ApplyDispatch, FollowUpsRunAfterTheApplierInTheOrderPushed) {
  // "call.moved" pushes the call's move and then the conversation's opening; with a live
  // client each would be a task, without one both are dropped quietly.
  EventBench bench;
  bench.state().voice.active_voice_channel_id = std::string(kChannel);
  bench.state().nav.active_channel_id = std::string(kChannel);
  FollowUps follow_ups;
  apply_call_moved(bench.state(), follow_ups,
                   line::CallMoved{*base::Uuid::parse(kChannel), *base::Uuid::parse(kAda)});
  ASSERT_EQ(follow_ups.size(), 2u);
  EXPECT_EQ(follow_ups[0], FollowUp(MoveCall{std::string(kAda)}));
  EXPECT_EQ(follow_ups[1], FollowUp(OpenDm{std::string(kAda)}));
  bench.apply("call.moved", fmt::format(R"({{"from":"{}","to":"{}"}})", kChannel, kAda));
  EXPECT_TRUE(bench.changes().empty());
}

}  // namespace
}  // namespace tivak::core
