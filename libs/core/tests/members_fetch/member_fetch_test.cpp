#include <gtest/gtest.h>

#include <mutex>

#include "core/api_rest/api_rest.hpp"
#include "core/members_fetch/member_fetch.hpp"
#include "core/state/state.hpp"
#include "presence/core_fixture.hpp"

namespace tivak::core {
namespace {

using testing::RunningCore;

constexpr std::string_view kServer = "6f1c1a52-0000-4000-8000-00000000005e";

MemberRecord member(std::string id) {
  MemberRecord m;
  m.user_id = std::move(id);
  m.nickname = "nick-" + m.user_id;
  return m;
}

// Answers every asked id with its member record; batches listed in `failing` fail.
class MembersById final : public ApiRest {
 public:
  Rest<std::vector<MemberRecord>> members_by_id(std::string server, Ids users) override {
    std::size_t batch = 0;
    {
      std::lock_guard lock(mutex);
      batch = asked.size();
      asked.push_back({server, users});
    }
    if (batch < failing.size() && failing[batch]) co_return std::unexpected(*failing[batch]);
    std::vector<MemberRecord> found;
    for (auto& id : users)
      found.push_back(member(id));
    co_return found;
  }

  std::mutex mutex;
  std::vector<std::pair<std::string, Ids>> asked;
  std::vector<std::optional<api::ApiError>> failing;
};

std::vector<std::string> numbered(int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i)
    ids.push_back("u" + std::to_string(i));
  return ids;
}

void run_task(RunningCore& core, std::string server, std::vector<std::string> ids) {
  const Client client = *core.client;
  core.rt.block_on([client, server, ids]() -> boost::asio::awaitable<void> {
    co_await member_fetch_task(client, server, ids);
  });
}

TEST(MemberFetch, BatchesOfAHundredEachIdAskedOncePerServer) {
  auto rest = std::make_shared<MembersById>();
  RunningCore core(rest);
  core.on_actor([](Actor&, State& state) {
    state.members.cache[std::string(kServer)].push_back(share(member("u0")));  // a member already
  });
  run_task(core, std::string(kServer), numbered(251));
  ASSERT_EQ(rest->asked.size(), 3u);
  EXPECT_EQ(rest->asked[0].second.size(), 100u);
  EXPECT_EQ(rest->asked[1].second.size(), 100u);
  EXPECT_EQ(rest->asked[2].second.size(), 50u);
  EXPECT_EQ(rest->asked[0].second.front(), "u1");
  EXPECT_EQ(rest->asked[2].second.back(), "u250");

  // Asked before, or members now: no call at all. Another server asks the same user again.
  run_task(core, std::string(kServer), {"u0", "u1", "u200"});
  EXPECT_EQ(rest->asked.size(), 3u);
  run_task(core, "s2", {"u1"});
  ASSERT_EQ(rest->asked.size(), 4u);
  EXPECT_EQ(rest->asked[3], (std::pair<std::string, Ids>{"s2", {"u1"}}));

  const auto held = core.on_actor([](Actor&, State& state) {
    return std::make_pair(state.members.cache[std::string(kServer)].size(),
                          state.profiles.find("u250") != nullptr);
  });
  EXPECT_EQ(held.first, 251u);
  EXPECT_TRUE(held.second);
}

TEST(MemberFetch, AFailedBatchIsSkippedAndTheNextStillAsked) {
  auto rest = std::make_shared<MembersById>();
  rest->failing = {api::ApiError{api::ApiError::Offline{}}};
  RunningCore core(rest);
  core.on_actor([](Actor&, State& state) { state.members.cache["s1"]; });
  run_task(core, "s1", numbered(150));
  ASSERT_EQ(rest->asked.size(), 2u);
  const auto held = core.on_actor([](Actor&, State& state) {
    return std::make_pair(state.members.cache["s1"].size(), state.members.asked_ids["s1"].size());
  });
  EXPECT_EQ(held.first, 50u) << "only the second batch was learned";
  EXPECT_EQ(held.second, 150u) << "the failed ids stay asked: they are not tried again";

  EXPECT_EQ(batch_failure_line({api::ApiError::Offline{}}),
            std::make_pair(base::log::Level::debug, std::string("POST members by id: offline")));
  const api::ApiError status{api::ApiError::Status{500, {}, "GET /api/servers/s1/members", {}}};
  EXPECT_EQ(batch_failure_line(status),
            std::make_pair(base::log::Level::warn, "POST members by id: " + status.text()));
}

TEST(MemberFetch, OnlyNewMembersAreShownAndServersWithoutAListOnlyLearnPeople) {
  State state;
  state.members.cache["s1"].push_back(share(member("old")));
  const auto fresh = learn_fetched_members(state, "s1", {member("old"), member("new")}, 0);
  EXPECT_EQ(fresh, (std::vector<std::string>{"new"}));
  EXPECT_EQ(state.members.cache["s1"].size(), 2u);
  EXPECT_NE(std::find(state.changes.begin(), state.changes.end(),
                      Change::about(ChangeKind::members, "s1")),
            state.changes.end());

  const auto none = learn_fetched_members(state, "s2", {member("other")}, 0);
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(state.members.cache.contains("s2"));
  EXPECT_TRUE(state.profiles.find("other"));
}

TEST(MemberFetch, NewMembersOfTheActiveServerAreShownOnTheLine) {
  auto rest = std::make_shared<MembersById>();
  RunningCore core(rest);
  core.on_actor([](Actor&, State& state) {
    state.nav.active_server_id = std::string(kServer);
    state.members.cache[std::string(kServer)];
  });
  run_task(core, std::string(kServer), {"6f1c1a52-0000-4000-8000-0000000000a1", "6f1c1a52-0000-4000-8000-0000000000a2"});
  const auto sent = core.line.take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].call, "members.show");
  EXPECT_EQ(sent[0].args["users"].size(), 2u);
}

}  // namespace
}  // namespace tivak::core
