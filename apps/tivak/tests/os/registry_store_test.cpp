#include "tivak/os/linux/registry_store.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tivak::app {
namespace {

namespace fs = std::filesystem;

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("tivak-registry-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    folder_ = root_ / "data";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string file_text() {
    std::ifstream file(folder_ / "registry.json");
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  fs::path root_;
  fs::path folder_;
};

TEST(RegistryTextStepBuilders, CopyOrTakeOver) {
  const std::string path = R"(Software\Tivak)";
  EXPECT_EQ(registry_text_step(path, "Name", "Tivak"), (RegistryTextStep{path, "Name", "Tivak"}));
  std::string composed = std::string(200, 'x') + R"(\uninstall.exe" --quiet)";
  const char* buffer = composed.data();
  RegistryTextStep step = registry_text_step_taking(path, "UninstallString", std::move(composed));
  EXPECT_EQ(step.data.data(), buffer);  // taken over, not copied
  EXPECT_EQ(step.key_path, path);
}

TEST_F(RegistryStoreTest, StepsRoundTripThroughTheStore) {
  auto empty = read_registry_store(folder_);
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty->empty());

  const std::string uninstall = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Tivak)";
  ASSERT_TRUE(apply_registry_step(registry_text_step(uninstall, "DisplayName", "Tivak"), folder_));
  ASSERT_TRUE(apply_registry_step(registry_text_step(R"(Software\Classes\tivak)", "", "URL:tivak"),
                                  folder_));
  ASSERT_TRUE(apply_registry_step(
      registry_text_step(uninstall, "InstallLocation", "/home/a \"b\"\\c"), folder_));
  // The same value again replaces it in place.
  ASSERT_TRUE(
      apply_registry_step(registry_text_step(uninstall, "DisplayName", "Tivak 2"), folder_));

  auto store = read_registry_store(folder_);
  ASSERT_TRUE(store) << store.error();
  ASSERT_EQ(store->size(), 2u);
  EXPECT_EQ((*store)[0].first, uninstall);
  const auto& values = (*store)[0].second;
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"DisplayName", "Tivak 2"}));
  EXPECT_EQ(values[1],
            (std::pair<std::string, std::string>{"InstallLocation", "/home/a \"b\"\\c"}));
  EXPECT_EQ(*store->find_value(R"(Software\Classes\tivak)")->find_value(""), "URL:tivak");
  EXPECT_FALSE(fs::exists(folder_ / "registry.json.tmp"));
}

TEST_F(RegistryStoreTest, AStoreThatDoesNotReadIsLeftAlone) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "registry.json") << R"({"Software\\Tivak":{"Name":1}})";
  const std::string before = file_text();
  auto applied = apply_registry_step(registry_text_step(R"(Software\Tivak)", "Name", "x"), folder_);
  ASSERT_FALSE(applied);
  EXPECT_NE(applied.error().find("does not read: invalid type: integer `1`, expected a string"),
            std::string::npos)
      << applied.error();
  EXPECT_EQ(file_text(), before);
}

}  // namespace
}  // namespace tivak::app
