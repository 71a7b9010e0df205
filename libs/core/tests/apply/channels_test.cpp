#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

std::string channel_event(std::string_view id, bool is_new, std::string_view rest = "") {
  // A name in `rest` stands in for the default one (the reader refuses a field twice).
  const bool named = rest.find(R"("name":)") != std::string_view::npos;
  return fmt::format(R"({{"id":"{}","server":"{}",{}"new":{}{}}})", id, kServer,
                     named ? "" : R"("name":"general",)", is_new, rest);
}

class ChannelEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.state().nav.active_server_id = std::string(kServer);
    ChannelRecord held;
    held.id = std::string(kChannel);
    held.server_id = std::string(kServer);
    held.name = "old";
    held.created_at = "then";
    bench.state().channels.open = {held};
    bench.state().channels.by_server[std::string(kServer)] = {held};
  }
  const ChannelRecord& open(std::size_t i) { return bench.state().channels.open.at(i); }
  EventBench bench;
};

TEST_F(ChannelEvents, UpdateKeepsCreationAndTakesTheRest) {
  bench.apply(
      "channel",
      channel_event(kChannel, false,
                    fmt::format(R"(,"type":"voice","access":"locked","roles":["{}"],"call":true)",
                                uuid(70))));
  EXPECT_EQ(open(0).name, "general");
  EXPECT_EQ(open(0).created_at, "then");
  EXPECT_EQ(open(0).type, 1);
  EXPECT_EQ(open(0).access, ChannelAccess::locked);
  EXPECT_EQ(open(0).roles, std::vector<std::string>{uuid(70)});
  EXPECT_EQ(bench.state().channels.by_server.at(std::string(kServer))[0].name, "general");
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"channels:" + std::string(kServer)});
}

TEST_F(ChannelEvents, UnknownKindsAndLateUpdatesAreIgnored) {
  bench.apply("channel", channel_event(uuid(5), true, R"(,"type":"stage")"));
  bench.state().channels.gone_at.insert_or_assign(std::string(kChannel), 1);
  bench.apply("channel", channel_event(kChannel, false, R"(,"name":"late")"));
  EXPECT_TRUE(bench.changes().empty());
  EXPECT_EQ(open(0).name, "old");
  EXPECT_EQ(bench.state().channels.open.size(), 1u);
}

TEST_F(ChannelEvents, NewChannelComesBackAndJoinsTheLayoutOnce) {
  bench.state().channels.gone_at.insert_or_assign(uuid(5), 1);
  LayoutNode section{LayoutNode::Section{uuid(80), "Talk", {LayoutChild{"channel", uuid(6)}}}};
  bench.state().channels.layouts[std::string(kServer)] = {section};
  bench.apply("channel", channel_event(uuid(5), true, R"(,"type":null)"));
  bench.apply("channel", channel_event(uuid(6), true));
  bench.apply("channel", channel_event(uuid(5), true, R"(,"name":"again")"));
  auto& channels = bench.state().channels;
  EXPECT_FALSE(channels.gone_at.contains(uuid(5)));
  EXPECT_EQ(channels.learned_at.at(uuid(5)), bench.now());
  EXPECT_EQ(channels.server_map.at(uuid(5)), kServer);
  ASSERT_EQ(channels.open.size(), 3u);
  EXPECT_EQ(channels.open[1].name, "general") << "a known id is neither replaced nor doubled";
  EXPECT_EQ(channels.open[1].type, 0);
  EXPECT_EQ(channels.by_server.at(std::string(kServer)).size(), 3u);
  const auto& layout = channels.layouts.at(std::string(kServer));
  ASSERT_EQ(layout.size(), 2u) << "a section child is not added again";
  EXPECT_EQ(std::get<LayoutNode::Channel>(layout[1].node).id, uuid(5));
}

TEST_F(ChannelEvents, NewCallChannelOpensWhenItIsTheUsersCall) {
  bench.state().voice.active_voice_channel_id = uuid(7);
  bench.apply("channel", channel_event(uuid(8), true, R"(,"type":"voice","call":true)"));
  EXPECT_EQ(bench.state().nav.active_channel_id, std::nullopt);
  bench.apply("channel", channel_event(uuid(7), true, R"(,"type":"voice","call":true)"));
  EXPECT_EQ(bench.state().nav.active_channel_id, uuid(7));
  const auto names = bench.change_names();
  EXPECT_EQ(names.back(), "nav");
}

TEST_F(ChannelEvents, GoneOpenChannelEmptiesThePlaceAndDropsItsParkedRing) {
  bench.state().nav.active_channel_id = std::string(kChannel);
  bench.view().held[std::string(kChannel)] = line::HeldInvitation{};
  bench.view().held[std::string(kOtherChannel)] = line::HeldInvitation{};
  bench.apply("channel.gone", fmt::format(R"({{"id":"{}","server":"{}"}})", kChannel, kServer));
  EXPECT_TRUE(bench.state().channels.open.empty());
  EXPECT_TRUE(bench.state().channels.gone_at.contains(kChannel));
  EXPECT_FALSE(bench.state().nav.active_channel_id);
  EXPECT_EQ(bench.view().held.size(), 1u);

  // A later change of the gone channel does not bring it back.
  bench.changes();
  bench.apply("channel", channel_event(kChannel, false));
  EXPECT_TRUE(bench.changes().empty());
}

TEST_F(ChannelEvents, LayoutReplacesTheTreeAndPrunesCollapsedSections) {
  bench.state().settings.collapsed_sections = {uuid(80), uuid(81)};
  bench.apply("layout", fmt::format(R"({{"server":"{}","nodes":[
      {{"type":"section","id":"{}","children":[{{"type":"voice","id":"{}"}}]}},
      {{"type":"channel","id":"{}"}}]}})",
                                    kServer, uuid(80), uuid(5), uuid(6)));
  const auto& layout = bench.state().channels.layouts.at(std::string(kServer));
  ASSERT_EQ(layout.size(), 2u);
  const auto& section = std::get<LayoutNode::Section>(layout[0].node);
  EXPECT_EQ(section.name, "") << "a section without a name gets the empty text";
  EXPECT_EQ(section.children, (std::vector<LayoutChild>{{"channel", uuid(5)}}));
  EXPECT_EQ(bench.state().settings.collapsed_sections, std::set<std::string>{uuid(80)});
  const auto names = bench.change_names();
  EXPECT_NE(std::find(names.begin(), names.end(), "channels:" + std::string(kServer)), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "settings"), names.end());
}

}  // namespace
}  // namespace tivak::core
