#include <gtest/gtest.h>

#include "core/state/line_message_parts.hpp"
#include "core/state/message_log.hpp"
#include "core/state/state.hpp"
#include "people_fixtures.hpp"

namespace tivak::core {
namespace {

ChatMessage message(std::string id, std::string author = "u") {
  ChatMessage m;
  m.id = std::move(id);
  m.channel_id = "c";
  m.author_id = std::move(author);
  return m;
}

Reaction reaction(std::string emoji, std::string user) {
  return Reaction{std::move(emoji), std::move(user), std::nullopt};
}

ReplySnapshot quote_of(std::string id) {
  ReplySnapshot quote;
  quote.id = std::move(id);
  return quote;
}

line::Embed embed(std::string url, std::string host) {
  line::Embed e;
  e.url = std::move(url);
  e.host = std::move(host);
  return e;
}

line::File file(std::string url) {
  line::File f;
  f.url = std::move(url);
  return f;
}

std::vector<std::string> ids(const MessageList& list) {
  std::vector<std::string> out;
  for (const auto& m : list)
    out.push_back(m->id);
  return out;
}

TEST(MessageLogReactions, OnePerUserAndEmojiOnMessagesAndReplies) {
  MessageLog log;
  auto m = message("m");
  m.thread_replies.emplace_back().id = "r";
  log.put_channel("c", {share(m)});
  const SharedMessage reader = log.channel("c")->front();

  EXPECT_TRUE(log.add_reaction("c", "m", std::nullopt, reaction("+1", "a")));
  EXPECT_TRUE(log.add_reaction("c", "m", std::nullopt, reaction("wave", "a")));
  EXPECT_TRUE(log.add_reaction("c", "m", std::nullopt, reaction("+1", "a")));
  const auto& reactions = log.channel("c")->front()->reactions;
  ASSERT_EQ(reactions.size(), 2u);
  EXPECT_EQ(reactions[0].emoji, "wave");
  EXPECT_EQ(reactions[1].emoji, "+1");
  EXPECT_TRUE(reader->reactions.empty());  // the reader's record never changes

  EXPECT_TRUE(log.remove_reaction("c", "m", std::nullopt, "nope", "a"));
  EXPECT_EQ(log.channel("c")->front()->reactions.size(), 2u);
  EXPECT_TRUE(log.add_reaction("c", "m", "r", reaction("+1", "b")));
  EXPECT_EQ(log.channel("c")->front()->thread_replies[0].reactions.size(), 1u);

  EXPECT_FALSE(log.add_reaction("other", "m", std::nullopt, reaction("+1", "a")));
  EXPECT_FALSE(log.add_reaction("c", "missing", std::nullopt, reaction("+1", "a")));
  EXPECT_FALSE(log.remove_reaction("c", "m", "missing", "+1", "b"));
}

TEST(MessageLogRemove, RemovesEveryCopyAndClearsQuotes) {
  MessageLog log;
  auto answer = message("answer");
  answer.reply_to = quote_of("gone");
  auto other = message("other");
  other.reply_to = quote_of("kept");
  log.put_channel("c",
                  {share(message("gone")), share(answer), share(message("gone")), share(other)});
  const SharedMessage reader = log.channel("c")->at(1);
  EXPECT_TRUE(log.remove_message("c", "gone"));
  EXPECT_EQ(ids(*log.channel("c")), (std::vector<std::string>{"answer", "other"}));
  EXPECT_FALSE(log.channel("c")->at(0)->reply_to);
  EXPECT_TRUE(log.channel("c")->at(1)->reply_to);
  EXPECT_TRUE(reader->reply_to);

  // A message not in the list still clears the quotes of the ones answering it.
  auto late = message("late");
  late.reply_to = quote_of("never-held");
  log.put_channel("d", {share(late)});
  EXPECT_TRUE(log.remove_message("d", "never-held"));
  EXPECT_FALSE(log.channel("d")->front()->reply_to);
  EXPECT_FALSE(log.remove_message("nowhere", "x"));
}

TEST(MessageLogChannels, KeepsThirtyUnlessHeldBack) {
  MessageLog log;
  for (int i = 0; i < 30; ++i)
    log.put_channel("c" + std::to_string(i), {});
  log.has_more["c0"] = true;
  log.put_channel("c30", {});
  EXPECT_EQ(log.cache.size(), 30u);
  EXPECT_FALSE(log.channel("c0"));
  EXPECT_FALSE(log.has_more.contains("c0"));

  for (int i = 1; i <= 30; ++i)
    log.held_back["c" + std::to_string(i)];
  log.put_channel("c31", {});
  EXPECT_EQ(log.cache.size(), 31u);  // every other channel is held back: nothing goes

  log.put_channel("c5", {share(message("m"))});  // a store makes the channel the newest
  EXPECT_EQ(log.cache.at(log.cache.size() - 1).first, "c5");
}

TEST(LineMessageParts, EmbedKeysInOrderAndOnlyWhenPresent) {
  const line::Embed bare = embed("https://a.b/x", "a.b");
  EXPECT_EQ(base::json::dump(embed_to_value(bare)), R"({"url":"https://a.b/x","host":"a.b"})");

  line::Embed full = bare;
  full.app = "app://x";
  full.seconds = 12;
  full.video = line::EmbedVideo{"v.mp4", "video/mp4", 640, std::nullopt};
  full.h = 2;
  full.w = 1;
  full.image = "i.png";
  full.text = "t";
  full.title = "T";
  full.site = "S";
  full.kind = base::json::Open<line::EmbedKind>(line::EmbedKind::image);
  EXPECT_EQ(base::json::dump(embed_to_value(full)),
            R"({"url":"https://a.b/x","host":"a.b","kind":"image","site":"S","title":"T",)"
            R"("text":"t","image":"i.png","w":1,"h":2,"video":{"url":"v.mp4","type":"video/mp4",)"
            R"("w":640},"seconds":12,"app":"app://x"})");
  full.kind = base::json::Open<line::EmbedKind>::from_text("gallery");
  EXPECT_EQ(embed_to_value(full)["kind"], "gallery");
}

TEST(LineMessageParts, FilesBecomeAttachments) {
  line::File first = file("u");
  first.id = *base::Uuid::parse("0123456789abcdef0123456789ABCDEF");
  first.name = "n.png";
  first.mb = 1.5;
  first.expires = 0;
  const auto attachments = attachments_from_files({first, file("v")});
  ASSERT_EQ(attachments.size(), 2u);
  EXPECT_EQ(attachments[0].id, "01234567-89ab-cdef-0123-456789abcdef");
  EXPECT_EQ(attachments[0].file_name, "n.png");
  EXPECT_EQ(attachments[0].size_mb, 1.5);
  EXPECT_EQ(attachments[0].expires_at, "1970-01-01T00:00:00.000000Z");
  EXPECT_FALSE(attachments[1].expires_at);
}

TEST(StateSpreadPerson, CopiesProfileIntoMembersAndAuthors) {
  State state;
  state.nav.active_server_id = "s1";
  MemberRecord m;
  m.user_id = "u";
  m.nickname = "Old";
  state.members.open = {share(m)};
  state.members.cache["s1"] = {share(m)};
  state.members.cache["s2"] = {share(m)};
  state.members.cache["s3"] = {};
  auto stale = message("1");
  stale.author_nickname = "Old";
  auto fresh = message("2");
  fresh.author_nickname = "New";
  state.messages.put_channel("c1", {share(stale), share(message("3", "other"))});
  state.messages.put_channel("c2", {share(fresh)});
  state.messages.put_channel("c3", {share(message("4", "other"))});
  const SharedMessage unchanged = state.messages.channel("c2")->front();

  const auto person = testing::person("u", kPresenceOnline, "New");
  state.spread_person("u", person);
  EXPECT_EQ(state.members.open[0]->nickname, "New");
  EXPECT_EQ(state.members.cache["s2"][0]->nickname, "New");
  EXPECT_EQ(state.messages.channel("c1")->front()->author_nickname, "New");
  EXPECT_EQ(state.messages.channel("c2")->front(), unchanged);  // equal texts: not copied

  ASSERT_EQ(state.changes.size(), 4u);
  std::vector<std::string> servers = {state.changes[0].id(), state.changes[1].id()};
  std::sort(servers.begin(), servers.end());
  EXPECT_EQ(servers, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(state.changes[0].kind(), ChangeKind::members);
  EXPECT_EQ(state.changes[2], Change::about(ChangeKind::messages, "c1"));
  EXPECT_EQ(state.changes[3], Change::about(ChangeKind::messages, "c2"));
}

}  // namespace
}  // namespace tivak::core
