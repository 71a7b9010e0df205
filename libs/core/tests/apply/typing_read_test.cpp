#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

std::string typing(std::string_view channel, std::string_view user) {
  return fmt::format(R"({{"channel":"{}","user":"{}"}})", channel, user);
}

TEST(TypingEvent, OwnTypingAndRemovedChannelsAreIgnored) {
  EventBench bench;
  bench.apply("typing", typing(kChannel, kMe));
  bench.state().channels.gone_at.insert_or_assign(std::string(kOtherChannel), 1);
  bench.apply("typing", typing(kOtherChannel, kAda));
  EXPECT_TRUE(bench.state().typing.typers.empty());
  EXPECT_TRUE(bench.changes().empty());
}

TEST(TypingEvent, TyperStaysListedEightSecondsAfterTheLastEvent) {
  EventBench bench;
  bench.apply("typing", typing(kChannel, kAda));
  bench.clocks->advance(5000);
  bench.apply("typing", typing(kChannel, kAda));
  EXPECT_EQ(bench.state().typing.typers.at(std::string(kChannel)).at(std::string(kAda)),
            bench.now() + 8000);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"typing:" + std::string(kChannel)});
}

TEST(TypingEvent, UnlistedServerMembersAreLoadedInOneBatch) {
  EventBench bench;
  auto& channels = bench.state().channels;
  channels.server_map.insert_or_assign(std::string(kChannel), std::string(kServer));
  MemberRecord bob;
  bob.user_id = std::string(kBob);
  bench.state().members.cache[std::string(kServer)].push_back(share(bob));

  const auto batch = TimerKey::about(TimerKey::Kind::member_fetch, std::string(kServer));
  const auto first = bench.now();
  bench.apply("typing", typing(kChannel, kAda));
  bench.clocks->advance(10);
  bench.apply("typing", typing(kChannel, uuid(3)));
  bench.apply("typing", typing(kChannel, kBob));          // listed already
  bench.apply("typing", typing(kOtherChannel, uuid(4)));  // a conversation: no server
  EXPECT_EQ(bench.actor.timers().deadline(batch), first + 50);
  const auto& waiting = bench.state().session.pending_members.at(std::string(kServer));
  EXPECT_EQ(waiting, (TextHashSet{std::string(kAda), uuid(3)}));
  EXPECT_EQ(bench.state().session.pending_members.size(), 1u);
}

TEST(ReadEvent, RaisesTheReadPositionAndDropsTheUnreadMark) {
  EventBench bench;
  auto& unread = bench.state().unread;
  unread.counts[std::string(kChannel)] = 3;
  bench.apply("read", fmt::format(R"({{"channel":"{}","at":40}})", kChannel));
  EXPECT_EQ(unread.read_up_to.at(std::string(kChannel)), 40u);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"unread"});

  unread.counts[std::string(kChannel)] = 1;
  bench.apply("read", fmt::format(R"({{"channel":"{}","at":12}})", kChannel));
  EXPECT_EQ(unread.read_up_to.at(std::string(kChannel)), 40u) << "a read position never goes back";
  EXPECT_TRUE(unread.counts.empty());
  bench.changes();
  bench.apply("read", fmt::format(R"({{"channel":"{}","at":50}})", kChannel));
  EXPECT_TRUE(bench.changes().empty()) << "no mark, nothing to record";
}

}  // namespace
}  // namespace tivak::core
