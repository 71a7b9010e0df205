// The demo world's constant records: people, servers and the bootstrap, the switches, the
// general channel's frames, the seats and notifications, the other histories, GIFs, clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "base/json/writer.hpp"
#include "core/demo/channel_messages.hpp"
#include "core/demo/clips.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/demo/gifs.hpp"
#include "core/demo/message_frames.hpp"
#include "core/demo/people.hpp"
#include "core/demo/seat_frames.hpp"
#include "core/demo/servers.hpp"
#include "core/demo/switches.hpp"
#include "env_guard.hpp"

namespace tivak::core::demo {
namespace {

using testing::EnvGuard;
using Value = base::json::Value;

std::vector<std::string> keys_of(const Value& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items())
    keys.push_back(key);
  return keys;
}

TEST(DemoPeople, LookUpFallsBackToAna) {
  const std::string bo(kBo);
  std::string upper = bo;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  for (const std::string& id : {upper, bo.substr(0, 35), bo + "0", std::string()}) {
    EXPECT_EQ(person(id).name, "ana") << id;
  }
  EXPECT_EQ(person(kBo).name, "bo");
}

TEST(DemoPeople, AvatarAddressesFollowTheReference) {
  EXPECT_EQ(*person_avatar(kAna), fmt::format("{}/{}?v=639201477315520417", kMediaBase, kAna));
  EXPECT_EQ(*person_avatar(kBo), fmt::format("{}/default-avatars/fox.png", kMediaBase));
  for (auto id : {kCaio, kFer, kHal})
    EXPECT_FALSE(person_avatar(id).has_value());
}

TEST(DemoPeople, RecordsCarryTheTraits) {
  const MemberRecord ana = seed::member(kAna, kPresenceOnline, kModsRole);
  EXPECT_EQ(ana.status, "de volta às 22h");
  EXPECT_EQ(ana.flags, 1u);
  EXPECT_EQ(ana.role_ids, std::vector<std::string>{std::string(kModsRole)});
  EXPECT_EQ(seed::member(kLucky, kPresenceOnline, std::nullopt).flags, 2u);
  const MemberRecord bo = seed::member(kBo, kPresenceOnline, std::nullopt);
  EXPECT_EQ(bo.activity, std::string(kValorant));
  EXPECT_TRUE(bo.role_ids.empty());

  const auto dms = seed::dm_conversations();
  ASSERT_EQ(dms.size(), 2u);
  EXPECT_EQ(dms[0].kind, DmKind::pair);
  EXPECT_EQ(dms[0].other_nickname, "bo");
  EXPECT_EQ(dms[1].kind, DmKind::group);
  EXPECT_FALSE(dms[1].other_user_id.has_value());
  EXPECT_EQ(dms[1].other_presence, kPresenceOffline);
  EXPECT_EQ(dms[1].members->size(), 3u);

  EXPECT_EQ(seed::pending_requests()[0].created_at, "2026-10-13T16:46:40.000000Z");
  EXPECT_EQ(seed::sent_requests()[0].created_at, "2026-10-13T14:00:00.000000Z");
  EXPECT_EQ(seed::blocked_users()[0].created_at, "2026-10-12T10:13:20.000000Z");
}

TEST(DemoSwitches, CountsReadAsPlainDecimals) {
  const std::vector<std::pair<std::optional<std::string>, std::uint64_t>> cases = {
      {std::nullopt, 0},
      {"", 0},
      {"+3", 3},
      {"3", 3},
      {"3 ", 0},
      {"-1", 0},
      {"0x10", 0},
      {"+", 0},
      {"1e3", 0},
      {"123456789012345678901", 0},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", 0}};
  for (const auto& [text, count] : cases) {
    EXPECT_EQ(parse_count(text), count) << text.value_or("(unset)");
  }
}

TEST(DemoSwitches, CountsAreCapped) {
  EnvGuard env;
  env.set("TIVAK_DEMO_SERVERS", "99999999999");
  EXPECT_EQ(seed::count_switch(kServersSwitch), count_cap(kServersSwitch));
  env.set("TIVAK_DEMO_STRESS", "18446744073709551615");
  EXPECT_EQ(seed::count_switch(kStressSwitch), count_cap(kStressSwitch));
  env.set("TIVAK_DEMO_MEMBERS", "11");
  EXPECT_EQ(seed::count_switch(kMembersSwitch), 11u);
}

TEST(DemoSwitches, TextSwitchesNeedAValue) {
  EnvGuard env;
  env.set("TIVAK_DEMO_LIVE", "");
  EXPECT_FALSE(text_switch(kLiveSwitch));
  env.set("TIVAK_DEMO_LIVE", "\xff");
  EXPECT_FALSE(text_switch(kLiveSwitch));
  env.set("TIVAK_DEMO_LIVE", "1");
  EXPECT_EQ(text_switch(kLiveSwitch), "1");
}

TEST(DemoServers, BootstrapWithoutSwitches) {
  EnvGuard env;
  testing::clear_switches(env);
  const BootstrapData data = seed::bootstrap();
  EXPECT_EQ(data.servers.size(), 3u);
  EXPECT_EQ(data.server_layouts.size(), 3u);
  EXPECT_EQ(data.channel_server_map.size(), 10u);
  EXPECT_EQ(data.unread_counts.size(), 3u);
  EXPECT_EQ(data.available_emojis.size(), 1u);
  EXPECT_EQ(seed::channels().size(), 3u);
  EXPECT_EQ(data.servers[0].invite_code, "sat5c3b");
  EXPECT_EQ(data.servers[1].invite_code, "nig1e2f");
  EXPECT_EQ(*data.self_status, "de volta às 22h");

  const auto lists = seed::channels();
  for (const auto& channel : lists.at(std::string(kSaturdaySquad))) {
    const bool restricted =
        channel.name == "mods" || channel.name == "treino" || channel.name == "conversa";
    EXPECT_EQ(channel.access.has_value(), restricted) << channel.name;
    EXPECT_EQ(channel.roles.size(), restricted ? 1u : 0u) << channel.name;
  }
  EXPECT_EQ(lists.at(std::string(kSaturdaySquad))[4].access, ChannelAccess::locked);
}

TEST(DemoServers, SwitchesGrowTheWorld) {
  EnvGuard env;
  testing::clear_switches(env);
  env.set("TIVAK_DEMO_SERVERS", "11");
  env.set("TIVAK_DEMO_CHANNELS", "11");
  env.set("TIVAK_DEMO_EMOJI", "12");
  const BootstrapData data = seed::bootstrap();
  ASSERT_EQ(data.servers.size(), 14u);
  const ServerRecord& last = data.servers.back();
  EXPECT_EQ(last.name, "Servidor 10");
  EXPECT_EQ(last.id, "0199db00-0000-7000-8000-00000000000a");
  EXPECT_EQ(last.invite_code, "srv10");
  EXPECT_EQ(
      *data.channel_server_map.find_value(std::string("0199db20-0000-7000-8000-00000000000a")),
      last.id);
  EXPECT_FALSE(data.server_layouts.find_value(last.id));
  EXPECT_EQ(data.channel_server_map.size(), 10u + 11u + 22u);

  const LayoutNodes& squad = *data.server_layouts.find_value(std::string(kSaturdaySquad));
  ASSERT_EQ(squad.size(), 4u);
  const auto& second = std::get<LayoutNode::Section>(squad[3].node);
  EXPECT_EQ(second.id, "section-hall-1");
  EXPECT_EQ(second.name, "Sala 1");
  ASSERT_EQ(second.children.size(), 1u);
  EXPECT_EQ(std::get<LayoutNode::Section>(squad[2].node).children.size(), 10u);

  ASSERT_EQ(data.available_emojis.size(), 13u);
  EXPECT_EQ(data.available_emojis[1].name, "smug0");
  EXPECT_EQ(data.available_emojis[1].id, "0199de70-0000-7000-8000-00000000e100");
  EXPECT_EQ(data.available_emojis[10].name, "wave9");
  EXPECT_EQ(data.available_emojis[12].name, "sad11");
}

TEST(DemoMessageFrames, FixedHistory) {
  EnvGuard env;
  testing::clear_switches(env);
  const auto frames = seed::message_events();
  ASSERT_EQ(frames.size(), 74u);
  for (const auto& frame : frames) {
    EXPECT_EQ(keys_of(frame), (std::vector<std::string>{"c", "t", "d"}));
    EXPECT_EQ(frame["c"], 41);
    if (frame["t"] != "message") continue;
    const bool caio = frame["d"]["author"] == std::string(kCaio);
    EXPECT_EQ(frame["d"].contains("avatar"), !caio);
  }
  EXPECT_EQ(frames[0]["d"]["id"], "0199dd00-0000-7000-8000-000000000000");
  EXPECT_EQ(frames[0]["d"]["text"], "alguém online?");

  const auto quoting = std::find_if(frames.begin(), frames.end(), [](const Value& f) {
    return f["t"] == "message" && f["d"]["id"] == std::string(seed::kQuoting);
  });
  ASSERT_NE(quoting, frames.end());
  EXPECT_EQ(keys_of((*quoting)["d"]["reply"]),
            (std::vector<std::string>{"id", "author", "name", "text"}));
  EXPECT_EQ((*quoting)["d"]["text"].get<std::string>().size(), 29u);
  EXPECT_EQ((*quoting)["d"]["files"].size(), 2u);

  const auto by_kind = [&](std::string_view kind) {
    std::vector<Value> found;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(found),
                 [&](const Value& f) { return f["t"] == std::string(kind); });
    return found;
  };
  EXPECT_EQ(by_kind("reaction").size(), 6u);
  EXPECT_EQ(by_kind("message.pin")[0]["d"]["pinned"], 1791913920004271ull);
  EXPECT_EQ(by_kind("message.pin")[3]["d"]["parent"], std::string(seed::kThreadStart));
  const Value edit = by_kind("message.edit")[0]["d"];
  EXPECT_EQ(edit["text"], "Topo! Levo o controle extra");
  ASSERT_EQ(edit["files"].size(), 1u);
  EXPECT_EQ(edit["files"][0]["name"], "setup.png");
  const Value link = by_kind("message.embeds")[0]["d"]["embeds"][0];
  EXPECT_EQ(link["image"].get<std::string>().size(), 161u);
  EXPECT_EQ(link["url"].get<std::string>().size(), 49u);
  const auto slot22 = std::find_if(frames.begin(), frames.end(), [](const Value& f) {
    return f["d"]["id"] == std::string(seed::kLinkMessage) && f["t"] == "message";
  });
  EXPECT_EQ((*slot22)["d"]["text"].get<std::string>().size(), 64u);
}

TEST(DemoMessageFrames, StressSetComesFirst) {
  EnvGuard env;
  testing::clear_switches(env);
  env.set("TIVAK_DEMO_STRESS", "+4");
  const auto frames = seed::message_events();
  ASSERT_EQ(frames.size(), 78u);
  const char* authors[] = {"ana", "bo", "dani", "caio"};
  for (int n = 0; n < 4; ++n) {
    const Value& d = frames[n]["d"];
    EXPECT_EQ(d["id"], fmt::format("0199dd00-0000-7000-8000-000000004e2{}", n));
    EXPECT_EQ(d["name"], authors[n]);
    EXPECT_EQ(d["text"], fmt::format("linha {} para a medição de memória", n));
    EXPECT_EQ(d["at"], 1791830880004271ull + static_cast<std::uint64_t>(n) * 30000000);
    EXPECT_EQ(d.contains("files"), n % 3 == 0);
  }
  EXPECT_EQ(frames[3]["d"]["files"][0]["id"], "7e57e557-0000-4000-8000-000000000003");
  for (const char* bad : {"-1", "abc", " 5", "1e3", "0"}) {
    env.set("TIVAK_DEMO_STRESS", bad);
    EXPECT_EQ(seed::message_events().size(), 74u) << bad;
  }
}

TEST(DemoSeatFrames, SeatsAndInbox) {
  const auto frames = seed::seat_and_notification_events();
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(keys_of(frames[0]["d"]),
            (std::vector<std::string>{"channel", "user", "name", "avatar"}));
  EXPECT_EQ(frames[1]["d"]["sharing"], true);
  EXPECT_EQ(frames[0]["c"], 17);
  EXPECT_EQ(frames[2]["c"], 3);
  EXPECT_EQ(frames[2]["d"]["payload"]["authorAvatarUrl"],
            fmt::format("{}/{}?v=639198830442210985", kMediaBase, kDani));
  EXPECT_EQ(frames[3]["d"]["payload"]["inviterAvatarUrl"],
            fmt::format("{}/default-avatars/fox.png", kMediaBase));
  EXPECT_FALSE(frames[4]["d"]["payload"].contains("authorAvatarUrl"));
  EXPECT_FALSE(frames[4]["d"]["payload"].contains("attachments"));
  EXPECT_EQ(frames[4]["d"]["payload"]["messageId"], "0199dd00-0000-7000-8000-0000000007d2");
}

TEST(DemoChannelMessages, OtherHistories) {
  const auto lists = seed::channel_messages();
  ASSERT_EQ(lists.size(), 5u);
  const auto& clips = lists[0].second;
  EXPECT_EQ(clips.back().id, "0199de8f-9c46-7d4e-bf60-7b8c9d0e1f04");
  EXPECT_EQ(lists[2].second[0].server_id, std::string(kStardew));
  EXPECT_FALSE(lists[3].second[0].server_id.has_value());
  EXPECT_EQ(lists[3].second[1].id, "0199de8f-ad58-7e5f-8071-8c9d0e1f2a05");
  for (const auto& [channel, list] : lists) {
    for (const auto& message : list) {
      EXPECT_NE(message.id, numbered_id(kNumberedPrefix, 1003));
      EXPECT_NE(message.id, numbered_id(kNumberedPrefix, 4001));
      if (message.author_id == kCaio) {
        EXPECT_FALSE(message.author_avatar_url.has_value());
      }
    }
  }
  // Each preview's address stands in its message's text, and its keys keep their order.
  for (const auto& message : clips) {
    if (!message.embeds) continue;
    const Value& preview = (*message.embeds)[0];
    EXPECT_NE(message.content.find(preview["url"].get<std::string>()), std::string::npos);
    EXPECT_EQ(keys_of(preview)[0], "url");
  }
  EXPECT_EQ(keys_of(seed::link_previews()[3]),
            (std::vector<std::string>{"url", "host", "site", "title", "text", "image", "w", "h",
                                      "seconds", "app"}));
}

TEST(DemoGifs, SearchPagesTheCatalogue) {
  const auto titles = [](const std::vector<Value>& page) {
    std::vector<std::string> out;
    for (const auto& gif : page)
      out.push_back(gif["title"]);
    return out;
  };
  const auto first = search_gifs(std::nullopt, 1);
  ASSERT_EQ(first.size(), 24u);
  const auto first_titles = titles(first);
  EXPECT_EQ(std::vector<std::string>(first_titles.begin(), first_titles.begin() + 7),
            (std::vector<std::string>{"gg", "pipoca", "lag", "eco", "defuse", "café", "bora"}));
  EXPECT_EQ(search_gifs(std::nullopt, 2).size(), 16u);
  EXPECT_TRUE(search_gifs(std::nullopt, 3).empty());
  EXPECT_EQ(search_gifs(std::nullopt, 0), first);
  EXPECT_EQ(titles(search_gifs("BOA", 1)), (std::vector<std::string>{"boa", "boa noite"}));
  EXPECT_TRUE(search_gifs("zzz", 1).empty());
  EXPECT_EQ(titles(search_gifs("VITÓRIA", 1)), (std::vector<std::string>{"vitória"}));
  EXPECT_EQ(search_gifs("a", 1).size(), 24u);
  EXPECT_EQ(search_gifs("a", 2).size(), 1u);
}

TEST(DemoGifs, RecordShape) {
  const Value gif = seed::gif(1);
  EXPECT_EQ(keys_of(gif), (std::vector<std::string>{"slug", "title", "file"}));
  EXPECT_EQ(gif["slug"], "demo-1");
  EXPECT_EQ(gif["title"], "clutch");
  EXPECT_EQ(gif["file"]["hd"]["webp"]["url"], fmt::format("{}/gifs/banner-1-hd.webp", kMediaBase));
  EXPECT_EQ(keys_of(gif["file"]["sd"]["webp"]),
            (std::vector<std::string>{"url", "width", "height", "size"}));
  EXPECT_EQ(seed::gif(0)["file"]["hd"]["webp"]["url"],
            fmt::format("{}/gifs/files/0-hd.webp", kMediaBase));
  EXPECT_DEATH(seed::gif(40), "no demo GIF 40");
}

TEST(DemoClips, Records) {
  const ClipDto one = clip_record(1, "clutch 1v3", "Valorant", 28.0);
  EXPECT_EQ(one.id, "0199dd10-0000-7000-8000-000000000001");
  EXPECT_TRUE(one.url.ends_with("/clips/1.mp4"));
  EXPECT_TRUE(one.thumbnail_url->ends_with("/clips/1.jpg"));
  EXPECT_DOUBLE_EQ(*one.size_mb, 44.8);
  EXPECT_EQ(one.created_at, "2026-10-13T17:23:20.000Z");
  EXPECT_EQ(clip_record(2, "the farm at dawn", "Stardew Valley", 45.0).created_at,
            "2026-10-13T16:23:20.000Z");
}

}  // namespace
}  // namespace tivak::core::demo
