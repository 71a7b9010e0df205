// Group numbers: numbered events, duplicates, gaps, follows and unfollows.

#include "line_machine/machine_fixture.hpp"
#include "line_session/log_capture.hpp"

namespace tivak::core::line::testing {
namespace {

using A = LineAction;

// The numbers of the delivered test events, in order.
std::vector<std::uint64_t> delivered(const LineActions& actions) {
  std::vector<std::uint64_t> numbers;
  for (const auto& step : only<A::Deliver>(actions)) {
    const auto* other = step.event.get<Other>();
    numbers.push_back(other ? other->payload.at("n").get<std::uint64_t>() : 0);
  }
  return numbers;
}

TEST_F(MachineTest, DuplicatesDropAndGapsOnTheLineReload) {
  const auto line = bring_up();  // group 3 stands at 4
  const auto actions =
      frames(line, {event_text(3, 5), event_text(3, 6), event_text(3, 6), event_text(3, 8)});
  EXPECT_EQ(delivered(actions), (std::vector<std::uint64_t>{5, 6, 8}));
  // The reload comes just before the event after the gap.
  ASSERT_GE(actions.size(), 5u);
  EXPECT_EQ(actions[actions.size() - 2], LineAction{A::Reload{}});
  EXPECT_EQ(machine.group_numbers.get(3), 8u);
}

TEST_F(MachineTest, NumbersBeforeTheReadyNeverReload) {
  machine.start(now);
  opened(1);
  machine.group_numbers.insert(3, 4);
  const auto actions =
      frames(1, {event_text(3, 5), event_text(3, 6), event_text(3, 6), event_text(3, 8)});
  EXPECT_EQ(delivered(actions), (std::vector<std::uint64_t>{5, 6, 8}));
  EXPECT_FALSE(has<A::Reload>(actions));
}

TEST_F(MachineTest, UnknownGroupsStartAtTheirFirstNumber) {
  const auto line = bring_up();
  EXPECT_TRUE(delivered(frames(line, {event_text(20, 0)})).empty());
  EXPECT_FALSE(machine.group_numbers.get(20));
  EXPECT_EQ(delivered(frames(line, {event_text(20, 1)})), (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(machine.group_numbers.get(20), 1u);
  // A first number beyond 1 is no gap.
  EXPECT_FALSE(has<A::Reload>(frames(line, {event_text(21, 9)})));
  // Events without both numbers are delivered as they come.
  const auto plain = frames(line, {R"({"t":"x","c":3,"d":{"n":0}})", R"({"t":"x","d":{"n":0}})"});
  EXPECT_EQ(only<A::Deliver>(plain).size(), 2u);
}

TEST_F(MachineTest, FollowSetsAndUnfollowForgetsAGroup) {
  const auto line = bring_up();
  frames(line, {event_text(3, 9)});
  EXPECT_TRUE(frames(line, {R"({"t":"follow","c":3,"n":6})", R"({"t":"follow","c":8,"n":2})",
                            R"({"t":"unfollow","c":8})", R"({"t":"unfollow","c":77})"})
                  .size() == 1);  // only the silence timer
  EXPECT_EQ(machine.group_numbers.get(3), 6u);
  EXPECT_FALSE(machine.group_numbers.get(8));
  EXPECT_EQ(machine.follows_since_ready, (std::vector<GroupNumber>{{3, 6}, {8, 2}}));
  EXPECT_EQ(machine.unfollows_since_ready, (std::vector<GroupNumber>{{8, 2}}));
  // An event at the follow's number + 1 is no gap.
  EXPECT_FALSE(has<A::Reload>(frames(line, {event_text(3, 7)})));
}

TEST_F(MachineTest, UnreadableEventsKeepNumbersAndLogEachNameOnce) {
  auto* capture = log_capture();
  const auto line = bring_up();
  std::vector<FrameItem> items;
  items.push_back(EventNotRead{"message", "frame: bad", 3, 5});
  items.push_back(EventNotRead{"message", "frame: bad", 3, 5});  // repeated number
  items.push_back(EventNotRead{"message", "frame: bad", 3, 9});  // a gap
  items.push_back(EventNotRead{"reaction", "frame: bad", std::nullopt, 2});
  const auto actions = frames(line, std::move(items));
  EXPECT_EQ(only<A::Reload>(actions).size(), 1u);
  EXPECT_FALSE(has<A::Deliver>(actions));
  EXPECT_EQ(machine.group_numbers.get(3), 9u);
  EXPECT_EQ(machine.unreadable_event_names, (std::vector<std::string>{"message", "reaction"}));

  std::vector<FrameItem> many;
  for (int i = 0; i < 70; ++i)
    many.push_back(EventNotRead{fmt::format("name{}", i), "frame: bad", {}, {}});
  frames(line, std::move(many));
  EXPECT_EQ(machine.unreadable_event_names.size(), kUnreadableNamesKept);
  EXPECT_EQ(machine.unreadable_event_names.back(), "name61");
  if (!capture) GTEST_SKIP() << "another logger was installed first";
  const auto lines = capture->take();
  ASSERT_EQ(lines.size(), kUnreadableNamesKept);
  EXPECT_EQ(lines[0].message, "an event for message that does not read: frame: bad");
  EXPECT_EQ(lines[0].target, "tivak_core::line::machine");
  EXPECT_EQ(lines.back().message, "an event for name61 that does not read: frame: bad");
}

TEST(GroupNumbersMap, KeepsInsertionOrderAcrossRemovals) {
  GroupNumbers numbers;
  for (std::uint64_t group : {30u, 10u, 20u, 40u})
    numbers.insert(group, group + 1);
  EXPECT_EQ(numbers.insert(10, 5), 11u);
  EXPECT_EQ(numbers.remove(10), 5u);
  EXPECT_FALSE(numbers.remove(10));
  EXPECT_EQ(numbers.get(40), 41u);
  EXPECT_FALSE(numbers.insert(10, 1));
  EXPECT_EQ(numbers.entries(), (json::OrderedMap<std::uint64_t, std::uint64_t>{
                                   {30, 31}, {20, 21}, {40, 41}, {10, 1}}));
  GroupNumbers copy = numbers;
  EXPECT_EQ(copy, numbers);
  EXPECT_EQ(copy.get(20), 21u);
}

}  // namespace
}  // namespace tivak::core::line::testing
