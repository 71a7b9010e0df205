// The demo REST answers, by family of operations.

#include <gtest/gtest.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/people.hpp"
#include "core/demo/pins.hpp"
#include "demo_fixture.hpp"

namespace tivak::core::demo {
namespace {

using testing::run;

template <class T>
T value_of(Rest<T> op) {
  auto answer = run(std::move(op));
  EXPECT_TRUE(answer.has_value()) << (answer ? "" : answer.error().text());
  return answer ? std::move(*answer) : T{};
}

template <class T>
std::optional<api::ApiError> error_of(Rest<T> op) {
  auto answer = run(std::move(op));
  EXPECT_FALSE(answer.has_value());
  if (answer) return std::nullopt;
  return answer.error();
}

bool is_not_found(const std::optional<api::ApiError>& error) {
  if (!error) return false;
  const auto* status = std::get_if<api::ApiError::Status>(&error->kind);
  return status && status->status == 404 && !status->call && status->request.empty();
}

bool is_unsupported(const std::optional<api::ApiError>& error) {
  return error && std::holds_alternative<api::ApiError::Unsupported>(error->kind);
}

class DemoRestTest : public ::testing::Test {
 protected:
  testing::DemoWorld world;
  DemoRest& rest = *world.rest;
};

TEST_F(DemoRestTest, SessionAnswers) {
  EXPECT_EQ(rest.token(), std::string(kToken));
  EXPECT_FALSE(rest.stored_sign_in().has_value());
  EXPECT_EQ(run(rest.refresh_session()), RefreshVerdict::fresh);
  EXPECT_EQ(value_of(rest.login("anyone", "whatever")), seed::sign_in_answer());
  EXPECT_TRUE(run(rest.logout()).has_value());
  const auto config = value_of(rest.client_config());
  EXPECT_TRUE(config.is_object() && config.empty());
  EXPECT_TRUE(run(rest.put_client_config("x", Json{{"a", 1}})).has_value());
  EXPECT_TRUE(value_of(rest.client_config()).empty());
}

TEST_F(DemoRestTest, MadeIdsShareOneCounter) {
  const ChannelRecord channel =
      value_of(rest.create_channel(std::string(kSaturdaySquad), "nova", 2));
  EXPECT_EQ(channel.id, "0199df00-0000-7000-8000-000000000001");
  EXPECT_EQ(channel.type, 0);
  const api::Role role =
      value_of(rest.create_role("nowhere", api::RoleFields{"r", {}, 0, false, false}));
  EXPECT_EQ(role.id, "0199df00-0000-7000-8000-000000000002");
  const ServerInvite invite = value_of(rest.create_invite("any", std::nullopt, std::nullopt));
  EXPECT_EQ(invite.code, "000000");
  EXPECT_FALSE(invite.expires_at.has_value());
  EXPECT_FALSE(invite.is_permanent);
}

TEST_F(DemoRestTest, ChannelChangesShowInLaterReads) {
  const std::string squad(kSaturdaySquad);
  const ChannelRecord made = value_of(rest.create_channel(squad, "voz", 1));
  EXPECT_EQ(made.type, 1);
  EXPECT_EQ(value_of(rest.server_channels(squad)).size(), 7u);
  EXPECT_EQ(*value_of(rest.bootstrap()).channel_server_map.find_value(made.id), squad);

  const ChannelRecord fresh = value_of(rest.create_channel("brand-new", "only", 0));
  EXPECT_EQ(value_of(rest.server_channels("brand-new")), std::vector<ChannelRecord>{fresh});

  EXPECT_TRUE(is_not_found(error_of(rest.update_channel("no-list", made.id, "x"))));
  EXPECT_EQ(value_of(rest.update_channel(squad, made.id, "renamed")).name, "renamed");

  ASSERT_TRUE(run(rest.delete_channel(squad, made.id)).has_value());
  EXPECT_EQ(value_of(rest.server_channels(squad)).size(), 6u);
  EXPECT_EQ(*value_of(rest.bootstrap()).channel_server_map.find_value(made.id), squad);
}

TEST_F(DemoRestTest, AnswersAreCopies) {
  const std::string squad(kSaturdaySquad);
  const auto before = value_of(rest.server_channels(squad));
  (void)value_of(rest.update_channel(squad, std::string(kGeneral), "geral"));
  EXPECT_EQ(before[0].name, "general");
}

TEST_F(DemoRestTest, RolesAndMembers) {
  const std::string squad(kSaturdaySquad);
  const api::Role mods = value_of(
      rest.update_role(squad, std::string(kModsRole), api::RoleFields{"mods", {}, 1, false, true}));
  EXPECT_FALSE(mods.color.has_value());
  EXPECT_TRUE(is_not_found(error_of(rest.update_role(squad, "none", api::RoleFields{}))));

  const auto page = value_of(rest.member_page(squad, 100));
  EXPECT_TRUE(page.members.empty());
  EXPECT_EQ(page.groups.size(), 3u);
  EXPECT_TRUE(page.me.has_value());
  EXPECT_FALSE(value_of(rest.member_page("nowhere", 0)).me.has_value());

  const PresenceMap presence = value_of(rest.members_presence(squad));
  EXPECT_EQ(presence.size(), 4u);  // caio is offline
  EXPECT_FALSE(presence.find_value(std::string(kCaio)));
  EXPECT_EQ(presence.find_value(std::string(kDani))->presence, "away");

  const auto by_id = value_of(rest.members_by_id(squad, {std::string(kBo), std::string(kBo), "x"}));
  ASSERT_EQ(by_id.size(), 1u);

  ASSERT_TRUE(run(rest.ban_member(squad, std::string(kBo), std::nullopt)).has_value());
  EXPECT_EQ(value_of(rest.member_page(squad, 0)).members.size(), 4u);
  EXPECT_EQ(value_of(rest.server_bans(squad)).size(), 2u);
}

TEST_F(DemoRestTest, ServersInvitesWispsNotice) {
  const ServerRecord server = value_of(rest.create_server("mine"));
  EXPECT_TRUE(value_of(rest.server_roles(server.id)).empty());
  EXPECT_TRUE(value_of(rest.server_channels(server.id)).empty());
  EXPECT_EQ(value_of(rest.bootstrap()).servers.size(), 4u);
  EXPECT_TRUE(is_not_found(error_of(rest.join_server("SQUAD1"))));

  const auto invites = value_of(rest.server_invites("any"));
  ASSERT_EQ(invites.size(), 2u);
  EXPECT_EQ(invites[0].id, "inv-1");
  const auto bans = value_of(rest.server_bans("any"));
  EXPECT_EQ(bans[0].nickname, "hal");
  EXPECT_EQ(bans[1].nickname, "gus");

  const Json wisps = value_of(rest.server_wisps("any"));
  ASSERT_EQ(wisps.size(), 2u);
  EXPECT_EQ(wisps[0]["name"], "Casino");
  const Json changed = value_of(rest.change_server_wisp(
      "any", "wisp-muster",
      Json{{"channels", Json::array()}, {"everywhere", true}, {"seen", true}}));
  EXPECT_EQ(changed["everywhere"], true);
  EXPECT_FALSE(changed.contains("asksMore") && !changed["asksMore"].is_null());
  EXPECT_TRUE(is_not_found(error_of(rest.change_server_wisp("any", "none", Json::object()))));

  const api::JoinNotice notice = value_of(rest.update_server_notice(server, false, std::nullopt));
  EXPECT_FALSE(notice.on);
  EXPECT_FALSE(notice.channel.has_value());
  EXPECT_EQ(notice.lands, std::string(kGeneral));
  EXPECT_EQ(value_of(rest.server_with_notice("other")), notice);

  ASSERT_TRUE(run(rest.set_allow_lurking(false)).has_value());
  EXPECT_FALSE(value_of(rest.own_settings()));
}

TEST_F(DemoRestTest, MessageLists) {
  // A channel of 100 messages a second apart, to page through.
  world.seed([](DemoSeed& seed) {
    auto& list = seed.messages["paged"];
    for (int i = 0; i < 100; ++i) {
      ChatMessage message;
      message.id = std::to_string(i);
      message.channel_id = "paged";
      message.created_at = (1700000000 + i) * 1000000LL;
      list.push_back(std::move(message));
    }
  });
  const auto ids = [](const std::vector<ChatMessage>& list) {
    std::vector<std::string> out;
    for (const auto& m : list)
      out.push_back(m.id);
    return out;
  };
  const auto newest = value_of(rest.channel_messages("paged", std::nullopt, std::nullopt));
  ASSERT_EQ(newest.size(), 50u);
  EXPECT_EQ(newest.front().id, "99");
  const auto after = value_of(rest.channel_messages("paged", std::nullopt, "2023-11-14T22:13:59Z"));
  ASSERT_EQ(after.size(), 50u);  // 60 newer: the 50 oldest of them, newest first
  EXPECT_EQ(after.front().id, "89");
  EXPECT_EQ(after.back().id, "40");
  const auto both =
      value_of(rest.channel_messages("paged", "2023-11-14T22:13:30Z", "2023-11-14T22:13:59Z"));
  EXPECT_EQ(ids(both).front(), "9");
  EXPECT_TRUE(value_of(rest.channel_messages("paged", "not a time", std::nullopt)).empty());
  EXPECT_TRUE(value_of(rest.channel_messages("unknown", std::nullopt, std::nullopt)).empty());
  // The server id is filled from the channel-to-server map.
  const auto clips =
      value_of(rest.channel_messages(std::string(kClips), std::nullopt, std::nullopt));
  EXPECT_EQ(clips.front().server_id, std::string(kSaturdaySquad));

  const auto around10 = value_of(rest.messages_around("paged", "10"));
  EXPECT_EQ(around10.messages.size(), 35u);
  EXPECT_EQ(around10.messages.front().id, "34");
  EXPECT_FALSE(around10.has_older);
  EXPECT_TRUE(around10.has_newer);
  const auto around30 = value_of(rest.messages_around("paged", "30"));
  EXPECT_EQ(around30.messages.back().id, "5");
  EXPECT_EQ(around30.messages.front().id, "54");
  EXPECT_TRUE(around30.has_older);
  EXPECT_TRUE(is_not_found(error_of(rest.messages_around("paged", "nope"))));
}

TEST_F(DemoRestTest, EditsKeepAndAddAttachments) {
  world.seed([](DemoSeed& seed) {
    ChatMessage message;
    message.id = "m";
    message.attachments = {Attachment{"a", "u", {}, {}, {}, {}, {}, {}},
                           Attachment{"b", "u", {}, {}, {}, {}, {}, {}}};
    seed.messages["c"].push_back(message);
  });
  api::AttachmentChanges keep_all;
  keep_all.add = {api::Attachment{"x", "ux", {}, {}, {}, {}, {}, {}},
                  api::Attachment{"y", "uy", {}, {}, {}, {}, {}, {}}};
  const ChatMessage edited = value_of(rest.edit_message("c", "m", "new", keep_all));
  ASSERT_EQ(edited.attachments.size(), 4u);
  EXPECT_TRUE(edited.attachments[2].id.starts_with("demo-edit-"));
  EXPECT_TRUE(edited.attachments[2].id.ends_with("-0"));
  EXPECT_TRUE(edited.attachments[3].id.ends_with("-1"));
  EXPECT_TRUE(edited.is_edited);

  api::AttachmentChanges keep_none;
  keep_none.keep = std::vector<std::string>{};
  EXPECT_TRUE(value_of(rest.edit_message("c", "m", "again", keep_none)).attachments.empty());
  EXPECT_TRUE(is_not_found(error_of(rest.edit_message("c", "gone", "x", keep_none))));
}

TEST_F(DemoRestTest, PinnedList) {
  world.seed([](DemoSeed& seed) {
    auto& list = seed.messages["p"];
    for (int i = 0; i < 30; ++i) {
      ChatMessage message;
      message.id = std::to_string(i);
      message.pinned_at = 1000 + i;
      list.push_back(std::move(message));
    }
    ThreadReply reply;
    reply.id = "reply";
    reply.pinned_at = 5000;
    list[0].thread_replies.push_back(reply);
  });
  const auto pinned = value_of(rest.pinned_messages("p", std::nullopt));
  ASSERT_EQ(pinned.size(), 25u);
  EXPECT_EQ(pinned.front().id, "reply");
  EXPECT_EQ(pinned.front().thread_parent_id, "0");
  EXPECT_EQ(pinned[1].id, "29");
}

TEST(DemoPins, SelectionAndCursor) {
  ChatMessage message;
  message.id = "m";
  message.pinned_at = 100;
  ThreadReply reply;
  reply.id = "r";
  reply.pinned_at = 50;
  message.thread_replies = {reply};
  const auto both = pinned_of_channel({message}, std::nullopt);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].id, "m");
  EXPECT_EQ(both[1].id, "r");
  const auto before = pinned_of_channel({message}, 100);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].id, "r");
}

TEST_F(DemoRestTest, PinWithoutCoreChangesTheDataSet) {
  ASSERT_TRUE(
      run(rest.pin_message(std::string(kGeneral), "0199dd00-0000-7000-8000-000000000384", true))
          .has_value());
  world.seed([](DemoSeed& seed) {
    for (const auto& message : seed.messages.at(std::string(kGeneral))) {
      for (const auto& reply : message.thread_replies) {
        if (reply.id == "0199dd00-0000-7000-8000-000000000384") {
          EXPECT_TRUE(reply.pinned_at.has_value());
        }
      }
    }
  });
  ASSERT_TRUE(run(rest.pin_message("nowhere", "nothing", false)).has_value());
}

TEST_F(DemoRestTest, ConversationsAndPeople) {
  const DmConversationDto first = value_of(rest.create_dm(std::string(kGus)));
  EXPECT_EQ(first.channel_id, "0199df00-0000-7000-8000-000000000001");
  EXPECT_EQ(value_of(rest.create_dm(std::string(kGus))), first);
  EXPECT_EQ(value_of(rest.dms()).size(), 3u);
  EXPECT_TRUE(
      value_of(rest.channel_messages(first.channel_id, std::nullopt, std::nullopt)).empty());
  EXPECT_TRUE(is_not_found(error_of(rest.open_existing_dm(std::string(kHal)))));

  ASSERT_TRUE(run(rest.accept_friend_request(std::string(kHal))).has_value());
  ASSERT_TRUE(run(rest.accept_friend_request(std::string(kHal))).has_value());
  EXPECT_EQ(value_of(rest.friends()).size(), 6u);
  ASSERT_TRUE(run(rest.send_friend_request(std::string(kEli))).has_value());
  EXPECT_EQ(value_of(rest.sent_friend_requests()).size(), 1u);

  const PublicProfile bo = value_of(rest.user_profile(std::string(kBo)));
  EXPECT_EQ(bo.presence, "online");
  EXPECT_EQ(bo.flags, 0u);
  EXPECT_EQ(bo.activity, std::string(kValorant));
  const PublicProfile fer = value_of(rest.user_profile(std::string(kFer)));
  EXPECT_FALSE(fer.nickname || fer.avatar_url || fer.avatar_color || fer.presence || fer.flags);

  EXPECT_EQ(value_of(rest.update_nickname("nova")).nickname, "nova");
  EXPECT_EQ(value_of(rest.user_profile(std::string(kAna))).nickname, "ana");
  const api::BlockedUserDto blocked = value_of(rest.block_user(std::string(kBo)));
  EXPECT_EQ(blocked.nickname, "bo");
  EXPECT_EQ(value_of(rest.friends()).front().user_id, std::string(kBo));
}

TEST_F(DemoRestTest, OfferedNothingAnswersUnsupported) {
  EXPECT_TRUE(is_unsupported(error_of(rest.register_account("a", "b", "c", false))));
  const auto search = error_of(rest.search_users("ana"));
  ASSERT_TRUE(search.has_value());
  EXPECT_EQ(search->text(), "unsupported");
  EXPECT_TRUE(is_unsupported(error_of(rest.delete_my_account())));
  EXPECT_TRUE(is_unsupported(error_of(rest.remove_embed("c", "m", std::nullopt, "u"))));
  EXPECT_TRUE(is_unsupported(error_of(rest.terms())));
}

TEST_F(DemoRestTest, GifFeed) {
  const auto page = value_of(rest.gif_feed(std::nullopt, 2));
  EXPECT_EQ(page.size(), 16u);
}

}  // namespace
}  // namespace tivak::core::demo
