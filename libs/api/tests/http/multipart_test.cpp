// Multipart bodies as the service receives them.

#include <gtest/gtest.h>

#include <set>

#include "loopback.hpp"

namespace tivak::api::http::testing {
namespace {

struct ReceivedPart {
  std::set<std::string> headers;  // the part's header lines; their order carries no meaning
  std::string bytes;
};

std::set<std::string> header_lines(std::string_view block) {
  std::set<std::string> lines;
  while (!block.empty()) {
    auto end = block.find("\r\n");
    lines.emplace(block.substr(0, end));
    block.remove_prefix(end == std::string_view::npos ? block.size() : end + 2);
  }
  return lines;
}

// The parts of a multipart body, split on the boundary of its Content-Type.
std::vector<ReceivedPart> split_parts(const harness::LoggedRequest& request) {
  auto type = std::string(request.header("Content-Type").value_or(""));
  auto at = type.find("boundary=");
  if (at == std::string::npos) return {};
  const std::string delimiter = "--" + type.substr(at + 9);
  std::vector<ReceivedPart> parts;
  const std::string& body = request.body;
  std::size_t pos = body.find(delimiter);
  while (pos != std::string::npos) {
    pos += delimiter.size();
    if (body.compare(pos, 2, "--") == 0) break;
    pos += 2;  // CRLF after the delimiter
    auto head_end = body.find("\r\n\r\n", pos);
    auto next = body.find("\r\n" + delimiter, head_end);
    if (head_end == std::string::npos || next == std::string::npos) return {};
    parts.push_back({header_lines(std::string_view(body).substr(pos, head_end - pos)),
                     body.substr(head_end + 4, next - head_end - 4)});
    pos = next + 2;
  }
  return parts;
}

using Multiparts = Loopback;

TEST_F(Multiparts, PartsCarryExactlyTheTypesGiven) {
  service->answer("POST", "/api/users/me/avatar", Answer::json(200, "{}"));
  const std::string png("\x89PNG\r\n\x1a\n\0\0binary", 16);
  Request request = get("/api/users/me/avatar");
  request.method = Method::post;
  request.body = Multipart{{
      FormPart{"file", png, "pic.png", "image/png"},
      FormPart{"file", "no type given", "pic.png", std::nullopt},
      FormPart{"note", "plain field", std::nullopt, std::nullopt},
      FormPart{"file", "x", "we\"ird\r\n.gif", "image/gif; charset=\"binary\""},
  }};
  auto answer = send(request);
  ASSERT_TRUE(answer) << answer.error().text();

  const auto seen = service->requests().at(0);
  EXPECT_TRUE(
      seen.header("Content-Type").value_or("").starts_with("multipart/form-data; boundary="));
  EXPECT_EQ(seen.header("Expect"), std::nullopt);
  auto parts = split_parts(seen);
  ASSERT_EQ(parts.size(), 4u);
  using Lines = std::set<std::string>;
  EXPECT_EQ(parts[0].headers,
            (Lines{R"(Content-Disposition: form-data; name="file"; filename="pic.png")",
                   "Content-Type: image/png"}));
  EXPECT_EQ(parts[0].bytes, png);
  // Nothing guessed from the file name.
  EXPECT_EQ(parts[1].headers,
            (Lines{R"(Content-Disposition: form-data; name="file"; filename="pic.png")"}));
  EXPECT_EQ(parts[1].bytes, "no type given");
  EXPECT_EQ(parts[2].headers, (Lines{R"(Content-Disposition: form-data; name="note")"}));
  EXPECT_EQ(parts[3].headers,
            (Lines{R"(Content-Disposition: form-data; name="file"; filename="we%22ird%0D%0A.gif")",
                   R"(Content-Type: image/gif; charset="binary")"}));
}

TEST_F(Multiparts, TwoFormsHaveDifferentBoundaries) {
  service->answer("POST", "/api/up", Answer::empty(204));
  Request request = get("/api/up");
  request.method = Method::post;
  request.body = Multipart{{FormPart{"file", "a", "a.txt", "text/plain"}}};
  auto results = send_all({request, request});
  ASSERT_TRUE(results[0] && results[1]);
  auto seen = service->requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].header("Content-Type"), seen[1].header("Content-Type"));
}

TEST_F(Multiparts, UnusablePartsAreRefusedBeforeSending) {
  struct Case {
    FormPart part;
    std::string text;
  };
  const std::vector<Case> cases{
      {FormPart{"file", "x", "a.png", "png"},
       "content type png: no slash between the type and the subtype"},
      {FormPart{"file", "x", "a.png", "image/png\r\nX-Injected: 1"},
       "content type image/png\r\nX-Injected: 1: an invalid character at byte 9"},
      {FormPart{"file", "x", std::string("a\0b", 3), std::nullopt},
       "a form part's name or file name holds a control character"},
  };
  for (const auto& c : cases) {
    Request request = get("/api/up");
    request.method = Method::post;
    request.body = Multipart{{c.part}};
    auto answer = send(request);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().kind, HttpError::Kind::invalid_request);
    EXPECT_EQ(answer.error().text(), c.text);
  }
  Request both = get("/api/up");
  both.method = Method::post;
  both.headers = {{"Content-Type", "application/json"}};
  both.body = Multipart{{FormPart{"file", "x", std::nullopt, std::nullopt}}};
  EXPECT_FALSE(send(both));
  EXPECT_TRUE(service->requests().empty());
}

}  // namespace
}  // namespace tivak::api::http::testing
