#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/log/filter.hpp"

namespace tivak::base::log {
namespace {

struct Case {
  std::optional<std::string> filter;
  Level level;
  std::string target;
  bool shown;
};

TEST(LogFilter, LevelsPerTarget) {
  const Case cases[] = {
      // The default: warnings everywhere, join timings and install steps at info.
      {std::nullopt, Level::warn, "tivak_core::settings", true},
      {std::nullopt, Level::info, "tivak_core::settings", false},
      {std::nullopt, Level::info, "tivak_voice::join", true},
      {std::nullopt, Level::info, "tivak_voice::join::timing", true},  // a plain prefix
      {std::nullopt, Level::info, "tivak_voice::joint", true},
      {std::nullopt, Level::debug, "tivak_voice::join", false},
      {std::nullopt, Level::info, "tivak::setup", true},
      {std::nullopt, Level::info, "tivak::os::windows::setup", false},
      {std::nullopt, Level::warn, "tivak::os::windows::setup::exec", true},
      // The longest matching target decides, even when it is stricter.
      {"debug,tivak_core=error", Level::warn, "tivak_core::boot", false},
      {"debug,tivak_core=error", Level::debug, "tivak_voice", true},
      {"tivak_core=error,tivak_core::boot=trace", Level::trace, "tivak_core::boot", true},
      {"tivak_core=error,tivak_core::boot=trace", Level::warn, "tivak_core::line", false},
      // No directive covers the event: not shown.
      {"tivak_core=info", Level::error, "tivak_voice", false},
      // A target alone shows everything of it.
      {"tivak_core", Level::trace, "tivak_core::x", true},
      {"off", Level::error, "tivak_core", false},
      {"WARN", Level::warn, "x", true},
      {" info , , tivak_voice = debug ", Level::debug, "tivak_voice::mic", true},
      // No directives at all: nothing.
      {"", Level::error, "tivak_core", false},
      {",", Level::error, "tivak_core", false},
      // One bad item turns the whole text into "warn".
      {"debug,tivak_core=loud", Level::warn, "tivak_voice", true},
      {"debug,tivak_core=loud", Level::info, "tivak_voice", false},
      {"debug,tivak_core=loud", Level::debug, "tivak_core", false},
      {"info,a=b=c", Level::info, "x", false},
      {"info,=debug", Level::info, "x", false},
      {"tivak[join]=debug", Level::warn, "x", true},
      {"tivak[join]=debug", Level::info, "x", false},
  };
  for (const auto& c : cases) {
    const Filter filter =
        c.filter ? Filter::from_setting(std::string_view(*c.filter)) : Filter::from_setting({});
    EXPECT_EQ(filter.enabled(c.level, c.target), c.shown)
        << "filter " << c.filter.value_or("<default>") << " target " << c.target << " level "
        << static_cast<int>(c.level);
  }
}

TEST(LogFilter, ParseNamesTheBadItem) {
  EXPECT_TRUE(Filter::parse(kDefaultFilter).has_value());
  EXPECT_EQ(kDefaultFilter.size(), 45u);
  const auto bad = Filter::parse("warn,tivak_core=loud");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error(), "`loud` is no level");
}

TEST(LogFilter, MostVerbose) {
  EXPECT_EQ(Filter::from_setting({}).most_verbose(), LevelFilter::info);
  EXPECT_EQ(Filter::from_setting(std::string_view("")).most_verbose(), LevelFilter::off);
  EXPECT_EQ(Filter::from_setting(std::string_view("a=trace,warn")).most_verbose(),
            LevelFilter::trace);
}

}  // namespace
}  // namespace tivak::base::log
