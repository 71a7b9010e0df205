#pragma once

// The endpoint tables: a signed-in client against the loopback service, what arrived there,
// and the shapes of the failures.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/rest_fixture.hpp"

namespace tivak::api::testing {

class EndpointTest : public RestTest {
 protected:
  static constexpr std::string_view kToken = "tok-1";

  void SetUp() override {
    RestTest::SetUp();
    if (HasFatalFailure()) return;
    api = client_with_session(std::string(kToken), "ref-1");
  }

  // The one request that arrived since the last call.
  harness::LoggedRequest only_request() {
    auto all = service->requests();
    EXPECT_EQ(all.size(), seen_ + 1) << "requests since the last look";
    seen_ = all.size();
    return all.empty() ? harness::LoggedRequest{} : all.back();
  }
  std::size_t new_requests() {
    const auto all = service->requests().size();
    const auto added = all - seen_;
    seen_ = all;
    return added;
  }

  // An ordinary API request: its method and raw target, the token, the JSON type, the body.
  void expect_api_request(const harness::LoggedRequest& request, std::string_view method,
                          std::string_view target, std::string_view body = {}) {
    EXPECT_EQ(request.method, method);
    EXPECT_EQ(request.target, target);
    EXPECT_EQ(request.bearer().value_or(""), kToken);
    EXPECT_EQ(request.header("Content-Type").value_or(""), "application/json");
    EXPECT_EQ(request.body, body);
  }

  std::optional<ApiClient> api;

 private:
  std::size_t seen_ = 0;
};

inline const ApiError::Decode& decode_of(const ApiError& error) {
  static const ApiError::Decode none{};
  auto* decode = std::get_if<ApiError::Decode>(&error.kind);
  EXPECT_NE(decode, nullptr) << "not a decode error: " << error.text();
  return decode != nullptr ? *decode : none;
}

// The label a status refusal carries ("" for none).
inline std::string label_of(const ApiError& error) {
  return status_of(error).call.value_or("");
}

}  // namespace tivak::api::testing
