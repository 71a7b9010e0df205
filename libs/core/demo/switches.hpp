#pragma once

// The environment switches that enlarge the demo world. Counts are capped so that a typo
// cannot ask for more records than memory holds; the caps still reach the sizes used to
// measure the client under load.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tivak::core::demo {

inline constexpr std::string_view kServersSwitch = "TIVAK_DEMO_SERVERS";
inline constexpr std::string_view kChannelsSwitch = "TIVAK_DEMO_CHANNELS";
inline constexpr std::string_view kMembersSwitch = "TIVAK_DEMO_MEMBERS";
inline constexpr std::string_view kEmojiSwitch = "TIVAK_DEMO_EMOJI";
inline constexpr std::string_view kStressSwitch = "TIVAK_DEMO_STRESS";
inline constexpr std::string_view kMatchSwitch = "TIVAK_DEMO_MATCH";
inline constexpr std::string_view kClipSwitch = "TIVAK_DEMO_CLIP";
inline constexpr std::string_view kLiveSwitch = "TIVAK_DEMO_LIVE";

// The value read as an unsigned decimal count with an optional leading "+"; unset, empty,
// any other character or a number beyond 64 bits gives 0.
std::uint64_t parse_count(std::optional<std::string_view> value);

// The most each count switch may ask for.
std::uint64_t count_cap(std::string_view name);

namespace seed {

// The switch's count, held to its cap (a capped count is logged once per read).
std::uint64_t count_switch(std::string_view name);

}  // namespace seed

// The text of a switch that is set, valid UTF-8 and not empty; none otherwise.
std::optional<std::string> text_switch(std::string_view name);

}  // namespace tivak::core::demo
