#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/message_tail.hpp"

namespace tivak::core {
namespace {

ChatMessage msg(std::string id, std::int64_t at_ms, std::string author = "a",
                std::string content = "") {
  ChatMessage m;
  m.id = std::move(id);
  m.created_at = at_ms * 1000;
  m.author_id = std::move(author);
  m.content = std::move(content);
  m.channel_id = "c";
  return m;
}
ChatMessage flagged(ChatMessage m, bool aside, bool pending, bool failed = false) {
  m.aside = aside;
  m.pending = pending;
  m.failed = failed;
  return m;
}

std::vector<std::string> ids(const MessageLog& log, const std::string& channel = "c") {
  std::vector<std::string> out;
  for (const auto& m : *log.channel(channel))
    out.push_back(m->id);
  return out;
}

void hold(MessageLog& log, std::vector<ChatMessage> list, const std::string& channel = "c") {
  MessageList shared;
  for (auto& m : list)
    shared.push_back(share(std::move(m)));
  log.put_channel(channel, std::move(shared));
}

TEST(MergePage, EqualPageKeepsEveryRecordAndStampsTheFetch) {
  MessageLog log;
  hold(log, {msg("1", 10), msg("2", 20)});
  log.has_newer["c"] = true;
  const SharedMessage first = log.channel("c")->front();
  merge_page(log, "c", {msg("1", 10), msg("2", 20)}, 777);
  EXPECT_EQ(ids(log), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(log.channel("c")->front().get(), first.get());
  EXPECT_FALSE(log.has_newer.at("c"));
  EXPECT_EQ(log.validated_at.at("c"), 777);
  EXPECT_TRUE(in_both(log, "c"));
}

TEST(MergePage, ConfirmedCopiesReplaceLocalSendsWithinTheWindow) {
  struct Case {
    const char* name;
    std::int64_t confirmed_at_ms;
    bool failed;
    bool stays;
  };
  const Case cases[] = {
      {"exactly 300 s before", 1'000'000 - 300'000, false, false},
      {"301 s before", 1'000'000 - 301'000, false, true},
      {"any time after", 5'000'000, false, false},
      {"a failed send matches too", 1'000'000, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog log;
    hold(log,
         {msg("1", 10), flagged(msg("local", 1'000'000, "me", "hi"), false, !c.failed, c.failed)});
    merge_page(log, "c", {msg("1", 10), msg("9", c.confirmed_at_ms, "me", "hi")}, 1);
    const auto held = ids(log);
    const bool stays = std::find(held.begin(), held.end(), "local") != held.end();
    EXPECT_EQ(stays, c.stays);
  }
}

TEST(MergePage, EachConfirmedCopyClaimsOneSend) {
  MessageLog log;
  hold(log, {flagged(msg("p1", 100, "me", "hi"), false, true),
             flagged(msg("p2", 101, "me", "hi"), false, true)});
  merge_page(log, "c", {msg("9", 100, "me", "hi")}, 1);
  EXPECT_EQ(ids(log), (std::vector<std::string>{"9", "p2"}));
}

TEST(MergePage, OlderPartAndTheOlderMark) {
  // No overlap: the held history goes; the mark follows the page length.
  for (std::size_t length : {49u, 50u}) {
    MessageLog log;
    hold(log, {msg("old", 1)});
    std::vector<ChatMessage> page;
    for (std::size_t i = 0; i < length; ++i)
      page.push_back(msg("n" + std::to_string(100 + i), 100 + i));
    merge_page(log, "c", std::move(page), 1);
    EXPECT_EQ(log.channel("c")->size(), length);
    EXPECT_EQ(log.has_more.at("c"), length == 50);
  }
  // Overlap: older held messages stay and keep the channel's mark (true when it had none).
  MessageLog log;
  hold(log, {msg("0", 5), msg("1", 10), msg("2", 20)});
  merge_page(log, "c", {msg("1", 10), msg("2", 20), msg("3", 30)}, 1);
  EXPECT_EQ(ids(log), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_TRUE(log.has_more.at("c"));
  log.has_more["c"] = false;
  merge_page(log, "c", {msg("2", 20), msg("3", 30)}, 2);
  EXPECT_FALSE(log.has_more.at("c"));
}

TEST(MergePage, EmptyPageLeavesSendsAndAsides) {
  MessageLog log;
  hold(log,
       {msg("1", 10), flagged(msg("aside", 15), true, false), flagged(msg("p", 20), false, true)});
  merge_page(log, "c", {}, 1);
  EXPECT_EQ(ids(log), (std::vector<std::string>{"aside", "p"}));
}

TEST(MergePage, HeldAsideSurvivesAtItsTimeAndWinsOverAFetchedCopy) {
  MessageLog log;
  const ChatMessage aside = flagged(msg("x", 25, "a", "held"), true, false);
  hold(log, {msg("1", 10), aside, msg("3", 30)});
  ChatMessage fetched_copy = msg("x", 25, "a", "fetched");
  merge_page(log, "c", {msg("1", 10), fetched_copy, msg("3", 30), msg("4", 40)}, 1);
  EXPECT_EQ(ids(log), (std::vector<std::string>{"1", "x", "3", "4"}));
  EXPECT_EQ((*log.channel("c"))[1]->content, "held");
}

TEST(TailTrim, KeepsTheNewestPlainMessagesAndNeverAsidesOrSends) {
  const auto list_of = [](std::size_t total, std::size_t asides_first) {
    MessageList list;
    for (std::size_t i = 0; i < total; ++i) {
      list.push_back(share(
          flagged(msg(std::to_string(i), static_cast<std::int64_t>(i)), i < asides_first, false)));
    }
    return list;
  };
  MessageList plain520 = list_of(520, 0);
  EXPECT_TRUE(tail::trim(plain520, 500, false));
  EXPECT_EQ(plain520.size(), 500u);
  EXPECT_EQ(plain520.front()->id, "20");

  MessageList five_asides = list_of(520, 5);
  EXPECT_TRUE(tail::trim(five_asides, 500, false));
  EXPECT_EQ(five_asides.size(), 500u);
  EXPECT_EQ(five_asides[4]->id, "4");
  EXPECT_EQ(five_asides[5]->id, "25");

  MessageList mostly_asides = list_of(600, 550);
  EXPECT_TRUE(tail::trim(mostly_asides, 500, false));
  EXPECT_EQ(mostly_asides.size(), 550u);

  MessageLog log;
  hold(log, {});
  store_trimmed(log, "c", list_of(520, 0));
  EXPECT_TRUE(log.has_more.at("c"));
}

TEST(TailInsertPosition, TimeOrderPastUnconfirmedSends) {
  MessageList history;
  for (auto m : {msg("1", 10), flagged(msg("p", 11), false, true), msg("3", 30),
                 flagged(msg("q", 31), false, true)}) {
    history.push_back(share(std::move(m)));
  }
  EXPECT_EQ(tail::insert_position(history, msg("4", 40)), (std::pair<bool, std::size_t>{true, 4}));
  EXPECT_EQ(tail::insert_position(history, msg("2", 20)), (std::pair<bool, std::size_t>{true, 2}));
  EXPECT_EQ(tail::insert_position(history, msg("0", 1)), (std::pair<bool, std::size_t>{true, 0}));
  EXPECT_EQ(tail::insert_position(history, msg("3", 30)).first, false);
  // Equal times order by id.
  EXPECT_EQ(tail::insert_position(history, msg("2", 30)), (std::pair<bool, std::size_t>{true, 2}));
  MessageList sends{share(flagged(msg("p", 5), false, true))};
  EXPECT_EQ(tail::insert_position(sends, msg("0", 1)), (std::pair<bool, std::size_t>{true, 1}));
  EXPECT_EQ(tail::insert_position({}, msg("0", 1)), (std::pair<bool, std::size_t>{true, 0}));
}

TEST(MessageLogBound, AThirtyFirstChannelEvictsTheOldestUnlessHeldBack) {
  MessageLog log;
  for (int i = 0; i < 31; ++i)
    store_trimmed(log, "c" + std::to_string(i), {});
  EXPECT_EQ(log.cache.size(), 30u);
  EXPECT_FALSE(log.cache.contains("c0"));

  MessageLog held;
  for (int i = 0; i < 30; ++i) {
    held.held_back["c" + std::to_string(i)];
    store_trimmed(held, "c" + std::to_string(i), {});
  }
  store_trimmed(held, "new", {});
  EXPECT_EQ(held.cache.size(), 31u);
}

}  // namespace
}  // namespace tivak::core
