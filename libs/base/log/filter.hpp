#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/log/level.hpp"

namespace tivak::base::log {

// What is logged when no filter text is given: warnings everywhere, plus the join timings and
// the install steps.
inline constexpr std::string_view kDefaultFilter = "warn,tivak_voice::join=info,tivak::setup=info";

// Per-target levels from a filter text: a comma list of directives, each a level alone
// ("warn", for every target), a target alone (everything of that target), or "target=level".
// A directive's target covers every target that begins with it; of the directives that cover an
// event, the one with the longest target decides. An event no directive covers is not logged.
class Filter {
 public:
  // The filter text's directives, or what is wrong with the first item that is no directive.
  static std::expected<Filter, std::string> parse(std::string_view text);

  // The filter for a given filter text: the default without one; "warn" when the text does not
  // parse, so a typo never silences warnings.
  static Filter from_setting(std::optional<std::string_view> text);

  bool enabled(Level level, std::string_view target) const;
  // The most verbose level any directive lets through.
  LevelFilter most_verbose() const;

 private:
  struct Directive {
    std::string target;  // empty: every target
    LevelFilter level;
  };
  std::vector<Directive> directives_;
};

}  // namespace tivak::base::log
