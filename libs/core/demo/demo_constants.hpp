#pragma once

// The fixed points of the demo world: its clock, its placeholder hosts, its token and the
// forms of its made-up ids. Everything the demo shows is built from these, so every demo run
// starts from the same world.

#include <cstdint>
#include <string>
#include <string_view>

namespace tivak::core::demo {

// "Now" for every time in the demo data set: 2026-10-13T18:23:20Z.
inline constexpr std::int64_t kClockMs = 1791915800000;

// Hosts under a reserved domain, never reached: the kit's demo media answers the media base
// locally, the others are only shown.
inline constexpr std::string_view kMediaBase = "https://media.tivak.invalid/tivak";
inline constexpr std::string_view kApiBase = "https://api.tivak.invalid";
inline constexpr std::string_view kEmbedHost = "https://embed.tivak.invalid";
inline constexpr std::string_view kWebBase = "https://web.tivak.invalid";

// The demo's access token: a placeholder the demo answers hand out; it signs nothing.
inline constexpr std::string_view kToken = "demo-token";
inline constexpr std::string_view kEmail = "ana@tivak.invalid";

// Id prefixes: four groups naming the kind of record, then a 12-digit hexadecimal number.
inline constexpr std::string_view kMadePrefix = "0199df00-0000-7000-8000-";
inline constexpr std::string_view kNumberedPrefix = "0199dd00-0000-7000-8000-";
inline constexpr std::string_view kServerPrefix = "0199db00-0000-7000-8000-";
inline constexpr std::string_view kServerChatPrefix = "0199db10-0000-7000-8000-";
inline constexpr std::string_view kServerVoicePrefix = "0199db20-0000-7000-8000-";
inline constexpr std::string_view kHallChannelPrefix = "0199dc00-0000-7000-8000-";
inline constexpr std::string_view kEmojiPrefix = "0199de70-0000-7000-8000-";
inline constexpr std::string_view kClipPrefix = "0199dd10-0000-7000-8000-";
inline constexpr std::string_view kStressFilePrefix = "7e57e557-0000-4000-8000-";

// The prefix followed by n in lower-case hexadecimal, zero-padded to at least 12 digits.
std::string numbered_id(std::string_view prefix, std::uint64_t n);

// The fixed servers, channels and role of the demo world, to which other records refer.
inline constexpr std::string_view kSaturdaySquad = "5c3b1a2d-8e4f-4a6b-9c7d-0e1f2a3b4c55";
inline constexpr std::string_view kNightOwls = "1e2f3a4b-5c6d-4e7f-8a9b-0c1d2e3f4a01";
inline constexpr std::string_view kStardew = "1e2f3a4b-5c6d-4e7f-8a9b-0c1d2e3f4a02";
inline constexpr std::string_view kGeneral = "6d4c2b3e-9f5a-4b7c-8d6e-1f2a3b4c5d66";
inline constexpr std::string_view kClips = "71e5d3c4-0a6b-4c8d-9e7f-2a3b4c5d6e70";
inline constexpr std::string_view kModsChannel = "c2ab8f9e-5fb0-4d12-ae34-7f8091a2b3bb";
inline constexpr std::string_view kLounge = "8f6e4d5a-1b7c-4d9e-af80-3b4c5d6e7f77";
inline constexpr std::string_view kTreino = "a08f6e7c-3d9e-4fb0-8c12-5d6e7f809199";
inline constexpr std::string_view kConversa = "b19a7f8d-4eaf-4c01-9d23-6e7f8091a2aa";
inline constexpr std::string_view kNightChat = "1e2f3a4b-5c6d-4e7f-8a9b-0c1d2e3f4a11";
inline constexpr std::string_view kLateCall = "1e2f3a4b-5c6d-4e7f-8a9b-0c1d2e3f4a12";
inline constexpr std::string_view kFarmTalk = "1e2f3a4b-5c6d-4e7f-8a9b-0c1d2e3f4a21";
inline constexpr std::string_view kTheFarm = "1e2f3a4b-5c6d-4e7f-8a9b-0c1d2e3f4a22";
inline constexpr std::string_view kBoDm = "9a7f5e6b-2c8d-4eaf-b091-4c5d6e7f8a88";
inline constexpr std::string_view kSquadDm = "a0b8c7d6-3e9f-4f1a-8c2b-5d6e7f8a9b99";
inline constexpr std::string_view kModsRole = "2d3e4f5a-6b7c-4d8e-9fa0-1b2c3d4e5f60";
inline constexpr std::string_view kSquadEveryone = "2d3e4f5a-6b7c-4d8e-9fa0-1b2c3d4e5f00";

// The time stamp of every demo server, channel and member.
inline constexpr std::string_view kWorldCreatedAt = "2026-09-01T12:00:00.000Z";

}  // namespace tivak::core::demo
