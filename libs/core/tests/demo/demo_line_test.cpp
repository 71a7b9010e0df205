// The simulated line: answers, echoes of sends and reactions, member look-ups.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/actor/actor.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/demo/demo_line.hpp"
#include "core/demo/message_frames.hpp"
#include "core/demo/people.hpp"
#include "demo_fixture.hpp"

namespace tivak::core::demo {
namespace {

using Value = base::json::Value;

class DemoLineTest : public ::testing::Test {
 protected:
  DemoLineTest() {
    auto channel = runtime::make_channel<ActorRequest>();
    actor = std::make_unique<Actor>(
        std::weak_ptr<ClientShared>(), std::make_shared<StateCell>(), std::move(channel.second),
        std::make_shared<ChangeSubscribers>(), std::make_shared<const ActorClocks>());
  }

  std::optional<Value> ask(std::string_view name, const Value& args) {
    auto outcome = handle_line_request(*actor, world.state, *world.demo, name, args);
    auto* answer = std::get_if<line::ServerAnswer>(&outcome);
    EXPECT_NE(answer, nullptr);
    EXPECT_FALSE(answer->session_id || !answer->follows.empty() || !answer->unfollows.empty());
    return answer ? answer->value : std::nullopt;
  }

  const ChatMessage* in_general(std::string_view id) {
    const MessageList* list = world.state.messages.channel(kGeneral);
    if (!list) return nullptr;
    for (const auto& message : *list) {
      if (message->id == id) return message.get();
    }
    return nullptr;
  }

  testing::DemoWorld world;
  std::unique_ptr<Actor> actor;
};

TEST_F(DemoLineTest, SendComesBackAsTheMessageEvent) {
  const auto answer = ask("send", Value{{"channel", std::string(kGeneral)}, {"text", "hi"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "0199df00-0000-7000-8000-000000000001");
  const ChatMessage* sent = in_general(answer->get<std::string>());
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->author_id, std::string(kAna));
  EXPECT_EQ(sent->content, "hi");
  EXPECT_LE(std::llabs(sent->created_at / 1000 - wall_ms()), 1000);
  world.seed([&](DemoSeed& seed) {
    EXPECT_EQ(seed.messages.at(std::string(kGeneral)).back().id, answer->get<std::string>());
  });
}

TEST_F(DemoLineTest, SendWithFilesAndAMissingQuote) {
  const Value args{{"channel", std::string(kGeneral)},
                   {"text", "files"},
                   {"replyTo", "no-such-message"},
                   {"files", Value::array({Value{{"name", "a.png"}, {"url", "https://m.example/a.png"}},
                                           Value{{"name", "b.png"}, {"url", "https://m.example/b.png"}}})}};
  const auto answer = ask("send", args);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "0199df00-0000-7000-8000-000000000001");
  const ChatMessage* sent = in_general(answer->get<std::string>());
  ASSERT_NE(sent, nullptr);
  EXPECT_FALSE(sent->reply_to.has_value());
  ASSERT_EQ(sent->attachments.size(), 2u);
  EXPECT_EQ(sent->attachments[0].id, "0199df00-0000-7000-8000-000000000002");
  EXPECT_EQ(sent->attachments[1].id, "0199df00-0000-7000-8000-000000000003");
}

TEST_F(DemoLineTest, SendWithoutChannelOrUserAnswersNothing) {
  EXPECT_FALSE(ask("send", Value{{"text", "hi"}}));
  world.state.auth.user_id.reset();
  EXPECT_FALSE(ask("send", Value{{"channel", std::string(kGeneral)}, {"text", "hi"}}));
  // The id was used up all the same.
  EXPECT_EQ(world.demo->make_id(), "0199df00-0000-7000-8000-000000000002");
}

TEST_F(DemoLineTest, ReactionsToggle) {
  const std::string target(seed::kQuoting);
  const auto has_mine = [&] {
    const ChatMessage* message = in_general(target);
    if (!message) return false;
    return std::any_of(message->reactions.begin(), message->reactions.end(),
                       [](const Reaction& r) { return r.emoji == ":tada:" && r.user_id == kAna; });
  };
  EXPECT_FALSE(ask("react", Value{{"message", target}, {"emoji", ":tada:"}, {"on", true}}));
  EXPECT_TRUE(has_mine());
  EXPECT_FALSE(ask("react", Value{{"message", target}, {"emoji", ":tada:"}}));
  EXPECT_FALSE(has_mine());
  EXPECT_FALSE(ask("react", Value{{"message", "nowhere"}, {"emoji", ":tada:"}, {"on", true}}));
}

TEST_F(DemoLineTest, ActCommandFollowAndUnknown) {
  const auto act = ask("act", Value{{"values", Value::object()}});
  ASSERT_TRUE(act);
  EXPECT_EQ((*act)["id"], "0199df00-0000-7000-8000-000000000001");
  EXPECT_GE((*act)["expires"].get<std::uint64_t>(),
            static_cast<std::uint64_t>(wall_ms()) * 1000 + 14'000'000);
  EXPECT_FALSE(ask("act", Value::array()));
  EXPECT_TRUE(ask("command", Value()));
  EXPECT_EQ(*ask("follow", Value::object()), Value::object());
  EXPECT_FALSE(ask("no.such.request", Value::object()));
}

TEST_F(DemoLineTest, MemberLookUps) {
  const std::string squad(kSaturdaySquad);
  const auto found = ask("members.find", Value{{"server", squad}, {"q", "D"}});
  ASSERT_TRUE(found && found->size() == 1);
  EXPECT_EQ((*found)[0]["name"], "dani");
  EXPECT_EQ((*found)[0]["joined"], 0);
  std::vector<std::string> keys;
  for (const auto& [key, value] : (*found)[0].items())
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"server", "user", "name", "avatar", "avatarColor",
                                            "presence", "joined", "roleIds"}));
  EXPECT_TRUE(ask("members.find", Value{{"server", squad}, {"q", ""}, {"limit", 0}})->empty());
  EXPECT_EQ(ask("members.find", Value{{"server", squad}, {"q", ""}})->size(), 5u);
  EXPECT_EQ(*ask("members.find", Value{{"q", "a"}}), Value::array());

  const auto shown = ask(
      "members.show",
      Value{{"server", squad}, {"users", Value::array({std::string(kCaio), std::string(kBo), 3})}});
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->contains(std::string(kCaio)));
  EXPECT_EQ((*shown)[std::string(kBo)]["presence"], "online");
  EXPECT_EQ((*shown)[std::string(kBo)]["activity"], std::string(kValorant));
  EXPECT_EQ(*ask("members.show", Value::object()), Value::object());
}

}  // namespace
}  // namespace tivak::core::demo
