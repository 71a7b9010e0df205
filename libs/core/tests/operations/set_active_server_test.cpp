#include <string>
#include <vector>

#include "core/operations/home_pages.hpp"
#include "core/operations/nav_steps.hpp"
#include "core/operations/set_active_server.hpp"
#include "core/state/message_tail.hpp"
#include "operations/ops_fixture.hpp"

namespace tivak::core {
namespace {

using testing::OpsTest;

constexpr const char* kServer = "11111111-1111-1111-1111-111111111111";
constexpr const char* kMe = "22222222-2222-2222-2222-222222222222";

ChannelRecord channel(std::string id, std::uint8_t type = 0) {
  ChannelRecord c;
  c.id = std::move(id);
  c.name = c.id;
  c.type = type;
  c.server_id = kServer;
  return c;
}

ChatMessage message(std::string id, std::string channel) {
  ChatMessage m;
  m.id = std::move(id);
  m.channel_id = std::move(channel);
  m.author_id = kMe;
  m.created_at = 1000;
  return m;
}

MemberRecord me() {
  MemberRecord m;
  m.user_id = kMe;
  return m;
}

State signed_in() {
  State state;
  state.auth.user_id = kMe;
  state.profiles.self_user_id = kMe;
  state.servers.list.push_back(
      ServerRecord{kServer, "S", std::nullopt, "owner", std::nullopt, "", false, std::nullopt});
  return state;
}

// Every server-level list stored, the member list shown for another server.
State fully_stored() {
  State state = signed_in();
  state.channels.by_server[kServer] = {channel("t1"), channel("t2"), channel("v", 1)};
  state.channels.layouts[kServer] = {};
  state.servers.roles_by_server[kServer] = {};
  state.members.cache[kServer] = {share(me())};
  state.members.shown_server = "another";
  return state;
}

class SetActiveServerTest : public OpsTest {
 protected:
  void enter(std::optional<std::string> channel = std::nullopt) {
    Client c = client();
    run([c, channel]() mutable { return set_active_server(c, kServer, std::move(channel)); });
  }
  // Answers "members.show" with every asked user online and keeps the requests.
  line::DemoLineAnswer demo() {
    return [this](Actor&, State&, const std::string& call, const base::json::Value& data) {
      std::lock_guard lock(mutex);
      requests.push_back(call + " " + base::json::to_text(data));
      base::json::Value answer = base::json::Value::object();
      if (call == "members.show") {
        for (const auto& user : data["users"])
          answer[user.get<std::string>()] = {{"presence", "online"}};
      }
      return line::CallOutcome{line::ServerAnswer{answer, {}, {}, {}}};
    };
  }
  std::vector<std::string> line_requests() {
    std::lock_guard lock(mutex);
    return requests;
  }
  std::mutex mutex;
  std::vector<std::string> requests;
};

TEST_F(SetActiveServerTest, EverythingStoredWithAHeldChannelOnlyRefreshesIt) {
  State state = fully_stored();
  store_trimmed(state.messages, "t2", {share(message("1", "t2"))});
  state.messages.validated_at["t2"] = 1;
  state.channels.last_by_server[kServer] = "t2";
  state.unread.counts["t2"] = 3;
  start(std::move(state), demo());
  rest->messages["t2"] = std::vector<ChatMessage>{message("2", "t2"), message("1", "t2")};
  enter();
  EXPECT_EQ(rest->calls(), (std::vector<std::string>{"messages t2"}));
  EXPECT_EQ(line_requests(),
            (std::vector<std::string>{std::string("members.show {\"server\":\"") + kServer +
                                      "\",\"users\":[\"" + kMe + "\"]}"}));
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.nav.active_server_id, kServer);
    EXPECT_EQ(state.nav.active_channel_id, "t2");
    EXPECT_FALSE(state.unread.counts.contains("t2"));
    EXPECT_EQ(state.channels.open.size(), 3u);
    EXPECT_EQ(state.members.open.size(), 1u);
    EXPECT_EQ(state.members.shown_server, kServer);
    EXPECT_EQ(state.messages.channel("t2")->size(), 2u);
  });
}

TEST_F(SetActiveServerTest, ANewServerLoadsEverythingThenOpensItsFirstChannel) {
  start(signed_in(), demo());
  rest->channels[kServer] = std::vector<ChannelRecord>{channel("t1"), channel("v", 1)};
  rest->layouts[kServer] = LayoutNodes{};
  rest->roles[kServer] = std::vector<api::Role>{};
  MemberPageRecord page;
  page.members = {me()};
  rest->member_pages[kServer] = page;
  rest->messages["t1"] = std::vector<ChatMessage>{message("1", "t1")};
  enter();
  for (const char* call : {"channels", "layout", "roles"}) {
    EXPECT_EQ(rest->count(std::string(call) + " " + kServer), 1u) << call;
  }
  EXPECT_EQ(rest->count(std::string("members ") + kServer + " 0"), 1u);
  EXPECT_EQ(rest->count("messages t1"), 1u);
  EXPECT_EQ(line_requests().size(), 1u);
  const auto changes = this->changes();
  for (auto kind : {ChangeKind::channels, ChangeKind::roles, ChangeKind::members}) {
    EXPECT_GE(count(changes, Change::about(kind, kServer)), 1u);
  }
  on_actor([](Actor& actor, State& state) {
    EXPECT_EQ(state.nav.active_channel_id, "t1");
    EXPECT_FALSE(state.messages.loading);
    EXPECT_EQ(state.messages.channel("t1")->size(), 1u);
    EXPECT_EQ(state.channels.server_map.at("t1"), kServer);
    EXPECT_EQ(actor.line().view.active, "t1");  // the view step ran last
  });
}

TEST_F(SetActiveServerTest, NothingToOpenLeavesNoHistoryRequest) {
  State state = signed_in();
  state.members.cache[kServer] = {share(me())};
  start(std::move(state), demo());
  rest->channels[kServer] = std::vector<ChannelRecord>{channel("v", 1)};
  rest->layouts[kServer] = LayoutNodes{};
  enter();
  for (const auto& call : rest->calls())
    EXPECT_FALSE(call.starts_with("messages")) << call;
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.nav.active_server_id, kServer);
    EXPECT_FALSE(state.nav.active_channel_id);
    EXPECT_FALSE(state.messages.loading);
  });
}

TEST_F(SetActiveServerTest, TheGuessedChannelIsPrefetchedAndUsedWhenChosen) {
  State state = signed_in();
  state.channels.last_by_server[kServer] = "t2";
  start(std::move(state), demo());
  rest->channels[kServer] = std::vector<ChannelRecord>{channel("t1"), channel("t2")};
  rest->layouts[kServer] = LayoutNodes{};
  rest->messages["t2"] = std::vector<ChatMessage>{message("1", "t2")};
  enter();
  EXPECT_EQ(rest->count("messages t2"), 1u);
  EXPECT_EQ(rest->count("messages t1"), 0u);
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.nav.active_channel_id, "t2");
    EXPECT_EQ(state.messages.channel("t2")->size(), 1u);
  });
}

TEST_F(SetActiveServerTest, AServerWithChannelsButNoLayoutAnnouncesTheRememberedChannel) {
  State state = signed_in();
  state.channels.by_server[kServer] = {channel("t1"), channel("t2")};
  state.channels.last_by_server[kServer] = "t2";
  state.lurk.lurks.push_back(Lurk{});
  start(std::move(state), demo());
  const EnterReply reply = on_actor(
      [](Actor& actor, State& state) { return enter_step(actor, state, kServer, std::nullopt); });
  EXPECT_EQ(reply.kind, EnterReply::Kind::needs_loads);
  EXPECT_TRUE(reply.channels_known);
  EXPECT_FALSE(reply.layout_known);
  EXPECT_EQ(reply.channel, "t2");
  const auto changes = this->changes();
  EXPECT_EQ(count(changes, Change::plain(ChangeKind::nav)), 1u);
  EXPECT_EQ(count(changes, Change::about(ChangeKind::channels, kServer)), 0u);
  on_actor([](Actor& actor, State& state) {
    EXPECT_FALSE(state.nav.active_channel_id);
    EXPECT_TRUE(state.messages.loading);
    EXPECT_EQ(actor.line().view.active, "t2");
  });
}

TEST_F(SetActiveServerTest, EnterStepSectionsLurkAndVoice) {
  State state = fully_stored();
  state.lurk.lurks.push_back(Lurk{});
  state.nav.home_section = HomeSection::lurking;
  state.voice.active_voice_channel_id = "v";
  start(std::move(state));
  const EnterReply lurking = on_actor(
      [](Actor& actor, State& state) { return enter_step(actor, state, kServer, std::nullopt); });
  EXPECT_EQ(lurking.kind, EnterReply::Kind::entered);
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.nav.server_section, ServerSection::lurking);
    EXPECT_FALSE(state.nav.active_channel_id);
  });
  const EnterReply voice = on_actor([](Actor& actor, State& state) {
    return enter_step(actor, state, kServer, std::string("v"));
  });
  EXPECT_EQ(voice.kind, EnterReply::Kind::entered);
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.nav.server_section, ServerSection::channels);
    EXPECT_EQ(state.nav.active_channel_id, "v");
  });
  // Entering again with "nav" and "channels" still pending adds nothing.
  on_actor([](Actor& actor, State& state) {
    state.changes.clear();
    enter_server(actor, state, kServer, std::string("t1"));
    enter_server(actor, state, kServer, std::string("t1"));
    EXPECT_EQ(state.changes, (std::vector<Change>{Change::plain(ChangeKind::nav),
                                                  Change::about(ChangeKind::channels, kServer)}));
  });
}

TEST_F(SetActiveServerTest, ChannelStepStandsBackWhenTheUserMovedOn) {
  State state = fully_stored();
  state.nav.active_channel_id = "dm";
  start(std::move(state));
  const auto chosen = on_actor([](Actor& actor, State& state) {
    state.nav.active_server_id = kServer;
    return channel_step(actor, state, kServer, std::nullopt, false);
  });
  EXPECT_FALSE(chosen);
  on_actor([](Actor&, State& state) { EXPECT_EQ(state.nav.active_channel_id, "dm"); });
}

TEST_F(SetActiveServerTest, ALostOpenChannelReopensTheServer) {
  State state = fully_stored();
  state.nav.active_server_id = kServer;
  state.nav.active_channel_id = "t2";
  state.channels.open = state.channels.by_server[kServer];
  start(std::move(state), demo());
  rest->channels[kServer] = std::vector<ChannelRecord>{channel("t1")};
  rest->messages["t1"] = std::vector<ChatMessage>{message("1", "t1")};
  Client c = client();
  run([c]() { return load_server_channels(c, kServer); });
  EXPECT_EQ(rest->count(std::string("channels ") + kServer), 1u);
  EXPECT_EQ(rest->count("messages t1"), 1u);
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.nav.active_channel_id, "t1");
    EXPECT_EQ(state.channels.gone_at.count("t2"), 1u);
  });
}

TEST_F(SetActiveServerTest, HomePagesLeaveThePlace) {
  State state = fully_stored();
  state.nav.active_server_id = kServer;
  state.nav.active_channel_id = "t1";
  start(std::move(state));
  Client c = client();
  run([c]() { return open_home_page(c, HomeSection::clips); });
  EXPECT_EQ(changes(), (std::vector<Change>{Change::plain(ChangeKind::nav)}));
  on_actor([](Actor& actor, State& state) {
    EXPECT_EQ(state.nav.home_section, HomeSection::clips);
    EXPECT_FALSE(state.nav.active_server_id);
    EXPECT_FALSE(state.nav.active_channel_id);
    EXPECT_FALSE(actor.line().view.active);
  });
  run([c]() { return replay_places(c, {std::nullopt}); });
  on_actor([](Actor&, State& state) { EXPECT_EQ(state.nav.home_section, HomeSection::social); });
}

}  // namespace
}  // namespace tivak::core
