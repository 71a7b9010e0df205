#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log/logger.hpp"

namespace tivak::base::log {
namespace {

class Recorder final : public Layer {
 public:
  explicit Recorder(std::vector<std::string>& seen) : seen_(seen) {}
  bool wants(Level level, std::string_view) const override {
    return passes(level, LevelFilter::info);
  }
  void on_event(const Event& event) override {
    std::string line(event.target);
    line += ": ";
    line += event.message;
    for (const auto& field : event.fields)
      line += " " + std::string(field.name);
    seen_.push_back(line);
  }

 private:
  std::vector<std::string>& seen_;
};

// The one test in this program that installs the process-wide logger.
TEST(ProcessLogger, InstalledOnceThenUsedEverywhere) {
  EXPECT_FALSE(enabled(Level::error, "x"));
  emit(Level::error, "x", "dropped before any installation");

  std::vector<std::string> seen;
  auto logger = std::make_unique<Logger>();
  logger->add_layer(std::make_unique<Recorder>(seen));
  ASSERT_TRUE(install(std::move(logger)));
  EXPECT_FALSE(install(std::make_unique<Logger>()));

  warn("tivak_core::settings", "{} does not read ({}); the defaults stand", "a.json", "why");
  debug("tivak_core::settings", "not wanted {}", 1);
  emit(Level::info, "tivak_voice::join", "took", {{"ms", 12}, {"node", "n"}});
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "tivak_core::settings: a.json does not read (why); the defaults stand",
                      "tivak_voice::join: took ms node"}));
}

}  // namespace
}  // namespace tivak::base::log
