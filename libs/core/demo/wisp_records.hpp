#pragma once

// The installed wisps the demo keeps and answers, in the service's record form.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::demo {

using Texts = std::vector<std::string>;

struct WispAsks {
  Texts hears;
  Texts does;
  Texts required_hears;
  Texts required_does;
  std::uint32_t permissions = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using A = WispAsks;
    return record<A>("WispAsks", defaulted("hears", &A::hears), defaulted("does", &A::does),
                     defaulted("requiredHears", &A::required_hears),
                     defaulted("requiredDoes", &A::required_does),
                     defaulted("permissions", &A::permissions));
  }
  friend bool operator==(const WispAsks&, const WispAsks&) = default;
};

struct AsksMore {
  Texts hears;
  Texts does;
  std::uint32_t permissions = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using A = AsksMore;
    return record<A>("AsksMore", defaulted("hears", &A::hears), defaulted("does", &A::does),
                     defaulted("permissions", &A::permissions));
  }
  friend bool operator==(const AsksMore&, const AsksMore&) = default;
};

struct InstalledWisp {
  std::string id;
  std::string name;
  std::optional<std::string> description;
  std::optional<std::string> avatar_url;
  Texts hears;
  Texts does;
  std::uint32_t permissions = 0;
  WispAsks asks;
  std::optional<AsksMore> asks_more;
  bool everywhere = false;
  Texts channels;
  std::string installed_at;

  static constexpr auto json_record() {
    using namespace base::json;
    using W = InstalledWisp;
    return record<W>("InstalledWisp", required("id", &W::id), defaulted("name", &W::name),
                     optional_defaulted("description", &W::description),
                     optional_defaulted("avatarUrl", &W::avatar_url), defaulted("hears", &W::hears),
                     defaulted("does", &W::does), defaulted("permissions", &W::permissions),
                     defaulted("asks", &W::asks), optional_defaulted("asksMore", &W::asks_more),
                     defaulted("everywhere", &W::everywhere), defaulted("channels", &W::channels),
                     defaulted("installedAt", &W::installed_at));
  }
  friend bool operator==(const InstalledWisp&, const InstalledWisp&) = default;
};

// The change a server owner asks for: optional new grants, and two flags sent only when true.
struct WispChange {
  std::optional<Texts> hears;
  std::optional<Texts> does;
  std::optional<std::uint32_t> permissions;
  std::optional<Texts> channels;
  bool everywhere = false;
  bool seen = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = WispChange;
    return record<C>("WispChange", optional_defaulted("hears", &C::hears),
                     optional_defaulted("does", &C::does),
                     optional_defaulted("permissions", &C::permissions),
                     optional_defaulted("channels", &C::channels),
                     defaulted("everywhere", &C::everywhere), defaulted("seen", &C::seen));
  }
  friend bool operator==(const WispChange&, const WispChange&) = default;
};

}  // namespace tivak::core::demo
