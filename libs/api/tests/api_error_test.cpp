#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/error.hpp"

namespace tivak::api {
namespace {

struct ProblemCase {
  const char* name;
  std::string body;
  bool reads;
  std::optional<Over> over;
};

TEST(ServiceProblem, BodiesReadOrLoseTheirOverRecord) {
  const std::vector<ProblemCase> cases = {
      {"empty body", "", false, std::nullopt},
      {"white space only", " \t\r\n", false, std::nullopt},
      {"html page", "<html>busy</html>", false, std::nullopt},
      {"truncated", R"({"over":{"kind":"a")", false, std::nullopt},
      {"bare string", R"("limit")", false, std::nullopt},
      {"null", "null", false, std::nullopt},
      {"array", R"([null,null,null,{"kind":"x"}])", false, std::nullopt},
      {"limit with reset",
       R"({"error":"limit","over":{"kind":"uploads.day","resets":1714561200000000}})", true,
       Over{"uploads.day", 1714561200000000}},
      {"resets alone", R"({"over":{"resets":5}})", true, Over{"", 5}},
      {"empty over", R"({"over":{}})", true, Over{"", std::nullopt}},
      {"null over", R"({"over":null})", true, std::nullopt},
      {"error as number loses over", R"({"error":404,"over":{"kind":"servers.count"}})", false,
       std::nullopt},
      {"resets with exponent", R"({"over":{"kind":"uploads.day","resets":1.5e15}})", false,
       std::nullopt},
      {"resets beyond i64", R"({"over":{"resets":9223372036854775808}})", false, std::nullopt},
      {"null kind", R"({"over":{"kind":null}})", false, std::nullopt},
      {"duplicate message", R"({"message":"a","message":"b"})", false, std::nullopt},
      {"duplicate kind", R"({"over":{"kind":"a","kind":"b"}})", false, std::nullopt},
      {"unknown nested key skipped", R"({"message":"a","extra":[1,{"x":2}]})", true, std::nullopt},
      {"keys match with case", R"({"Over":{"kind":"x"}})", true, std::nullopt},
      {"text after the object", R"({"over":null} x)", false, std::nullopt},
      {"white space around", " {\"over\":{\"kind\":\"avatar\"}}\n", true, Over{"avatar", {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto problem = Problem::from_body(c.body);
    EXPECT_EQ(problem.has_value(), c.reads);
    const auto failure = ApiFailure::status(429, c.body, "POST /api/x 429");
    const auto error = ApiError::from_failure(failure);
    const auto& status = std::get<ApiError::Status>(error.kind);
    EXPECT_EQ(status.status, 429);
    EXPECT_EQ(status.request, "POST /api/x 429");
    EXPECT_EQ(status.over, c.over);
  }
}

TEST(ApiErrorConversion, EachFailureKindBecomesItsError) {
  auto status = ApiFailure::status(500, "", "GET /api/bootstrap 500");
  EXPECT_EQ(
      ApiError::from_failure(status),
      (ApiError{ApiError::Status{500, std::nullopt, "GET /api/bootstrap 500", std::nullopt}}));
  EXPECT_EQ(ApiError::from_failure(status).text(), "status 500: GET /api/bootstrap 500");

  auto labelled = ApiFailure::status(403, "{}", "DELETE /api/clips/c1 403");
  labelled.label("net.clips.deleteClip");
  EXPECT_EQ(std::get<ApiError::Status>(ApiError::from_failure(labelled).kind).call,
            "net.clips.deleteClip");

  // A label goes onto status failures only.
  ApiFailure network{ApiFailure::Network{"connection refused", std::nullopt}};
  network.label("net.clips.deleteClip");
  EXPECT_EQ(ApiError::from_failure(network), ApiError{ApiError::Offline{}});
  EXPECT_EQ(ApiError::from_failure(network).text(), "offline");

  ApiFailure block{ApiFailure::Network{"timed out", "net.uploads.block"}};
  EXPECT_EQ(ApiError::from_failure(block), ApiError{ApiError::Unreached{"net.uploads.block"}});
  EXPECT_EQ(ApiError::from_failure(block).text(), "net.uploads.block: no answer");

  ApiFailure decode{ApiFailure::Decode{"GET /api/x: expected value at line 1 column 1"}};
  EXPECT_EQ(ApiError::from_failure(decode).text(),
            "decode: GET /api/x: expected value at line 1 column 1");

  ApiFailure refused{ApiFailure::SignedOut{"refresh refused"}};
  EXPECT_EQ(ApiError::from_failure(refused), ApiError{ApiError::SignedOut{}});
  EXPECT_EQ(ApiError::from_failure(refused).text(), "signed out");
  EXPECT_EQ(ApiError{ApiError::Unsupported{}}.text(), "unsupported");
  EXPECT_EQ(fmt::format("{}", ApiError{ApiError::Offline{}}), "offline");
}

TEST(ApiErrorConversion, DecodeFailureNamesLabelAndReaderDescription) {
  const auto failure =
      ApiError::decode("GET /api/bootstrap", base::json::Error{"expected value", 1, 1});
  EXPECT_EQ(std::get<ApiFailure::Decode>(failure.kind).text,
            "GET /api/bootstrap: expected value at line 1 column 1");
}

}  // namespace
}  // namespace tivak::api
