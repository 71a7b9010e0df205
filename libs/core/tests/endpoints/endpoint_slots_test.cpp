// Every endpoint slot of the real REST interface answers from the loopback service, and the
// core's records come out of the answers (or "an answer's shape" when they cannot).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/tests/client_rest/client_rest_fixture.hpp"

namespace tivak::core::testing {
namespace {

namespace asio = boost::asio;

using EndpointSlots = ClientRestTest;

constexpr const char* kMessage =
    R"({"id":"m1","content":"hi","channelId":"c1","authorId":"u1","createdAt":"2024-05-01T12:00:00.250000Z"})";
constexpr const char* kChannel = R"({"id":"c1","name":"general","type":7,"serverId":"s1"})";
constexpr const char* kServer = R"({"id":"s1","name":"Owls","ownerId":"u1","unread":"mark"})";
constexpr const char* kDm = R"({"channelId":"d1","otherPresence":"dnd","kind":"self"})";
constexpr const char* kProfile = R"({"userId":"u1","nickname":"Ada"})";
constexpr const char* kSignIn = R"({"userId":"u1","token":"tok-2"})";

struct Slot {
  const char* name;
  const char* method;
  const char* path;
  std::string answer;
  std::function<asio::awaitable<std::string>(ApiRest&)> call;
};

ServerRecord server_named(std::string id) {
  ServerRecord server;
  server.id = std::move(id);
  server.name = "x";
  return server;
}

template <class R>
std::string outcome_of(const R& result) {
  return result ? "ok" : result.error().text();
}

#define SLOT(name, method, path, answer, ...)                                       \
  Slot {                                                                            \
    name, method, path, answer, [](ApiRest& rest) -> asio::awaitable<std::string> { \
      auto op = rest.__VA_ARGS__;                                                   \
      auto result = co_await std::move(op);                                         \
      co_return outcome_of(result);                                                 \
    }                                                                               \
  }

std::vector<Slot> slots() {
  const std::string messages = std::string("[") + kMessage + "]";
  return {
      SLOT("server_channels", "GET", "/api/servers/s1/channels", std::string("[") + kChannel + "]",
           server_channels("s1")),
      SLOT("create_channel", "POST", "/api/servers/s1/channels", kChannel,
           create_channel("s1", "general", 0)),
      SLOT("update_channel", "PUT", "/api/servers/s1/channels/c1", kChannel,
           update_channel("s1", "c1", "general")),
      SLOT("delete_channel", "DELETE", "/api/servers/s1/channels/c1", "",
           delete_channel("s1", "c1")),
      SLOT("server_layout", "GET", "/api/servers/s1/layout",
           R"({"nodes":[{"type":"channel","id":"c1"}]})", server_layout("s1")),
      SLOT("update_server_layout", "PUT", "/api/servers/s1/layout", "{}",
           update_server_layout("s1", {})),
      SLOT("server_roles", "GET", "/api/servers/s1/roles", "[]", server_roles("s1")),
      SLOT("create_role", "POST", "/api/servers/s1/roles", "{}", create_role("s1", {})),
      SLOT("update_role", "PATCH", "/api/servers/s1/roles/r1", "{}", update_role("s1", "r1", {})),
      SLOT("delete_role", "DELETE", "/api/servers/s1/roles/r1", "", delete_role("s1", "r1")),
      SLOT("set_member_roles", "PUT", "/api/servers/s1/members/u1/roles", R"(["r1"])",
           set_member_roles("s1", "u1", {"r1"})),
      SLOT("member_page", "GET", "/api/servers/s1/members?limit=100&offset=0", "{}",
           member_page("s1", 0)),
      SLOT("members_by_id", "GET", "/api/servers/s1/members?ids=u1", R"([{"userId":"u1"}])",
           members_by_id("s1", {"u1"})),
      SLOT("members_presence", "GET", "/api/servers/s1/members/presence", R"({"u1":{}})",
           members_presence("s1")),
      SLOT("kick_member", "DELETE", "/api/servers/s1/members/u1", "", kick_member("s1", "u1")),
      SLOT("ban_member", "PUT", "/api/servers/s1/bans/u1", "{}", ban_member("s1", "u1", {})),
      SLOT("voice_participants", "GET", "/api/servers/s1/channels/voice-participants", "{}",
           voice_participants("s1")),
      SLOT("create_server", "POST", "/api/servers", kServer, create_server("Owls")),
      SLOT("update_server", "PUT", "/api/servers/s1", kServer, update_server("s1", "Owls", {})),
      SLOT("delete_server", "DELETE", "/api/servers/s1", "", delete_server("s1")),
      SLOT("leave_server", "DELETE", "/api/servers/s1/leave", "", leave_server("s1")),
      SLOT("join_server", "POST", "/api/servers/join/abc", kServer, join_server("abc")),
      SLOT("transfer_server_ownership", "POST", "/api/servers/s1/transfer-ownership", kServer,
           transfer_server_ownership("s1", "u2")),
      SLOT("available_emojis", "GET", "/api/emojis/available", "[]", available_emojis()),
      SLOT("server_invites", "GET", "/api/servers/s1/invites", "[{}]", server_invites("s1")),
      SLOT("create_invite", "POST", "/api/servers/s1/invites", "{}", create_invite("s1", {}, 3)),
      SLOT("delete_invite", "DELETE", "/api/servers/s1/invites/i1", "", delete_invite("s1", "i1")),
      SLOT("server_bans", "GET", "/api/servers/s1/bans", "[{}]", server_bans("s1")),
      SLOT("unban_member", "DELETE", "/api/servers/s1/bans/u1", "", unban_member("s1", "u1")),
      SLOT("reorder_roles", "PUT", "/api/servers/s1/roles/positions", "[]",
           reorder_roles("s1", {})),
      SLOT("upload_emoji", "POST", "/api/servers/s1/emojis", "{}",
           upload_emoji("s1", "owl", api::upload::UploadSource{"o.png", {}, std::string("x")})),
      SLOT("delete_emoji", "DELETE", "/api/servers/s1/emojis/e1", "", delete_emoji("s1", "e1")),
      SLOT("server_with_notice", "GET", "/api/servers/s1", "{}", server_with_notice("s1")),
      SLOT("update_server_notice", "PUT", "/api/servers/s2", "{}",
           update_server_notice(server_named("s2"), true, "c1")),
      SLOT("update_server_afk_room", "PUT", "/api/servers/s3", kServer,
           update_server_afk_room(server_named("s3"), "v1")),
      SLOT("voice_afk", "POST", "/api/voice/afk", "", voice_afk()),
      SLOT("own_settings", "GET", "/api/users/me", "{}", own_settings()),
      SLOT("set_allow_lurking", "PATCH", "/api/users/me/lurking", "{}", set_allow_lurking(true)),
      SLOT("request_data_export", "POST", "/api/users/me/export", "", request_data_export()),
      SLOT("delete_preview", "GET", "/api/users/me/delete-preview", "{}", delete_preview()),
      SLOT("delete_my_account", "DELETE", "/api/users/me", "", delete_my_account()),
      SLOT("change_password", "POST", "/api/auth/change-password", "", change_password("a", "b")),
      SLOT("channel_messages", "GET", "/api/channels/c1/messages?limit=50", messages,
           channel_messages("c1", {}, {})),
      SLOT("messages_around", "GET", "/api/channels/c1/messages/around/m1",
           std::string(R"({"messages":)") + messages + "}", messages_around("c1", "m1")),
      SLOT("edit_message", "PATCH", "/api/channels/c1/messages/m1", kMessage,
           edit_message("c1", "m1", "x", {})),
      SLOT("delete_message", "DELETE", "/api/channels/c1/messages/m1", "",
           delete_message("c1", "m1")),
      SLOT("edit_thread_reply", "PATCH", "/api/channels/c1/messages/m1/replies/r1",
           R"({"id":"r1","authorId":"u1","createdAt":"2024-05-01T12:00:00Z"})",
           edit_thread_reply("c1", "m1", "r1", "x", {})),
      SLOT("delete_thread_reply", "DELETE", "/api/channels/c1/messages/m1/replies/r1", "",
           delete_thread_reply("c1", "m1", "r1")),
      SLOT("pin_message", "PUT", "/api/channels/c1/messages/m1/pin", "",
           pin_message("c1", "m1", true)),
      SLOT("pinned_messages", "GET", "/api/channels/c1/messages/pinned?limit=25", messages,
           pinned_messages("c1", {})),
      SLOT("remove_embed", "DELETE", "/api/channels/c1/messages/m1/embeds", "",
           remove_embed("c1", "m1", {}, "https://x.test")),
      SLOT("mark_channel_read", "PUT", "/api/channels/c1/read", "", mark_channel_read("c1", {})),
      SLOT("dms", "GET", "/api/dms", std::string("[") + kDm + "]", dms()),
      SLOT("dms_unread", "GET", "/api/dms/unread", R"({"d1":2})", dms_unread()),
      SLOT("create_dm", "POST", "/api/dms", kDm, create_dm("u2")),
      SLOT("open_existing_dm", "POST", "/api/dms/open", kDm, open_existing_dm("u2")),
      SLOT("user_profile", "GET", "/api/users/u2", "{}", user_profile("u2")),
      SLOT("friends", "GET", "/api/friendships/friends", "[{}]", friends()),
      SLOT("friend_requests", "GET", "/api/friendships/requests", "[]", friend_requests()),
      SLOT("sent_friend_requests", "GET", "/api/friendships/sent-requests", "[]",
           sent_friend_requests()),
      SLOT("send_friend_request", "POST", "/api/friendships/request", "",
           send_friend_request("u2")),
      SLOT("accept_friend_request", "POST", "/api/friendships/u2/accept", "",
           accept_friend_request("u2")),
      SLOT("decline_friend_request", "POST", "/api/friendships/u2/decline", "",
           decline_friend_request("u2")),
      SLOT("withdraw_friend_request", "POST", "/api/friendships/u2/withdraw", "",
           withdraw_friend_request("u2")),
      SLOT("remove_friend", "DELETE", "/api/friendships/u2", "", remove_friend("u2")),
      SLOT("block_user", "POST", "/api/blocks/u2", "{}", block_user("u2")),
      SLOT("unblock_user", "DELETE", "/api/blocks/u2", "", unblock_user("u2")),
      SLOT("update_nickname", "PATCH", "/api/users/me/nickname", kProfile, update_nickname("Ada")),
      SLOT("update_status", "PATCH", "/api/users/me/status", kProfile, update_status({})),
      SLOT("update_colors", "PATCH", "/api/users/me/colors", kProfile, update_colors({}, {})),
      SLOT("mark_notifications_read", "POST", "/api/notifications/read", "",
           mark_notifications_read({})),
      SLOT("delete_notification", "DELETE", "/api/notifications/n1", "", delete_notification("n1")),
      SLOT("delete_notifications", "DELETE", "/api/notifications", "", delete_notifications()),
      SLOT("notifications", "GET", "/api/notifications", "[]", notifications()),
      SLOT("leave_voice_channel", "POST", "/api/voice/channels/v1/leave", "",
           leave_voice_channel("v1")),
      SLOT("register_account", "POST", "/api/auth/register", kSignIn,
           register_account("ada", "a@x.test", "pw", false)),
      SLOT("create_guest_account", "POST", "/api/auth/guest", kSignIn,
           create_guest_account("Ada", true)),
      SLOT("enroll", "POST", "/api/auth/enroll", kSignIn, enroll("a@x.test", "pw", "ada")),
      SLOT("forgot_password", "POST", "/api/auth/forgot-password", "", forgot_password("a@x.test")),
      SLOT("send_verify_email", "POST", "/api/auth/verify-email/send", "", send_verify_email()),
      SLOT("change_email", "PATCH", "/api/auth/email", "", change_email("b@x.test", "pw")),
      SLOT("reset_password", "POST", "/api/auth/reset-password", kSignIn,
           reset_password("a@x.test", "t", "pw")),
      SLOT("username_available", "GET", "/api/auth/username?name=ada", R"({"available":true})",
           username_available("ada")),
      SLOT("handoff", "POST", "/api/auth/handoff", R"({"code":"c"})", handoff("ch")),
      SLOT("redeem_handoff", "POST", "/api/auth/handoff/redeem", kSignIn, redeem_handoff("c", "v")),
      SLOT("terms", "GET", "/api/terms", R"({"html":"t"})", terms()),
      SLOT("accept_terms", "POST", "/api/terms/accept", "", accept_terms()),
      SLOT("search_users", "GET", "/api/users/search?q=ad", "[{}]", search_users("ad")),
      SLOT("search_server", "GET", "/api/servers/s1/search?q=hi&limit=50", "[{}]",
           search_server("s1", "hi", 50)),
      SLOT("search_channel", "GET", "/api/channels/c1/search?q=hi&limit=50", "[{}]",
           search_channel("c1", "hi", 50)),
      SLOT("invite_preview", "GET", "/api/servers/invite/abc/preview", "{}", invite_preview("abc")),
      SLOT("call_link_preview", "GET", "/api/calls/link/abc", "{}", call_link_preview("abc")),
      SLOT("mutual_servers", "GET", "/api/servers/mutual/u2", std::string("[") + kServer + "]",
           mutual_servers("u2")),
      SLOT("submit_feedback", "POST", "/api/feedback", "", submit_feedback("bug", "m", "1", "p")),
      SLOT("submit_call_feedback", "POST", "/api/feedback", "",
           submit_call_feedback(5, "m", "1", "p", "v1", Json::object())),
      SLOT("pulse_due", "GET", "/api/feedback/pulse", R"({"due":true})", pulse_due()),
      SLOT("submit_pulse", "POST", "/api/feedback/pulse", "", submit_pulse(3, "m", "1", "p")),
      SLOT("upload_channel_file", "POST", "/api/channels/c1/messages/upload-file", "{}",
           upload_channel_file("c1", api::upload::UploadSource{"a.txt", {}, std::string("a")})),
      SLOT("upload_avatar", "POST", "/api/users/me/avatar", kProfile,
           upload_avatar(api::upload::UploadSource{"a.png", {}, std::string("a")}, {})),
      SLOT("upload_banner", "POST", "/api/users/me/banner", kProfile,
           upload_banner(api::upload::UploadSource{"b.png", {}, std::string("b")})),
      SLOT("set_default_avatar", "PATCH", "/api/users/me/avatar/default", kProfile,
           set_default_avatar("https://a.test/1.png")),
      SLOT("default_avatars", "GET", "/api/users/default-avatars", "[]", default_avatars()),
      SLOT("upload_server_icon", "POST", "/api/servers/s1/icon", kServer,
           upload_server_icon("s1", api::upload::UploadSource{"i.png", {}, std::string("i")})),
      SLOT("server_emojis", "GET", "/api/servers/s1/emojis", "[]", server_emojis("s1")),
      SLOT("resolve_emojis", "POST", "/api/emojis/resolve", "[]", resolve_emojis({"e1"})),
      SLOT("permanent_invite", "POST", "/api/servers/s1/invites/permanent", "{}",
           permanent_invite("s1")),
      SLOT("join_server_with_pass", "POST", "/api/servers/s1/join", kServer,
           join_server_with_pass("s1")),
      SLOT("set_channel_access", "PUT", "/api/servers/s1/channels/access",
           std::string("[") + kChannel + "]", set_channel_access("s1", {"c1"}, {"read", {}, {}})),
      SLOT("set_channel_speakers", "PUT", "/api/servers/s1/channels/c1/speakers", kChannel,
           set_channel_speakers("s1", "c1", {})),
      SLOT("delete_dm", "DELETE", "/api/dms/d1", "", delete_dm("d1")),
      SLOT("add_group_dm_members", "POST", "/api/dms/d1/members", kDm,
           add_group_dm_members("d1", {"u3"})),
      SLOT("leave_group_dm", "DELETE", "/api/dms/d1/members/me", "", leave_group_dm("d1")),
      SLOT("rename_group_dm", "PUT", "/api/dms/d1/name", kDm, rename_group_dm("d1", "Owls")),
      SLOT("expand_dm_call", "POST", "/api/dms/d1/expand-call", kDm, expand_dm_call("d1", {"u3"})),
      SLOT("call_link", "POST", "/api/calls/v1/link", R"({"code":"c"})", call_link("v1")),
      SLOT("take_call_link", "POST", "/api/calls/link/abc/take",
           std::string(R"({"channelId":"v1","server":)") + kServer + "}", take_call_link("abc")),
      SLOT("lurk_stream", "POST", "/api/voice/channels/v1/lurk", "{}", lurk_stream("v1", "u2")),
      SLOT("voice_regions", "GET", "/api/voice/regions", "[{}]", voice_regions()),
      SLOT("admin_move_voice_participant", "POST", "/api/servers/s1/channels/voice-admin/move", "",
           admin_move_voice_participant("s1", "u1", "v2")),
      SLOT("admin_disconnect_voice_participant", "POST",
           "/api/servers/s1/channels/voice-admin/disconnect", "",
           admin_disconnect_voice_participant("s1", "u1")),
      SLOT("clips", "GET", "/api/clips", "[{}]", clips()),
      SLOT("clip_quota", "GET", "/api/clips/quota", "{}", clip_quota()),
      SLOT("delete_clip", "DELETE", "/api/clips/k1", "", delete_clip("k1")),
  };
}

TEST_F(EndpointSlots, EverySlotAnswersFromTheService) {
  auto rest = rest_with_session("tok-1", "ref-1");
  for (const auto& slot : slots()) {
    SCOPED_TRACE(slot.name);
    service->answer(slot.method, slot.path, Answer::json(200, slot.answer));
    const auto before = service->count(slot.method, slot.path);
    ApiRest& interface = *rest;
    EXPECT_EQ(run(slot.call(interface)), "ok");
    EXPECT_EQ(service->count(slot.method, slot.path), before + 1);
  }
}

TEST_F(EndpointSlots, AnswersBecomeTheCoresRecords) {
  auto rest = rest_with_session("tok-1", "ref-1");
  service->answer("GET", "/api/channels/c1/messages?limit=50",
                  Answer::json(200, std::string("[") + kMessage + "]"));
  auto page = run(rest->channel_messages("c1", {}, {}));
  ASSERT_TRUE(page) << page.error().text();
  EXPECT_EQ(page->at(0).created_at, 1714564800250000);

  service->answer("POST", "/api/servers/s1/channels", Answer::json(200, kChannel));
  auto channel = run(rest->create_channel("s1", "general", 0));
  ASSERT_TRUE(channel) << channel.error().text();
  EXPECT_EQ(channel->type, 0);  // a kind beyond 3 reads as a text channel

  service->answer("POST", "/api/dms", Answer::json(200, kDm));
  auto dm = run(rest->create_dm("u2"));
  ASSERT_TRUE(dm) << dm.error().text();
  EXPECT_EQ(dm->other_presence, kPresenceDnd);
  EXPECT_EQ(dm->kind, DmKind::self);

  service->answer("GET", "/api/servers/mutual/u2",
                  Answer::json(200, std::string("[") + kServer + "]"));
  auto shared = run(rest->mutual_servers("u2"));
  ASSERT_TRUE(shared) << shared.error().text();
  EXPECT_TRUE(shared->at(0).unread);

  service->answer("GET", "/api/servers/s1/search?q=x&limit=50",
                  Answer::json(200, R"([{"messageId":"m1","createdAt":"not a time"},
                                        {"messageId":"m2","createdAt":"1970-01-01T00:00:01.000001Z"}])"));
  auto hits = run(rest->search_server("s1", "x", 50));
  ASSERT_TRUE(hits) << hits.error().text();
  EXPECT_EQ(hits->at(0).created_at, 0);
  EXPECT_EQ(hits->at(1).created_at, 1000001);

  service->answer("GET", "/api/servers/s1/invites",
                  Answer::json(200, R"([{"id":"i1","createdByAvatarUrl":"https://a.test/x"}])"));
  auto invites = run(rest->server_invites("s1"));
  ASSERT_TRUE(invites) << invites.error().text();
  EXPECT_EQ(invites->at(0).id, "i1");

  service->answer("POST", "/api/channels/c1/messages/upload-file",
                  Answer::json(200, R"({"url":"u","fileName":"a","sizeMb":12})"));
  auto file = run(rest->upload_channel_file("c1", {"a", {}, std::string("a")}));
  ASSERT_TRUE(file) << file.error().text();
  EXPECT_EQ(file->content_type, "");
  EXPECT_EQ(file->expires_at, std::nullopt);
  EXPECT_EQ(file->size_mb, 12.0);

  service->answer("GET", "/api/users/me", Answer::json(200, R"({"allowLurking":false})"));
  EXPECT_EQ(run(rest->own_settings()).value_or(true), false);
}

TEST_F(EndpointSlots, AnswersTheCoreCannotKeepFailAsAnAnswersShape) {
  auto rest = rest_with_session("tok-1", "ref-1");
  const std::vector<Slot> cases{
      SLOT("channel without server", "GET", "/api/servers/s1/channels",
           R"([{"id":"a","name":"x","type":0}])", server_channels("s1")),
      SLOT("unknown layout node", "GET", "/api/servers/s1/layout",
           R"({"nodes":[{"type":"folder","id":"f"}]})", server_layout("s1")),
      SLOT("message run", "GET", "/api/channels/c1/messages?limit=50",
           R"([{"id":"m1","channelId":"c1","authorId":"u1","createdAt":"t","run":5}])",
           channel_messages("c1", {}, {})),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer(c.method, c.path, Answer::json(200, c.answer));
    EXPECT_TRUE(run(c.call(*rest)).starts_with("decode: an answer's shape: "));
  }
  // A refusal keeps the operation's label through the conversion.
  service->answer("PUT", "/api/servers/s1/channels/c1", Answer::json(400, "{}"));
  auto refused = run(rest->update_channel("s1", "c1", "x"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(std::get<api::ApiError::Status>(refused.error().kind).call,
            "net.channels.updateChannel");
}

TEST_F(EndpointSlots, PicturesAreReadWithACap) {
  auto rest = rest_with_session("tok-1", "ref-1");
  const auto folder =
      std::filesystem::temp_directory_path() / ("tivak-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto big = folder / "big.png";
  {
    std::ofstream out(big, std::ios::binary);
    const std::string chunk(1024 * 1024, 'x');
    for (int i = 0; i <= 16; ++i)
      out << chunk;
  }
  service->answer("POST", "/api/users/me/avatar", Answer::json(200, kProfile));
  auto refused = run(rest->upload_avatar({"big.png", "image/png", big}, {}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text(), "decode: the file is larger than 16777216 bytes");
  auto missing = run(rest->upload_banner({"none.png", {}, folder / "none.png"}));
  EXPECT_EQ(missing.error().text(), "decode: No such file or directory");
  const auto small = folder / "small.png";
  std::ofstream(small, std::ios::binary) << "PNG";
  auto sent = run(rest->upload_avatar({"small.png", "image/png", small}, "#fff"));
  ASSERT_TRUE(sent) << sent.error().text();
  EXPECT_EQ(sent->nickname, "Ada");
  EXPECT_EQ(service->count("POST", "/api/users/me/avatar"), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tivak::core::testing
