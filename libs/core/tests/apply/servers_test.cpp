#include <fmt/format.h>

#include "apply/apply_fixture.hpp"
#include "core/state/channel_access.hpp"

namespace tivak::core {
namespace {

using namespace testing;

std::string server_event(std::string_view id, bool is_new, std::string_view rest = "") {
  // A name in `rest` stands in for the default one (the reader refuses a field twice).
  const bool named = rest.find(R"("name":)") != std::string_view::npos;
  return fmt::format(R"({{"id":"{}",{}"owner":"{}","new":{}{}}})", id,
                     named ? "" : R"("name":"Home",)", kAda, is_new, rest);
}

const ServerRecord& server_at(EventBench& bench, std::size_t i) {
  return bench.state().servers.list.at(i);
}

TEST(ServerEvent, NewServerJoinsTheListOnce) {
  EventBench bench;
  bench.apply("server", server_event(kServer, true, R"(,"unread":"mark","icon":"i.png")"));
  ASSERT_EQ(bench.state().servers.list.size(), 1u);
  EXPECT_TRUE(server_at(bench, 0).unread);
  EXPECT_EQ(server_at(bench, 0).created_at, millis_text(bench.now()));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"servers"});

  bench.apply("server", server_event(kServer, true, R"(,"name":"Renamed")"));
  EXPECT_EQ(bench.state().servers.list.size(), 1u);
  EXPECT_TRUE(bench.changes().empty()) << "a known server is not replaced";

  bench.view().holding = true;
  bench.apply("server", server_event(kOtherServer, true));
  EXPECT_EQ(bench.state().servers.list.size(), 2u);
}

TEST(ServerEvent, NewServerFollowUpCarriesWhetherItWasNew) {
  EventBench bench;
  bench.add_server(kServer);
  FollowUps follow_ups;
  EventContext ctx{bench.state(), bench.view(), follow_ups, "this-client", bench.now()};
  apply_server(ctx,
               *line::Event::from_text("server", server_event(kServer, true))->get<line::Server>());
  apply_server(
      ctx,
      *line::Event::from_text("server", server_event(kOtherServer, true))->get<line::Server>());
  ASSERT_EQ(follow_ups.size(), 2u);
  EXPECT_FALSE(std::get<FollowServer>(follow_ups[0]).is_new);
  EXPECT_TRUE(std::get<FollowServer>(follow_ups[1]).is_new);
  bench.view().holding = true;
  follow_ups.clear();
  apply_server(ctx,
               *line::Event::from_text("server", server_event(uuid(9), true))->get<line::Server>());
  EXPECT_TRUE(follow_ups.empty()) << "while the line catches up nothing is followed";
}

TEST(ServerEvent, UpdateKeepsCreationAndRunsTheAwayRule) {
  EventBench bench;
  bench.add_server(kServer);
  bench.state().servers.list[0].created_at = "then";
  auto& voice = bench.state().voice;
  voice.active_voice_channel_id = std::string(kChannel);
  voice.connection_status = ConnectionStatus::connected;
  FollowUps follow_ups;
  EventContext ctx{bench.state(), bench.view(), follow_ups, "this-client", bench.now()};
  const auto update = [&](std::string_view afk) {
    auto event = line::Event::from_text("server", server_event(kServer, false, afk));
    apply_server(ctx, *event->get<line::Server>());
  };
  update(fmt::format(R"(,"afk":"{}","icon":"x.png")", kChannel));
  EXPECT_EQ(server_at(bench, 0).created_at, "then");
  EXPECT_EQ(server_at(bench, 0).icon_url, "x.png");
  EXPECT_TRUE(voice.in_afk_channel);
  update(fmt::format(R"(,"afk":"{}")", kChannel));
  EXPECT_EQ(follow_ups.size(), 1u) << "one mute while the call stays in the away channel";
  EXPECT_EQ(follow_ups[0], FollowUp(SyncMute{}));

  voice.in_afk_channel = false;
  voice.is_muted = true;
  update(fmt::format(R"(,"afk":"{}")", kChannel));
  EXPECT_TRUE(voice.in_afk_channel);
  EXPECT_EQ(follow_ups.size(), 1u) << "a muted user is not muted again";

  voice.connection_status = ConnectionStatus::connecting;
  update(fmt::format(R"(,"afk":"{}")", kChannel));
  EXPECT_FALSE(voice.in_afk_channel);

  // An unknown server only runs the rule.
  voice.connection_status = ConnectionStatus::connected;
  bench.changes();
  auto other = line::Event::from_text("server", server_event(kOtherServer, false));
  apply_server(ctx, *other->get<line::Server>());
  EXPECT_TRUE(bench.changes().empty());
  EXPECT_TRUE(voice.in_afk_channel);
}

TEST(ServerGoneEvent, BanToastsAndTheActiveServerIsLeft) {
  EventBench bench;
  bench.add_server(kServer);
  bench.add_server(kOtherServer);
  bench.state().nav.active_server_id = std::string(kServer);
  bench.state().nav.active_channel_id = std::string(kChannel);
  bench.apply("server.gone", fmt::format(R"({{"id":"{}","why":"banned","name":"Home"}})", kServer));
  EXPECT_EQ(bench.state().servers.list.size(), 1u);
  const auto names = bench.change_names();
  EXPECT_EQ(names[0], "toast:" + std::to_string(static_cast<int>(ToastKind::banned)));
  EXPECT_FALSE(bench.state().nav.active_server_id) << "the place was left";
  EXPECT_FALSE(bench.state().nav.active_channel_id);

  bench.apply("server.gone", fmt::format(R"({{"id":"{}","why":"left"}})", kOtherServer));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"servers"});
}

std::string member_event(std::string_view server, std::string_view user) {
  return fmt::format(
      R"({{"server":"{}","user":"{}","name":"Ada","joined":5000000,"roleIds":["{}"]}})", server,
      user, uuid(70));
}

TEST(MemberEvent, NewMemberJoinsTheLoadedListWithoutGroup) {
  EventBench bench;
  auto& members = bench.state().members;
  MemberRecord bob;
  bob.user_id = std::string(kBob);
  members.cache[std::string(kServer)] = {share(bob)};
  members.user_index[std::string(kServer)] =
      ServerMembers::build_index(members.cache[std::string(kServer)]);
  members.pages[std::string(kServer)].group_of[std::string(kAda)] = "online";

  bench.apply("member", member_event(kServer, kAda));
  const auto& list = members.cache.at(std::string(kServer));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->joined_at, "1970-01-01T00:00:05.000000Z");
  EXPECT_EQ(members.user_index.at(std::string(kServer)).at(std::string(kAda)), 1u);
  EXPECT_FALSE(members.pages.at(std::string(kServer)).group_of.at(std::string(kAda)));
  EXPECT_EQ(bench.change_names(), (std::vector<std::string>{"profile:" + std::string(kAda),
                                                            "members:" + std::string(kServer)}));
  EXPECT_TRUE(members.open.empty());

  // Listed already: the person is refreshed, the record stays.
  const SharedMember held = list[1];
  bench.apply("member", fmt::format(R"({{"server":"{}","user":"{}","name":"Ada!","joined":1}})",
                                    kServer, kAda));
  EXPECT_EQ(members.cache.at(std::string(kServer))[1], held);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"profile:" + std::string(kAda)});
}

TEST(MemberEvent, ActiveServerKeepsItsOpenListEvenWithoutStore) {
  EventBench bench;
  bench.state().nav.active_server_id = std::string(kServer);
  FollowUps follow_ups;
  EventContext ctx{bench.state(), bench.view(), follow_ups, "this-client", bench.now()};
  auto event = line::Event::from_text("member", member_event(kServer, kAda));
  apply_member(ctx, *event->get<line::Member>());
  EXPECT_EQ(bench.state().members.open.size(), 1u);
  ASSERT_EQ(follow_ups.size(), 1u);
  EXPECT_EQ(follow_ups[0], FollowUp(ShowMembers{std::string(kServer), {std::string(kAda)}}));
}

TEST(MemberEvent, RolesAndLeaving) {
  EventBench bench;
  auto& members = bench.state().members;
  MemberRecord ada;
  ada.user_id = std::string(kAda);
  ada.role_ids = {uuid(70), uuid(71)};
  members.cache[std::string(kServer)] = {share(ada)};
  set_roles(bench.state().servers, std::string(kServer),
            {role(uuid(70), kServer), role(uuid(71), kServer)});

  bench.apply("roles",
              fmt::format(R"({{"server":"{}","roles":[{{"id":"{}","name":"b","position":3}},
      {{"id":"{}","name":"c","position":9}}]}})",
                          kServer, uuid(71), uuid(72)));
  EXPECT_EQ(members.cache.at(std::string(kServer))[0]->role_ids,
            std::vector<std::string>{uuid(71)});
  const auto roles = roles_of(bench.state().servers, kServer);
  ASSERT_EQ(roles.size(), 2u);
  EXPECT_EQ(roles[0].id, uuid(72)) << "higher positions first";
  bench.apply("roles", fmt::format(R"({{"server":"{}","roles":[]}})", kServer));
  EXPECT_EQ(bench.change_names(), (std::vector<std::string>{"roles:" + std::string(kServer),
                                                            "members:" + std::string(kServer)}));

  bench.apply("member.roles", fmt::format(R"({{"server":"{}","user":"{}","roleIds":["{}"]}})",
                                          kServer, kAda, uuid(5)));
  EXPECT_EQ(members.cache.at(std::string(kServer))[0]->role_ids, std::vector<std::string>{uuid(5)});

  bench.changes();
  bench.apply("member.gone", fmt::format(R"({{"server":"{}","user":"{}"}})", kServer, kMe));
  EXPECT_TRUE(bench.changes().empty()) << "the user's own leaving is the server event's";
  bench.apply("member.gone", fmt::format(R"({{"server":"{}","user":"{}"}})", kServer, kAda));
  EXPECT_TRUE(members.cache.at(std::string(kServer)).empty());
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"members:" + std::string(kServer)});
}

TEST(EmojiEvent, KnownIdsStayAndGoneOnesGo) {
  EventBench bench;
  const auto emoji = [&](std::string_view id, std::string_view name) {
    return fmt::format(R"({{"id":"{}","server":"{}","name":"{}","url":"u","serverName":"s"}})", id,
                       kServer, name);
  };
  bench.apply("emoji", emoji(uuid(1), "wave"));
  bench.apply("emoji", emoji(uuid(2), "cat"));
  bench.changes();
  bench.apply("emoji", emoji(uuid(1), "renamed"));
  EXPECT_TRUE(bench.changes().empty());
  bench.apply("emoji.gone", fmt::format(R"({{"id":"{}","server":"{}"}})", uuid(9), kServer));
  EXPECT_TRUE(bench.changes().empty());
  bench.apply("emoji.gone", fmt::format(R"({{"id":"{}","server":"{}"}})", uuid(1), kServer));
  bench.apply("emoji", emoji(uuid(1), "wave"));
  const auto& list = bench.state().servers.available_emojis;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].id, uuid(1)) << "added again, it goes to the end";
  EXPECT_EQ(list[1].name, "wave");
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"emojis"});
}

}  // namespace
}  // namespace tivak::core
