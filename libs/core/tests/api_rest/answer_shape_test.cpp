#include <gtest/gtest.h>

#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {
namespace {

TEST(AnswerShape, FailureIsADecodeErrorNamingTheLabel) {
  const auto error = does_not_read(kAnswerShape, base::json::Error{"missing field `id`"});
  EXPECT_EQ(error, (api::ApiError{api::ApiError::Decode{"an answer's shape: missing field `id`"}}));
  EXPECT_EQ(error.text(), "decode: an answer's shape: missing field `id`");
  EXPECT_EQ(kAnswerShape.size(), 17u);
}

}  // namespace
}  // namespace tivak::core
