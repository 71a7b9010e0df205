#include <string>
#include <vector>

#include "core/operations/members.hpp"
#include "core/operations/read_marks.hpp"
#include "operations/ops_fixture.hpp"

namespace tivak::core {
namespace {

using testing::OpsTest;

constexpr const char* kServer = "11111111-1111-1111-1111-111111111111";
constexpr const char* kOther = "33333333-3333-3333-3333-333333333333";

std::string user(int i) {
  char text[40];
  std::snprintf(text, sizeof text, "aaaaaaaa-0000-0000-0000-%012d", i);
  return text;
}

MemberRecord member(std::string user_id) {
  MemberRecord record;
  record.user_id = std::move(user_id);
  return record;
}

class MembersOpsTest : public OpsTest {
 protected:
  // Answers "members.show" with every asked user away; the first answer can move the user to
  // another server.
  line::DemoLineAnswer demo(bool move_after_first = false) {
    return [this, move_after_first](Actor&, State& state, const std::string& call,
                                    const base::json::Value& data) {
      std::lock_guard lock(mutex);
      sizes.push_back(call == "members.show" ? data["users"].size() : 0);
      if (move_after_first) state.nav.active_server_id = kOther;
      base::json::Value answer = base::json::Value::object();
      for (const auto& id : data["users"])
        answer[id.get<std::string>()] = {{"presence", "away"}};
      return line::CallOutcome{line::ServerAnswer{answer, {}, {}, {}}};
    };
  }
  std::vector<std::size_t> shown() {
    std::lock_guard lock(mutex);
    return sizes;
  }
  void show(std::vector<std::string> users, std::string server = kServer) {
    Client c = client();
    run([c, server, users]() mutable {
      return show_members(c, std::move(server), std::move(users));
    });
  }
  State active() {
    State state;
    state.nav.active_server_id = kServer;
    return state;
  }
  std::mutex mutex;
  std::vector<std::size_t> sizes;
};

TEST_F(MembersOpsTest, GroupsOfAHundredOneAfterTheOther) {
  State state = active();
  std::vector<std::string> users;
  for (int i = 0; i < 250; ++i) {
    users.push_back(user(i));
    state.profiles.put(
        KnownPerson::make(user(i), "n", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  }
  start(std::move(state), demo());
  show(users);
  EXPECT_EQ(shown(), (std::vector<std::size_t>{100, 100, 50}));
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.profiles.find(user(249))->presence, kPresenceAway);
    EXPECT_EQ(state.members.shown_server, kServer);
  });
}

TEST_F(MembersOpsTest, StopsWhenAnotherServerBecameActive) {
  start(active(), demo(true));
  std::vector<std::string> users;
  for (int i = 0; i < 150; ++i)
    users.push_back(user(i));
  show(users);
  EXPECT_EQ(shown(), (std::vector<std::size_t>{100}));
}

TEST_F(MembersOpsTest, NothingIsSentForNoUsersABadServerIdOrAnInactiveServer) {
  start(active(), demo());
  show({});
  show({user(1)}, "not-a-uuid");
  show({user(1)}, kOther);
  EXPECT_TRUE(shown().empty());
}

TEST_F(MembersOpsTest, WithTheLineDownTheGroupFailsAndTheRestIsNotSent) {
  start(active());  // no demo line: the line is not up
  std::vector<std::string> users;
  for (int i = 0; i < 150; ++i)
    users.push_back(user(i));
  show(users);
  on_actor([](Actor& actor, State& state) {
    EXPECT_TRUE(actor.line().pending.empty());
    EXPECT_EQ(state.members.shown_server, kServer);
  });
}

TEST_F(MembersOpsTest, LoadingAppliesTheFirstPageThenShowsTheActiveServer) {
  start(active(), demo());
  MemberPageRecord page;
  for (int i = 0; i < 3; ++i)
    page.members.push_back(member(user(i)));
  rest->member_pages[kServer] = page;
  Client c = client();
  const auto loaded = run([c]() { return load_members(c, kServer); });
  EXPECT_TRUE(loaded.has_value());
  EXPECT_EQ(shown(), (std::vector<std::size_t>{3}));
  on_actor([](Actor&, State& state) { EXPECT_EQ(state.members.open.size(), 3u); });
}

TEST_F(MembersOpsTest, AFailedPageAppliesNothingAndShowsNothing) {
  start(active(), demo());
  rest->member_pages[kServer] = std::unexpected(testing::status_error(500, "GET members 500"));
  Client c = client();
  const auto loaded = run([c]() { return load_members(c, kServer); });
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().text(), "rest: status 500: GET members 500");
  EXPECT_TRUE(shown().empty());
  on_actor([](Actor&, State& state) { EXPECT_FALSE(state.members.cache.contains(kServer)); });
}

TEST_F(MembersOpsTest, ShowingTheActiveMembersWithNoActiveServerSendsNothing) {
  State state;
  state.members.shown_server = kServer;
  start(std::move(state), demo());
  Client c = client();
  run([c]() { return show_active_members(c); });
  EXPECT_TRUE(shown().empty());
  on_actor([](Actor&, State& state) { EXPECT_FALSE(state.members.shown_server); });
}

TEST_F(MembersOpsTest, MarkingReadStampsThisChannelsNoticesAndPostsThemInOrder) {
  State state;
  state.unread.counts["c"] = 2;
  for (const char* id : {"n1", "n2", "x", "n3"}) {
    InboxNotice notice;
    notice.id = id;
    notice.kind = MentionNotice{
        id[0] == 'x' ? "other" : "c", std::nullopt, "Text", std::nullopt, "m", {}, {}, {}, ""};
    state.inbox.notifications.push_back(notice);
  }
  start(std::move(state));
  on_actor([](Actor& actor, State& state) { mark_read(actor, state, "c"); });
  const auto reads = rest->reads_when(2);
  EXPECT_NE(std::find(reads.begin(), reads.end(), "read notifications n1 n2 n3"), reads.end());
  EXPECT_NE(std::find(reads.begin(), reads.end(), "read c"), reads.end());
  auto changes = this->changes();
  EXPECT_EQ(changes, (std::vector<Change>{Change::plain(ChangeKind::unread),
                                          Change::plain(ChangeKind::inbox)}));
  on_actor([](Actor& actor, State& state) {
    EXPECT_FALSE(state.inbox.notifications[2].read_at);
    mark_read(actor, state, "c");  // nothing left to mark: no change, no post
  });
  EXPECT_TRUE(this->changes().empty());
  const auto again = rest->reads_when(3);  // only the line's read went again
  EXPECT_EQ(std::count(again.begin(), again.end(), "read c"), 2);
  EXPECT_EQ(again.size(), 3u);
}

}  // namespace
}  // namespace tivak::core
