#include <gtest/gtest.h>

#include "core/app_requests/app_requests.hpp"
#include "core/state/dm_lists.hpp"
#include "core/state/state.hpp"
#include "presence/core_fixture.hpp"

namespace tivak::core {
namespace {

using testing::LoneActor;

TEST(AppRequests, AnInactiveWindowSendsTheWaitingReadMarks) {
  LoneActor lone;
  auto& line = lone.actor.line();
  set_window_active(lone.actor, lone.state(), false, lone.now());
  EXPECT_FALSE(lone.state().app.focused);
  EXPECT_TRUE(line.read_stamps.empty()) << "nothing waited: only the flag changed";

  line.pending_read_marks["c1"] = "m1";
  line.pending_read_marks["c2"] = std::nullopt;
  set_window_active(lone.actor, lone.state(), true, lone.now());
  EXPECT_TRUE(lone.state().app.focused);
  EXPECT_EQ(line.pending_read_marks.size(), 2u) << "becoming active sends none";

  set_window_active(lone.actor, lone.state(), false, lone.now());
  EXPECT_TRUE(line.pending_read_marks.empty());
  EXPECT_EQ(line.read_stamps.size(), 2u);
}

TEST(AppRequests, DmTargetWaitsForItsRequest) {
  State state;
  Conversation known;
  known.channel_id = "dm1";
  known.other_user_id = "ann";
  state.conversations.list.push_back(known);

  set_dm_target(state, "ann", 1);
  EXPECT_TRUE(state.messages.cache.contains("dm1")) << "an empty list to show at once";
  EXPECT_EQ(state.app.quick_chat->user_id, "ann");
  set_dm_target(state, "bob", 2);  // no known conversation: still the target
  EXPECT_EQ(state.app.quick_chat->request, 2u);
  EXPECT_EQ(std::exchange(state.changes, {}),
            (std::vector<Change>{Change::plain(ChangeKind::app)}));

  clear_dm_target(state, 1);  // stale: the newer target stays
  EXPECT_EQ(state.app.quick_chat->user_id, "bob");
  EXPECT_TRUE(state.changes.empty());
  clear_dm_target(state, 2);
  EXPECT_FALSE(state.app.quick_chat);
  EXPECT_EQ(state.changes, (std::vector<Change>{Change::plain(ChangeKind::app)}));
}

TEST(DmLists, NewestFirstBySecondAndRecentFirstPut) {
  const auto at = [](std::string id, std::optional<Timestamp> micros) {
    Conversation c;
    c.channel_id = std::move(id);
    c.last_message_at = micros;
    return c;
  };
  const std::vector<Conversation> list = {at("none", std::nullopt), at("a", 5'100'000),
                                          at("b", 5'500'000), at("c", 9'000'000), at("past", -1)};
  std::vector<std::string> order;
  for (const auto* c : newest_first(list))
    order.push_back(c->channel_id);
  // a and b are 400 ms apart in one second: list order; none counts as 0, before -1 µs.
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b", "none", "past"}));
  EXPECT_EQ(find_conversation(list, "b"), &list[2]);
  EXPECT_EQ(find_conversation(list, "zz"), nullptr);

  std::vector<std::string> recent = {"x", "y", "x", "z"};
  put_front(recent, std::string("x"), [](const std::string& s) { return s; });
  EXPECT_EQ(recent, (std::vector<std::string>{"x", "y", "z"}));
}

}  // namespace
}  // namespace tivak::core
