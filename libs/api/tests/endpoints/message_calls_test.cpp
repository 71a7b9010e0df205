// The message endpoints and the password change, against the loopback service.

#include <cmath>
#include <limits>

#include "api/api/account/sign_up_calls.hpp"
#include "api/api/messages/message_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

namespace messages = api::messages;

using MessageCalls = EndpointTest;

constexpr const char* kMessage =
    R"({"id":"m1","content":"hi","channelId":"c1","authorId":"u1","createdAt":"2024-05-01T12:00:00Z"})";

TEST_F(MessageCalls, HistoryPagesAskForTheirLimitAndCursorsInOrder) {
  service->answer("GET", "/api/channels/c1/messages",
                  Answer::json(200, std::string("[") + kMessage + "]"));
  service->answer("GET", "/api/channels/c1/messages/pinned", Answer::json(200, "[]"));
  struct Case {
    std::optional<std::string> before, after;
    const char* target;
  };
  for (const auto& c : std::vector<Case>{
           {std::nullopt, std::nullopt, "/api/channels/c1/messages?limit=50"},
           {"m9", "m2", "/api/channels/c1/messages?limit=50&before=m9&after=m2"},
           {"a/b&c=d é", std::nullopt,
            "/api/channels/c1/messages?limit=50&before=a%2Fb%26c%3Dd%20%C3%A9"},
           {"", std::nullopt, "/api/channels/c1/messages?limit=50&before="},
       }) {
    auto page = run(messages::list_messages(*api, "c1", c.before, c.after));
    ASSERT_TRUE(page) << page.error().text();
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ((*page)[0].id, "m1");
    expect_api_request(only_request(), "GET", c.target);
  }
  auto pinned = run(messages::pinned_messages(*api, "c1", "m5"));
  ASSERT_TRUE(pinned) << pinned.error().text();
  expect_api_request(only_request(), "GET", "/api/channels/c1/messages/pinned?limit=25&before=m5");
}

TEST_F(MessageCalls, EmptyAndMisshapenAnswersAreDecodeErrors) {
  service->answer("GET", "/api/channels/c1/messages", Answer::json(200, " \n"));
  auto page = run(messages::list_messages(*api, "c1", std::nullopt, std::nullopt));
  ASSERT_FALSE(page);
  EXPECT_TRUE(decode_of(page.error()).text.starts_with("GET /api/channels/c1/messages?limit=50: "))
      << decode_of(page.error()).text;

  service->answer("GET", "/api/channels/c1/messages/around/m1", Answer::json(200, "{}"));
  auto around = run(messages::messages_around(*api, "c1", "m1"));
  ASSERT_TRUE(around) << around.error().text();
  EXPECT_TRUE(around->messages.empty());
  EXPECT_FALSE(around->has_older);
  EXPECT_FALSE(around->has_newer);

  service->answer("GET", "/api/channels/c2/messages/around/m1",
                  Answer::json(200, R"({"messages":[],"hasOlder":null})"));
  auto broken = run(messages::messages_around(*api, "c2", "m1"));
  ASSERT_FALSE(broken);
  decode_of(broken.error());
}

TEST_F(MessageCalls, EditBodiesCarryOnlyWhatIsGiven) {
  service->answer("PATCH", "/api/channels/c1/messages/m1", Answer::json(200, kMessage));
  service->answer("PATCH", "/api/channels/c1/messages/m1/replies/r1",
                  Answer::json(200, R"({"id":"r1","content":"x"})"));
  Attachment odd;
  odd.id = "never-sent";
  odd.url = "https://files.test/a.png";
  odd.size_mb = std::numeric_limits<double>::quiet_NaN();
  odd.width = 10;
  struct Case {
    AttachmentChanges changes;
    const char* body;
  };
  const std::vector<Case> cases{
      {{std::nullopt, {}}, R"({"content":"new"})"},
      {{std::vector<std::string>{}, {}}, R"({"content":"new","keepAttachmentIds":[]})"},
      {{std::vector<std::string>{"a1"}, {odd}},
       R"({"content":"new","keepAttachmentIds":["a1"],"addAttachments":[{"url":"https://files.test/a.png","fileName":null,"contentType":null,"sizeMb":null,"width":10,"height":null,"expiresAt":null}]})"},
  };
  for (const auto& c : cases) {
    auto edited = run(messages::edit_message(*api, "c1", "m1", "new", c.changes));
    ASSERT_TRUE(edited) << edited.error().text();
    EXPECT_EQ(edited->id, "m1");
    expect_api_request(only_request(), "PATCH", "/api/channels/c1/messages/m1", c.body);
  }
  auto reply = run(messages::edit_thread_reply(*api, "c1", "m1", "r1", "new", cases[0].changes));
  ASSERT_TRUE(reply) << reply.error().text();
  EXPECT_EQ(reply->id, "r1");
  expect_api_request(only_request(), "PATCH", "/api/channels/c1/messages/m1/replies/r1",
                     R"({"content":"new"})");
}

TEST_F(MessageCalls, CallsWithoutAnAnswerSendTheirMethodAndLabelTheirRefusals) {
  struct Case {
    const char* name;
    std::function<ApiOperation<void>()> call;
    const char* method;
    const char* target;
    const char* body;
    const char* label;
  };
  const std::vector<Case> cases{
      {"delete", [&] { return messages::delete_message(*api, "c1", "m1"); }, "DELETE",
       "/api/channels/c1/messages/m1", "", "net.messages.deleteMessage"},
      {"delete reply", [&] { return messages::delete_thread_reply(*api, "c1", "m1", "r1"); },
       "DELETE", "/api/channels/c1/messages/m1/replies/r1", "", "net.messages.deleteThreadReply"},
      {"pin", [&] { return messages::pin_message(*api, "c1", "m1", true); }, "PUT",
       "/api/channels/c1/messages/m1/pin", "", "net.messages.pinMessage"},
      {"unpin", [&] { return messages::pin_message(*api, "c1", "m1", false); }, "DELETE",
       "/api/channels/c1/messages/m1/pin", "", "net.messages.pinMessage"},
      {"embed",
       [&] { return messages::remove_embed(*api, "c1", "m1", std::nullopt, "https://x.test/v"); },
       "DELETE", "/api/channels/c1/messages/m1/embeds", R"({"url":"https://x.test/v"})",
       "net.messages.removeEmbed"},
      {"reply embed",
       [&] { return messages::remove_embed(*api, "c1", "m1", "r1", "https://x.test/v"); }, "DELETE",
       "/api/channels/c1/messages/m1/replies/r1/embeds", R"({"url":"https://x.test/v"})",
       "net.messages.removeEmbed"},
      {"password", [&] { return account::change_password(*api, "", "new pass"); }, "POST",
       "/api/auth/change-password", R"({"currentPassword":"","newPassword":"new pass"})",
       "net.account.changePassword"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Any success body, even one that is not JSON, is a success.
    service->answer_once(c.method, c.target, Answer::text(200, "not json"));
    auto done = run(c.call());
    EXPECT_TRUE(done) << done.error().text();
    expect_api_request(only_request(), c.method, c.target, c.body);

    service->answer_once(c.method, c.target, Answer::json(403, R"({"error":"forbidden"})"));
    auto refused = run(c.call());
    ASSERT_FALSE(refused);
    EXPECT_EQ(status_of(refused.error()).status, 403);
    EXPECT_EQ(label_of(refused.error()), c.label);
    only_request();
  }
}

TEST_F(MessageCalls, HistoryRefusalsCarryNoLabelAndPinnedOnesDo) {
  service->answer("GET", "/api/channels/c1/messages", Answer::json(404, "{}"));
  service->answer("GET", "/api/channels/c1/messages/pinned", Answer::json(404, "{}"));
  auto page = run(messages::list_messages(*api, "c1", std::nullopt, std::nullopt));
  ASSERT_FALSE(page);
  EXPECT_EQ(label_of(page.error()), "");
  auto pinned = run(messages::pinned_messages(*api, "c1", std::nullopt));
  ASSERT_FALSE(pinned);
  EXPECT_EQ(label_of(pinned.error()), "net.messages.pinnedMessages");
}

TEST_F(MessageCalls, IdsAreOnePathSegmentAndUnusableOnesSendNothing) {
  service->answer("DELETE", "/api/channels/a%2F..%2Fb/messages/m%3F1", Answer::empty(204));
  auto done = run(messages::delete_message(*api, "a/../b", "m?1"));
  EXPECT_TRUE(done) << done.error().text();
  EXPECT_EQ(only_request().target, "/api/channels/a%2F..%2Fb/messages/m%3F1");

  for (const char* id : {"", ".", ".."}) {
    auto refused = run(messages::delete_message(*api, "c1", id));
    ASSERT_FALSE(refused) << id;
    decode_of(refused.error());
  }
  EXPECT_EQ(new_requests(), 0u);
}

}  // namespace
}  // namespace tivak::api::testing
