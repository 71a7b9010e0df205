// Server invites and custom emoji.

#include "api/api/servers/invite_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

using InviteAndEmojiCalls = EndpointTest;

TEST_F(InviteAndEmojiCalls, Invites) {
  constexpr const char* kInvite =
      R"({"id":"i1","code":"abc","createdByAvatarUrl":"https://a.test/x","uses":2})";
  service->answer_once("POST", "/api/servers/s1/invites/permanent", Answer::json(200, kInvite));
  auto permanent = run(servers::permanent_invite(*api, "s1"));
  ASSERT_TRUE(permanent) << permanent.error().text();
  EXPECT_EQ(permanent->uses, 2u);
  expect_api_request(only_request(), "POST", "/api/servers/s1/invites/permanent");

  struct Case {
    std::optional<std::uint32_t> minutes, uses;
    const char* body;
  };
  for (const auto& c : std::vector<Case>{
           {std::nullopt, std::nullopt, R"({"expiresInMinutes":null,"maxUses":null})"},
           {std::nullopt, 5, R"({"expiresInMinutes":null,"maxUses":5})"},
           {60, 1, R"({"expiresInMinutes":60,"maxUses":1})"}}) {
    service->answer_once("POST", "/api/servers/s1/invites", Answer::json(200, kInvite));
    EXPECT_TRUE(run(servers::create_invite(*api, "s1", c.minutes, c.uses)));
    expect_api_request(only_request(), "POST", "/api/servers/s1/invites", c.body);
  }

  service->answer_once("GET", "/api/servers/s1/invites", Answer::json(200, "[]"));
  auto none = run(servers::server_invites(*api, "s1"));
  ASSERT_TRUE(none) << none.error().text();
  EXPECT_TRUE(none->empty());
  only_request();
  for (const char* body :
       {"{}", "", R"([{"maxUses":-1}])", R"([{"uses":null}])", R"([{"code":null}])"}) {
    service->answer_once("GET", "/api/servers/s1/invites", Answer::json(200, body));
    ASSERT_FALSE(run(servers::server_invites(*api, "s1"))) << body;
  }
  new_requests();

  service->answer_once("DELETE", "/api/servers/s1/invites/i1", Answer::json(404, "{}"));
  EXPECT_EQ(label_of(run(servers::delete_invite(*api, "s1", "i1")).error()),
            "net.invites.deleteInvite");
  service->answer_once("GET", "/api/servers/s1/invites", Answer::json(404, "{}"));
  EXPECT_EQ(label_of(run(servers::server_invites(*api, "s1")).error()), "");
  service->answer_once("POST", "/api/servers/s1/invites", Answer::json(403, "{}"));
  EXPECT_EQ(label_of(run(servers::create_invite(*api, "s1", {}, {})).error()),
            "net.invites.createInvite");
}

TEST_F(InviteAndEmojiCalls, EmojiReads) {
  service->answer_once("GET", "/api/emojis/available",
                       Answer::json(200, R"([{"id":"e1"},["e2","wave"]])"));
  auto usable = run(servers::available_emojis(*api));
  ASSERT_TRUE(usable) << usable.error().text();
  ASSERT_EQ(usable->size(), 2u);
  EXPECT_EQ((*usable)[1].name, "wave");
  expect_api_request(only_request(), "GET", "/api/emojis/available");

  service->answer_once("POST", "/api/emojis/resolve", Answer::json(200, "[]"));
  EXPECT_TRUE(run(servers::resolve_emojis(*api, {})));
  expect_api_request(only_request(), "POST", "/api/emojis/resolve", R"({"ids":[]})");
  service->answer_once("POST", "/api/emojis/resolve", Answer::json(200, "[]"));
  EXPECT_TRUE(run(servers::resolve_emojis(*api, {"e2", "e1"})));
  expect_api_request(only_request(), "POST", "/api/emojis/resolve", R"({"ids":["e2","e1"]})");

  for (const char* body :
       {"{}", "", R"([{"name":null}])", R"([{"id":1}])", R"([{"id":"a","id":"b"}])", "[] x"}) {
    service->answer_once("GET", "/api/servers/s1/emojis", Answer::json(200, body));
    ASSERT_FALSE(run(servers::server_emojis(*api, "s1"))) << body;
  }
  new_requests();
  service->answer_once("GET", "/api/servers/s1/emojis", Answer::json(404, "{}"));
  EXPECT_EQ(label_of(run(servers::server_emojis(*api, "s1")).error()), "");
  service->answer_once("DELETE", "/api/servers/s1/emojis/e1", Answer::json(404, "{}"));
  EXPECT_EQ(label_of(run(servers::delete_emoji(*api, "s1", "e1")).error()),
            "net.emoji.deleteEmoji");
}

TEST_F(InviteAndEmojiCalls, EmojiUploadSendsNameThenFile) {
  service->answer_once("POST", "/api/servers/s1/emojis",
                       Answer::json(201, R"({"id":"e9","name":"owl"})"));
  auto sent =
      run(servers::upload_emoji(*api, "s1", "owl", upload::UploadFile{"owl.gif", "GIF89a", {}}));
  ASSERT_TRUE(sent) << sent.error().text();
  EXPECT_EQ(sent->id, "e9");
  auto request = only_request();
  EXPECT_FALSE(request.header("Accept-Language"));
  const auto name_at = request.body.find(R"(name="name")");
  const auto file_at = request.body.find(R"(name="file"; filename="owl.gif")");
  ASSERT_NE(name_at, std::string::npos);
  ASSERT_NE(file_at, std::string::npos);
  EXPECT_LT(name_at, file_at);
  // Nothing is guessed from the file name.
  EXPECT_EQ(request.body.find("image/gif"), std::string::npos);

  auto bad_type =
      run(servers::upload_emoji(*api, "s1", "owl", upload::UploadFile{"o", "x", "png"}));
  EXPECT_TRUE(decode_of(bad_type.error()).text.starts_with("content type png: "));
  EXPECT_EQ(new_requests(), 0u);

  for (unsigned status : {401u, 413u}) {
    service->answer_once("POST", "/api/servers/s1/emojis", Answer::json(status, "{}"));
    auto refused =
        run(servers::upload_emoji(*api, "s1", "owl", upload::UploadFile{"o.gif", "x", {}}));
    EXPECT_EQ(status_of(refused.error()).status, status);
    EXPECT_EQ(label_of(refused.error()), "net.emoji.uploadEmoji");
    EXPECT_EQ(new_requests(), 1u);
  }
}

}  // namespace
}  // namespace tivak::api::testing
