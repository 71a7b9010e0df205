#pragma once

// Uploads against the test service with its fake storage beside the API.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "endpoint_test.hpp"
#include "harness/fake_storage.hpp"

namespace tivak::api::testing {

class StorageTest : public EndpointTest {
 protected:
  void SetUp() override {
    storage = std::make_shared<harness::FakeStorage>();
    harness::ServiceOptions options;
    options.on_answer = storage->observer();
    auto started = harness::Service::start(options);
    ASSERT_TRUE(started) << started.error();
    service = std::move(*started);
    storage->serve(*service);
    clock = std::make_shared<TestClock>();
    store = std::make_shared<MemorySessionStore>();
    api = client_with_session(std::string(kToken), "ref-1");
    folder = std::filesystem::temp_directory_path() /
             ("tivak-storage-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path write_file(const std::string& name, const std::string& bytes) {
    auto path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A rising series of fractions, ending on 1.0 when the upload went through.
  static void expect_rising(const std::vector<double>& seen, bool finished) {
    for (std::size_t i = 1; i < seen.size(); ++i)
      EXPECT_GT(seen[i], seen[i - 1]);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
      EXPECT_LE(seen[i], 0.99);
    if (finished) {
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.back(), 1.0);
    } else if (!seen.empty()) {
      EXPECT_LE(seen.back(), 0.99);
    }
  }

  // Bytes of a given length that differ from block to block.
  static std::string pattern(std::size_t size) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
      out[i] = static_cast<char>((i * 7 + i / 4096) & 0xff);
    return out;
  }

  std::shared_ptr<harness::FakeStorage> storage;
  std::filesystem::path folder;
};

}  // namespace tivak::api::testing
