// The bodies of uploads and message edits.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "api/api/blob_blocks/block_list.hpp"
#include "api/api/messages/edit_body.hpp"
#include "api/upload/file_form.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

namespace json = base::json;
using upload::UploadFile;

TEST(FilePart, ContentTypeIsCheckedAndNeverGuessed) {
  auto typed = upload::file_part(UploadFile{"pic.png", "PNG", "image/png"});
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->file_name, "pic.png");
  EXPECT_EQ(typed->bytes, "PNG");
  EXPECT_EQ(typed->content_type, "image/png");

  auto untyped = upload::file_form(UploadFile{"pic.png", "PNG", std::nullopt});
  ASSERT_TRUE(untyped);
  ASSERT_EQ(untyped->parts.size(), 1u);
  EXPECT_EQ(untyped->parts[0].name, "file");
  EXPECT_EQ(untyped->parts[0].file_name, "pic.png");
  EXPECT_EQ(untyped->parts[0].content_type, std::nullopt);

  auto bad = upload::file_form(UploadFile{"pic.png", "PNG", "png"});
  ASSERT_FALSE(bad);
  auto* decode = std::get_if<ApiFailure::Decode>(&bad.error().kind);
  ASSERT_NE(decode, nullptr);
  EXPECT_TRUE(decode->text.starts_with("content type png: ")) << decode->text;
  EXPECT_GT(decode->text.size(), std::string_view("content type png: ").size());
}

using Forms = RestTest;

TEST_F(Forms, EachFormHasItsOwnBoundary) {
  service->answer("POST", "/api/users/me/banner", Answer::empty(200));
  auto client = make_client();
  for (int i = 0; i < 2; ++i) {
    http::Request request;
    request.method = http::Method::post;
    request.url = url("/api/users/me/banner");
    request.body = upload::file_form(UploadFile{"b.png", "bytes", std::nullopt}).value();
    ASSERT_TRUE(run(client.http().send(std::move(request))));
  }
  const auto seen = service->requests();
  ASSERT_EQ(seen.size(), 2u);
  const auto first = seen[0].header("Content-Type").value_or("");
  const auto second = seen[1].header("Content-Type").value_or("");
  EXPECT_TRUE(first.starts_with("multipart/form-data; boundary=")) << first;
  EXPECT_NE(first, second);
  EXPECT_NE(seen[0].body.find(R"(name="file"; filename="b.png")"), std::string::npos);
  EXPECT_EQ(seen[0].body.find("Content-Type: image"), std::string::npos) << "no type guessed";
}

TEST(BlockList, OneLineOfLatestIds) {
  EXPECT_EQ(blob_blocks::block_list_body({"a", "b"}),
            R"(<?xml version="1.0" encoding="utf-8"?><BlockList><Latest>a</Latest>)"
            R"(<Latest>b</Latest></BlockList>)");
  EXPECT_EQ(blob_blocks::block_list_body({}),
            R"(<?xml version="1.0" encoding="utf-8"?><BlockList></BlockList>)");
  EXPECT_EQ(blob_blocks::with_query("https://s.test/b?sig=x", "comp=blocklist"),
            "https://s.test/b?sig=x&comp=blocklist");
  EXPECT_EQ(blob_blocks::with_query("https://s.test/b", "comp=block&blockid=QQ=="),
            "https://s.test/b?comp=block&blockid=QQ==");
}

TEST(EditBody, KeptAndAddedOnlyWhenGiven) {
  EXPECT_EQ(json::dump(messages::edit_body("hi", std::nullopt, std::nullopt)),
            R"({"content":"hi"})");
  EXPECT_EQ(json::dump(messages::edit_body("hi", std::vector<std::string>{}, std::nullopt)),
            R"({"content":"hi","keepAttachmentIds":[]})");

  messages::AddedAttachment odd;
  odd.url = "https://f.test/a";
  odd.size_mb = std::numeric_limits<double>::quiet_NaN();
  messages::AddedAttachment full{"https://f.test/b", "b.txt", "text/plain", 1.5, 10, 20, "2030"};
  EXPECT_EQ(
      json::dump(messages::edit_body("x", std::vector<std::string>{"k1"}, std::vector{odd, full})),
      R"({"content":"x","keepAttachmentIds":["k1"],"addAttachments":[)"
      R"({"url":"https://f.test/a","fileName":null,"contentType":null,"sizeMb":null,)"
      R"("width":null,"height":null,"expiresAt":null},)"
      R"({"url":"https://f.test/b","fileName":"b.txt","contentType":"text/plain",)"
      R"("sizeMb":1.5,"width":10,"height":20,"expiresAt":"2030"}]})");
}

}  // namespace
}  // namespace tivak::api::testing
