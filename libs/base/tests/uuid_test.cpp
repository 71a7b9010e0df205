#include <gtest/gtest.h>

#include "base/uuid.hpp"

namespace tivak::base {
namespace {

TEST(Uuid, FourTextFormsReadToOneValue) {
  const auto canonical = Uuid::parse("0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b");
  ASSERT_TRUE(canonical);
  for (const char* form : {"0B6F8A5E-3C1D-4E2F-9A7B-1C2D3E4F5A6B", "0b6f8a5e3c1d4e2f9a7b1c2d3e4f5a6b",
                           "{0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b}",
                           "URN:UUID:0B6F8A5E-3C1D-4E2F-9A7B-1C2D3E4F5A6B",
                           "urn:uuid:0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b"}) {
    const auto id = Uuid::parse(form);
    ASSERT_TRUE(id) << form << ": " << id.error();
    EXPECT_EQ(*id, *canonical) << form;
  }
  EXPECT_EQ(canonical->to_string(), "0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b");
}

TEST(Uuid, RefusesOtherTexts) {
  for (const char* bad : {"0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6",   // 35 characters
                          " b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b",  // a space first
                          "0b6f8a5e3-c1d-4e2f-9a7b-1c2d3e4f5a6b",  // hyphen out of place
                          "0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6g", "(0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b)",
                          "urn:uuix:0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b", ""}) {
    EXPECT_FALSE(Uuid::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace tivak::base
