// The clip upload, the direct and channel file uploads, the clip list, quota, deletion and
// download, and the status page.

#include "api/api/clips/clip_calls.hpp"
#include "api/api/status/status_page.hpp"
#include "api/api/uploads/upload_calls.hpp"
#include "storage_test.hpp"

namespace tivak::api::testing {
namespace {

namespace blob = api::blob_blocks;

using MediaCalls = StorageTest;

// The value of one form part, or none.
std::optional<std::string> part_value(const std::string& body, std::string_view name) {
  const std::string marker = fmt::format("name=\"{}\"", name);
  auto at = body.find(marker);
  if (at == std::string::npos) return std::nullopt;
  auto start = body.find("\r\n\r\n", at);
  auto end = body.find("\r\n--", start);
  return body.substr(start + 4, end - start - 4);
}

std::string begin_answer(std::string_view id_key, std::string_view id, std::string_view url) {
  return fmt::format(R"({{"{}":"{}","uploadUrl":"{}","extra":{{"x":[1]}}}})", id_key, id, url);
}

TEST_F(MediaCalls, AClipGoesUpInThreeSteps) {
  service->answer("POST", "/api/clips/direct-upload/begin",
                  Answer::json(200, begin_answer("uploadId", "up 1", storage->blob_url())));
  service->answer("POST", "/api/clips/direct-upload/up%201/commit",
                  Answer::json(200, R"({"id":"k1","url":"https://c.test/k1","sizeMb":12})"));
  ClipUpload clip;
  clip.source = blob::UploadSource::bytes("MP4DATA");
  clip.content_type = "video/mp4";
  clip.duration_seconds = 30.0;
  clip.name = "";
  clip.game = "Chess";
  clip.poster = "";
  clip.width = 1920;
  clip.height = 1080;
  std::vector<double> seen;
  clip.progress = [&](double f) { seen.push_back(f); };
  auto uploaded = run(clips::upload_clip(*api, clip));
  ASSERT_TRUE(uploaded) << uploaded.error().text();
  EXPECT_EQ(uploaded->id, "k1");
  EXPECT_EQ(uploaded->size_mb, 12.0);
  EXPECT_EQ(storage->stored(), "MP4DATA");
  EXPECT_EQ(seen.back(), 1.0);

  const auto requests = service->requests();
  ASSERT_EQ(requests.size(), 4u);
  expect_api_request(
      requests[0], "POST", "/api/clips/direct-upload/begin",
      R"({"contentType":"video/mp4","sizeBytes":7,"name":"","game":"Chess","replacesId":null,"form":"s3-parts"})");
  const auto& commit = requests[3];
  EXPECT_EQ(commit.target, "/api/clips/direct-upload/up%201/commit");
  EXPECT_EQ(commit.bearer().value_or(""), kToken);
  EXPECT_FALSE(commit.header("Accept-Language"));
  EXPECT_EQ(part_value(commit.body, "name"), std::nullopt);
  EXPECT_EQ(part_value(commit.body, "game"), "Chess");
  EXPECT_EQ(part_value(commit.body, "durationSeconds"), "30");
  EXPECT_EQ(part_value(commit.body, "width"), "1920");
  EXPECT_EQ(part_value(commit.body, "height"), "1080");
  EXPECT_NE(commit.body.find(R"(name="thumbnail"; filename="poster.jpg")"), std::string::npos);
  EXPECT_NE(commit.body.find("Content-Type: image/jpeg"), std::string::npos);
  EXPECT_LT(commit.body.find(R"(name="game")"), commit.body.find(R"(name="durationSeconds")"));
  EXPECT_EQ(clips::duration_text(12.25), "12.25");
}

TEST_F(MediaCalls, ClipUploadFailuresStopWhereTheyHappen) {
  ClipUpload clip;
  clip.source = blob::UploadSource::bytes("x");
  clip.content_type = "video/mp4";

  service->answer_once("POST", "/api/clips/direct-upload/begin",
                       Answer::json(200, R"({"partUrls":[]})"));
  decode_of(run(clips::upload_clip(*api, clip)).error());
  EXPECT_TRUE(storage->puts().empty());

  service->answer_once("POST", "/api/clips/direct-upload/begin", Answer::json(413, "{}"));
  EXPECT_EQ(label_of(run(clips::upload_clip(*api, clip)).error()), "net.clips.uploadClip");

  service->answer("POST", "/api/clips/direct-upload/begin",
                  Answer::json(200, begin_answer("uploadId", "u1", storage->blob_url())));
  storage->fail_next({403});
  auto stored_fail = run(clips::upload_clip(*api, clip));
  EXPECT_EQ(label_of(stored_fail.error()), "net.uploads.block");
  EXPECT_EQ(service->count("POST", "/api/clips/direct-upload/u1/commit"), 0u);

  service->answer_once("POST", "/api/clips/direct-upload/u1/commit", Answer::empty(401));
  auto refused = run(clips::upload_clip(*api, clip));
  EXPECT_EQ(label_of(refused.error()), "net.clips.commitClipUpload");
  EXPECT_EQ(status_of(refused.error()).request,
            "POST /api/clips/direct-upload/u1/commit (upload) 401");
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 0u);
  service->answer_once("POST", "/api/clips/direct-upload/u1/commit", Answer::empty(200));
  decode_of(run(clips::upload_clip(*api, clip)).error());
  service->answer_once("POST", "/api/clips/direct-upload/u1/commit", Answer::json(200, "{}"));
  auto empty = run(clips::upload_clip(*api, clip));
  ASSERT_TRUE(empty) << empty.error().text();
  EXPECT_EQ(empty->id, "");
}

TEST_F(MediaCalls, DirectUploads) {
  const std::string base = "/api/channels/c1/messages/direct-upload";
  service->answer("POST", base + "/begin",
                  Answer::json(200, begin_answer("tempUploadId", "t9", storage->blob_url())));
  service->answer_once(
      "POST", base + "/t9/commit",
      Answer::json(
          200, R"({"url":"https://f.test/a","fileName":"a.bin","contentType":null,"sizeMb":12})"));
  auto done = run(uploads::upload_direct(*api, "c1", "a.bin", blob::UploadSource::bytes("abc"),
                                         std::nullopt, {}));
  ASSERT_TRUE(done) << done.error().text();
  EXPECT_EQ(done->content_type, std::nullopt);
  EXPECT_EQ(done->expires_at, std::nullopt);
  const auto requests = service->requests();
  expect_api_request(
      requests.front(), "POST", base + "/begin",
      R"({"fileName":"a.bin","contentType":"application/octet-stream","sizeBytes":3,"form":"s3-parts"})");
  expect_api_request(requests.back(), "POST", base + "/t9/commit");
  EXPECT_EQ(storage->puts().back().header("x-ms-blob-content-type").value_or(""),
            "application/octet-stream");
  new_requests();

  for (const char* answer : {R"([{"tempUploadId":"t9"}])", R"({"uploadUrl":"x"})",
                             R"({"tempUploadId":"a","tempUploadId":"b"})"}) {
    service->answer_once("POST", "/api/channels/c2/messages/direct-upload/begin",
                         Answer::json(200, answer));
    auto broken =
        run(uploads::upload_direct(*api, "c2", "a", blob::UploadSource::bytes("x"), "", {}));
    EXPECT_TRUE(decode_of(broken.error())
                    .text.starts_with("POST /api/channels/c2/messages/direct-upload/begin: "))
        << answer;
  }
  EXPECT_EQ(new_requests(), 3u);  // nothing went to storage
  service->answer_once("POST", base + "/t9/commit", Answer::empty(200));
  decode_of(
      run(uploads::upload_direct(*api, "c1", "a", blob::UploadSource::bytes("x"), "", {})).error());
  service->answer_once("POST", "/api/channels/c3/messages/direct-upload/begin",
                       Answer::json(413, "{}"));
  EXPECT_EQ(
      label_of(run(uploads::upload_direct(*api, "c3", "a", blob::UploadSource::bytes("x"), "", {}))
                   .error()),
      "net.uploads.beginDirectUpload");
}

TEST_F(MediaCalls, ChannelFilesGoInOneForm) {
  const std::string target = "/api/channels/c1/messages/upload-file";
  service->answer_once(
      "POST", target,
      Answer::json(200,
                   R"({"url":"u","fileName":"a.txt","contentType":"text/plain","sizeMb":0.01})"));
  auto sent =
      run(uploads::upload_channel_file(*api, "c1", upload::UploadFile{"a.txt", "hello", {}}));
  ASSERT_TRUE(sent) << sent.error().text();
  EXPECT_EQ(sent->size_mb, 0.01);
  auto request = only_request();
  EXPECT_EQ(part_value(request.body, "file"), "hello");
  EXPECT_EQ(request.body.find("Content-Type: text/plain"), std::string::npos);
  service->answer_once("POST", target, Answer::json(200, R"({"contentType":null})"));
  decode_of(run(uploads::upload_channel_file(*api, "c1", upload::UploadFile{"a", "", {}})).error());
  service->answer_once("POST", target, Answer::empty(401));
  EXPECT_EQ(
      label_of(
          run(uploads::upload_channel_file(*api, "c1", upload::UploadFile{"a", "", {}})).error()),
      "net.uploads.uploadChannelFile");
  EXPECT_EQ(new_requests(), 2u);
  auto no_type = run(uploads::upload_channel_file(*api, "c1", upload::UploadFile{"a", "", ""}));
  EXPECT_TRUE(decode_of(no_type.error()).text.starts_with("content type : "));
  EXPECT_EQ(new_requests(), 0u);

  api->sign_out();
  service->answer_once("POST", target, Answer::json(200, "{}"));
  EXPECT_TRUE(run(uploads::upload_channel_file(*api, "c1", upload::UploadFile{"a", "", {}})));
  EXPECT_FALSE(only_request().header("Authorization"));
}

TEST_F(MediaCalls, ClipListQuotaDeletionAndDownload) {
  service->answer_once("GET", "/api/clips", Answer::json(200, R"([{},{"id":"k2","sizeMb":3}])"));
  auto list = run(clips::list_clips(*api));
  ASSERT_TRUE(list) << list.error().text();
  EXPECT_EQ(list->at(1).id, "k2");
  for (const char* body : {"{}", R"([{}, {"sizeMb":"3"}])", R"([{"id":"a","id":"b"}])"}) {
    service->answer_once("GET", "/api/clips", Answer::json(200, body));
    ASSERT_FALSE(run(clips::list_clips(*api))) << body;
  }
  service->answer_once("GET", "/api/clips/quota", Answer::json(200, R"({"used":3,"limit":10})"));
  auto quota = run(clips::clip_quota(*api));
  ASSERT_TRUE(quota) << quota.error().text();
  EXPECT_EQ(quota->limit, 10.0);
  service->answer_once("GET", "/api/clips/quota", Answer::json(200, R"({"used":null})"));
  decode_of(run(clips::clip_quota(*api)).error());
  service->answer_once("GET", "/api/clips/quota", Answer::json(500, "{}"));
  EXPECT_EQ(label_of(run(clips::clip_quota(*api)).error()), "");
  new_requests();

  service->answer_once("DELETE", "/api/clips/k1", Answer::json(500, "{}"));
  EXPECT_EQ(label_of(run(clips::delete_clip(*api, "k1")).error()), "net.clips.deleteClip");
  service->answer_once("DELETE", "/api/clips/k1", Answer::text(200, "x"));
  EXPECT_TRUE(run(clips::delete_clip(*api, "k1")));
  new_requests();

  service->answer_once("GET", "/files/k1.mp4", Answer::text(200, "", "video/mp4"));
  auto bytes = run(clips::fetch_clip(*api, service->base() + "/files/k1.mp4"));
  ASSERT_TRUE(bytes) << bytes.error().text();
  EXPECT_TRUE(bytes->empty());
  EXPECT_FALSE(only_request().header("Authorization"));
  service->answer_once("GET", "/files/k1.mp4", Answer::json(403, "{}"));
  EXPECT_EQ(
      status_of(run(clips::fetch_clip(*api, service->base() + "/files/k1.mp4")).error()).request,
      "the clip answered 403 Forbidden");
  EXPECT_FALSE(run(clips::fetch_clip(*api, "not a url")));
  EXPECT_FALSE(run(clips::fetch_clip(*api, "http://files.example.test/k1.mp4")));
  EXPECT_EQ(new_requests(), 1u);
}

TEST_F(MediaCalls, TheStatusPageAnswersYesOrNo) {
  struct Case {
    unsigned status;
    const char* body;
    bool troubled;
  };
  for (const auto& c : std::vector<Case>{
           {200, R"({"data":{"attributes":{"aggregate_state":"degraded"}}})", true},
           {200, R"({"data":{"attributes":{"aggregate_state":"downtime"}}})", true},
           {200, R"({"data":{"attributes":{"aggregate_state":"Degraded"}}})", false},
           {200, R"({"data":{"attributes":{"aggregate_state":""}}})", false},
           {200, R"({"data":{"attributes":{"aggregate_state":3}}})", false},
           {200, R"({"data":{}})", false},
           {200, R"({"data":{"attributes":{"aggregate_state":"degraded"}}} x)", false},
           {503, R"({"data":{"attributes":{"aggregate_state":"degraded"}}})", false},
           {200, "", false}}) {
    service->answer_once("GET", "/index.json", Answer::json(c.status, c.body));
    EXPECT_EQ(run(status::aggregate_state(service->base())), c.troubled) << c.body;
    auto request = only_request();
    EXPECT_FALSE(request.header("Authorization"));
    EXPECT_FALSE(request.header("Accept-Language"));
  }
}

}  // namespace
}  // namespace tivak::api::testing
