// The channel, voice roster, voice administration, region, lurk and read endpoints.

#include "api/api/channels/channel_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

namespace channels = api::channels;

using ChannelCalls = EndpointTest;

constexpr const char* kFourKinds = R"([
  {"id":"a","name":"text","type":0,"serverId":"s1","access":"Locked"},
  {"id":"b","name":"news","type":1,"serverId":"s1","access":"hidden"},
  {"id":"c","name":"voice","type":2,"serverId":"s1"},
  {"id":"d","name":"stage","type":3,"serverId":"s1"}])";

TEST_F(ChannelCalls, TheChannelListKeepsTextChannelsAndKnownAccessWords) {
  service->answer("GET", "/api/servers/s1/channels", Answer::json(200, kFourKinds));
  auto list = run(channels::server_channels(*api, "s1"));
  ASSERT_TRUE(list) << list.error().text();
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].id, "a");
  EXPECT_EQ((*list)[0].access, std::nullopt);
  EXPECT_EQ((*list)[1].access, "hidden");
  expect_api_request(only_request(), "GET", "/api/servers/s1/channels");

  service->answer("PUT", "/api/servers/s1/channels/access", Answer::json(200, kFourKinds));
  auto changed = run(channels::set_channel_access(*api, "s1", {"a", "b"},
                                                  ChannelAccessSetting{"read", {"r1"}, {}}));
  ASSERT_TRUE(changed) << changed.error().text();
  EXPECT_EQ(changed->size(), 4u);
  expect_api_request(only_request(), "PUT", "/api/servers/s1/channels/access",
                     R"({"channels":["a","b"],"access":"read","roles":["r1"],"readers":[]})");
}

TEST_F(ChannelCalls, WritesSendTheirBodiesAndLabels) {
  constexpr const char* kChannel = R"({"id":"c9","name":"new","type":0,"serverId":"s1"})";
  struct Case {
    const char* name;
    std::function<ApiOperation<Channel>()> call;
    const char* method;
    const char* target;
    const char* body;
    const char* label;
  };
  const std::vector<Case> cases{
      {"create", [&] { return channels::create_channel(*api, "s1", "new", 1); }, "POST",
       "/api/servers/s1/channels", R"({"name":"new","type":1})", "net.channels.createChannel"},
      {"rename", [&] { return channels::update_channel(*api, "s1", "c9", "new"); }, "PUT",
       "/api/servers/s1/channels/c9", R"({"name":"new"})", "net.channels.updateChannel"},
      {"no speakers",
       [&] { return channels::set_channel_speakers(*api, "s1", "c9", std::nullopt); }, "PUT",
       "/api/servers/s1/channels/c9/speakers", R"({"roles":null})",
       "net.channels.setChannelAccess"},
      {"no one speaks",
       [&] { return channels::set_channel_speakers(*api, "s1", "c9", std::vector<std::string>{}); },
       "PUT", "/api/servers/s1/channels/c9/speakers", R"({"roles":[]})",
       "net.channels.setChannelAccess"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer_once(c.method, c.target, Answer::json(200, kChannel));
    auto done = run(c.call());
    ASSERT_TRUE(done) << done.error().text();
    EXPECT_EQ(done->id, "c9");
    expect_api_request(only_request(), c.method, c.target, c.body);
    service->answer_once(c.method, c.target, Answer::json(400, "{}"));
    auto refused = run(c.call());
    ASSERT_FALSE(refused);
    EXPECT_EQ(label_of(refused.error()), c.label);
    only_request();
  }
  service->answer("GET", "/api/servers/s1/channels", Answer::json(400, "{}"));
  auto list = run(channels::server_channels(*api, "s1"));
  ASSERT_FALSE(list);
  EXPECT_EQ(label_of(list.error()), "");
}

TEST_F(ChannelCalls, ChannelAnswersOfTheWrongShapeAreDecodeErrors) {
  const std::vector<std::string> bodies{"",
                                        " \t",
                                        "{}",
                                        R"([{"id":"a","type":256}])",
                                        R"([{"id":"a","name":null}])",
                                        R"([{"id":"a","name":"x","name":"y"}])",
                                        "[] x"};
  for (const auto& body : bodies) {
    service->answer_once("GET", "/api/servers/s1/channels", Answer::json(200, body));
    auto list = run(channels::server_channels(*api, "s1"));
    ASSERT_FALSE(list) << body;
    EXPECT_TRUE(decode_of(list.error()).text.starts_with("GET /api/servers/s1/channels: "));
  }
}

TEST_F(ChannelCalls, TheVoiceRosterReadsItsThreeMaps) {
  service->answer(
      "GET", "/api/servers/s1/channels/voice-participants",
      Answer::json(200,
                   R"({"peers":{"c1":[{"userId":"u1"}],"c1":[{"userId":"u2","isCameraOn":true}]},
        "invitations":{"c1":[{"inviteeId":"u3","expiresAtMs":-5}]},"activeSince":{"c1":17},"region":"x"})"));
  auto roster = run(channels::voice_participants(*api, "s1"));
  ASSERT_TRUE(roster) << roster.error().text();
  ASSERT_EQ(roster->peers.size(), 1u);
  EXPECT_EQ(roster->peers.begin()->second.at(0).user_id, "u2");
  EXPECT_EQ(roster->invitations.begin()->second.at(0).expires_at_ms, -5);
  EXPECT_EQ(roster->active_since.begin()->second, 17);
  expect_api_request(only_request(), "GET", "/api/servers/s1/channels/voice-participants");

  for (const char* body : {"", R"({"peers":null})", R"({"peers":{"c1":null}})",
                           R"({"activeSince":{"c1":1.5}})", R"({"peers":{},"peers":{}})"}) {
    service->answer_once("GET", "/api/servers/s2/channels/voice-participants",
                         Answer::json(200, body));
    auto broken = run(channels::voice_participants(*api, "s2"));
    ASSERT_FALSE(broken) << body;
    decode_of(broken.error());
  }
}

TEST_F(ChannelCalls, VoiceAdministrationRegionsAndLurk) {
  service->answer("POST", "/api/servers/s1/channels/voice-admin/move", Answer::text(200, "ok"));
  EXPECT_TRUE(run(channels::admin_move_voice_participant(*api, "s1", "u1", "v2")));
  expect_api_request(only_request(), "POST", "/api/servers/s1/channels/voice-admin/move",
                     R"({"userId":"u1","targetChannelId":"v2"})");

  service->answer("POST", "/api/servers/s1/channels/voice-admin/disconnect",
                  Answer::json(403, "{}"));
  auto refused = run(channels::admin_disconnect_voice_participant(*api, "s1", "u1"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(label_of(refused.error()), "net.channels.adminDisconnectVoiceParticipant");
  expect_api_request(only_request(), "POST", "/api/servers/s1/channels/voice-admin/disconnect",
                     R"({"userId":"u1"})");

  service->answer_once(
      "GET", "/api/voice/regions",
      Answer::json(200, R"([{"id":"eu","available":true,"pingHost":null,"pingPort":65535},
                                             ["us",true,"h.test",4000],["ap"],{"id":"x","extra":[1]}])"));
  auto regions = run(channels::voice_regions(*api));
  ASSERT_TRUE(regions) << regions.error().text();
  ASSERT_EQ(regions->size(), 4u);
  EXPECT_EQ((*regions)[0].ping_port, 65535);
  EXPECT_EQ((*regions)[0].ping_host, std::nullopt);
  EXPECT_EQ((*regions)[1].ping_host, "h.test");
  EXPECT_FALSE((*regions)[2].available);
  only_request();
  for (const char* body :
       {"{}", "", R"([{"pingPort":65536}])", R"([{"pingPort":-1}])", R"([{"pingPort":80.5}])",
        R"([{"pingPort":"80"}])", R"([{"id":"a","id":"b"}])"}) {
    service->answer_once("GET", "/api/voice/regions", Answer::json(200, body));
    auto broken = run(channels::voice_regions(*api));
    ASSERT_FALSE(broken) << body;
    EXPECT_TRUE(decode_of(broken.error()).text.starts_with("GET /api/voice/regions: "));
  }
  service->answer("GET", "/api/voice/regions", Answer::json(500, "{}"));
  auto failed = run(channels::voice_regions(*api));
  EXPECT_EQ(label_of(failed.error()), "");

  service->answer_once("POST", "/api/voice/channels/v1/lurk",
                       Answer::json(200, R"({"endpoint":"wss://n.test","region":"eu"})"));
  auto pass = run(channels::lurk_stream(*api, "v1", "u7"));
  ASSERT_TRUE(pass) << pass.error().text();
  EXPECT_EQ(pass->endpoint, "wss://n.test");
  EXPECT_EQ(pass->token, "");
  service->answer_once("POST", "/api/voice/channels/v1/lurk", Answer::text(200, "<html>"));
  auto unread = run(channels::lurk_stream(*api, "v1", "u7"));
  ASSERT_FALSE(unread);
  EXPECT_TRUE(decode_of(unread.error()).text.starts_with("POST /api/voice/channels/v1/lurk: "));
}

TEST_F(ChannelCalls, VoiceStepsCarryTimeLimitsOfTheirOwn) {
  // With a client limit shorter than the answer takes, only the calls with their own (ten
  // second) limit get their answer.
  auto config = this->config();
  config.request_timeout = std::chrono::milliseconds(100);
  auto hasty = make_client(config);
  service->answer("POST", "/api/voice/afk", Answer::empty(200).delayed(400ms));
  service->answer("POST", "/api/voice/channels/v1/leave", Answer::empty(200).delayed(400ms));
  service->answer("PUT", "/api/channels/c1/read", Answer::empty(200).delayed(400ms));
  EXPECT_TRUE(run(channels::report_voice_afk(hasty)));
  EXPECT_TRUE(run(channels::leave_voice_channel(hasty, "v1")));
  auto read = run(channels::mark_channel_read(hasty, "c1", std::nullopt));
  ASSERT_FALSE(read);
  EXPECT_TRUE(std::holds_alternative<ApiError::Offline>(read.error().kind)) << read.error().text();
}

TEST_F(ChannelCalls, LeavingAndReadMarksSendNoBody) {
  service->answer("POST", "/api/voice/channels/v%2F1/leave", Answer::text(200, "whatever"));
  EXPECT_TRUE(run(channels::leave_voice_channel(*api, "v/1")));
  expect_api_request(only_request(), "POST", "/api/voice/channels/v%2F1/leave");

  service->answer("PUT", "/api/channels/c1/read", Answer::empty(204));
  EXPECT_TRUE(run(channels::mark_channel_read(*api, "c1", std::nullopt)));
  expect_api_request(only_request(), "PUT", "/api/channels/c1/read");
  service->answer("PUT", "/api/channels/c1/read?upTo=m%3F1%262", Answer::empty(204));
  EXPECT_TRUE(run(channels::mark_channel_read(*api, "c1", "m?1&2")));
  expect_api_request(only_request(), "PUT", "/api/channels/c1/read?upTo=m%3F1%262");

  service->answer("DELETE", "/api/servers/s1/channels/c1", Answer::text(200, "not json"));
  EXPECT_TRUE(run(channels::delete_channel(*api, "s1", "c1")));
  expect_api_request(only_request(), "DELETE", "/api/servers/s1/channels/c1");
}

}  // namespace
}  // namespace tivak::api::testing
