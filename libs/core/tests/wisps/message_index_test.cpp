#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

ChatMessage msg(std::string id, std::int64_t at, std::string author = "other") {
  ChatMessage m;
  m.id = std::move(id);
  m.channel_id = "c";
  m.author_id = std::move(author);
  m.created_at = at;
  m.content = "text";
  return m;
}

ChatMessage flagged(ChatMessage m, bool pending, bool failed = false, bool aside = false) {
  m.pending = pending;
  m.failed = failed;
  m.aside = aside;
  return m;
}

MessageList list_of(std::vector<ChatMessage> messages) {
  MessageList list;
  for (auto& m : messages)
    list.push_back(share(std::move(m)));
  return list;
}

std::vector<std::string> ids(const MessageLog& log, std::string_view channel = "c") {
  std::vector<std::string> out;
  for (const auto& m : *log.channel(channel))
    out.push_back(m->id);
  return out;
}

TEST(MessageIndex, PlacesByTimeThenId) {
  struct Case {
    ChatMessage arriving;
    std::vector<std::string> after;
  };
  for (const Case& c : {
           Case{msg("c", 15), {"a", "c", "b"}}, Case{msg("d", 20), {"a", "b", "d"}},
           Case{msg("Z", 20), {"a", "Z", "b"}},  // "Z" < "b" byte for byte
           Case{msg("e", 5), {"e", "a", "b"}},
           Case{msg("b", 20), {"a", "b"}},  // the newest entry again: dropped
       }) {
    MessageLog log;
    log.put_channel("c", list_of({msg("a", 10), msg("b", 20)}));
    const bool placed = log.add(c.arriving, std::nullopt);
    EXPECT_EQ(ids(log), c.after) << c.arriving.id;
    EXPECT_EQ(placed, c.after.size() == 3) << c.arriving.id;
  }
}

TEST(MessageIndex, LocalSendsStayBelowWhatArrives) {
  MessageLog log;
  log.put_channel("c", list_of({msg("a", 10), flagged(msg("p1", 1), true),
                                flagged(msg("p2", 2), false, true)}));
  EXPECT_TRUE(log.add(msg("n", 30), std::nullopt));
  EXPECT_EQ(ids(log), (std::vector<std::string>{"a", "p1", "p2", "n"}));

  MessageLog only_pending;
  only_pending.put_channel("c", list_of({flagged(msg("p1", 50), true)}));
  EXPECT_TRUE(only_pending.add(msg("n", 30), std::nullopt));
  EXPECT_EQ(ids(only_pending), (std::vector<std::string>{"p1", "n"}));
}

TEST(MessageIndex, OwnMessagesReplaceWhatStandsForThem) {
  MessageLog log;
  auto failed_copy = flagged(msg("local", 99, "me"), false, true);
  log.put_channel("c", list_of({msg("a", 10), failed_copy, msg("mine", 20, "me")}));
  log.has_newer["c"] = true;  // also while the list is a window of older history

  auto echo = msg("mine", 40, "me");
  echo.content = "edited";
  EXPECT_TRUE(log.add(echo, "me"));
  EXPECT_EQ(log.channel("c")->at(2)->content, "edited");

  // The service's copy of the failed send takes the local copy's place, not its own time.
  EXPECT_TRUE(log.add(msg("confirmed", 5, "me"), "me"));
  EXPECT_EQ(ids(log), (std::vector<std::string>{"a", "confirmed", "mine"}));

  // Someone else's message of the same text is no confirmation.
  log.has_newer["c"] = false;
  log.put_channel("c", list_of({flagged(msg("local", 99, "me"), true)}));
  EXPECT_TRUE(log.add(msg("x", 5, "other"), "me"));
  EXPECT_EQ(ids(log), (std::vector<std::string>{"local", "x"}));
}

TEST(MessageIndex, ChannelsNotHeldOrNotLive) {
  MessageLog log;
  EXPECT_FALSE(log.add(msg("a", 1, "me"), "me"));  // not held: dropped, own or not
  EXPECT_TRUE(log.cache.empty());

  log.put_channel("c", list_of({msg("a", 10)}));
  log.has_newer["c"] = true;
  EXPECT_FALSE(log.add(msg("b", 20), std::nullopt));  // no held-back list open: dropped
  log.held_back["c"];
  EXPECT_FALSE(log.add(msg("b", 20), std::nullopt));
  ASSERT_EQ(log.held_back["c"].size(), 1u);
  EXPECT_EQ(ids(log), std::vector<std::string>{"a"});
  EXPECT_TRUE(log.add(flagged(msg("s", 5), false, false, true), std::nullopt));  // asides go in
  EXPECT_EQ(ids(log), (std::vector<std::string>{"s", "a"}));
}

TEST(MessageIndex, TrimsToFiveHundredOrdinaryEntries) {
  MessageLog log;
  std::vector<ChatMessage> full;
  for (int i = 0; i < 500; ++i)
    full.push_back(msg("m" + std::to_string(1000 + i), 100 + i));
  log.put_channel("c", list_of(full));
  log.put_channel("d", list_of({}));

  EXPECT_TRUE(log.add(msg("new", 9999), std::nullopt));
  EXPECT_EQ(log.channel("c")->size(), 500u);
  EXPECT_EQ(log.channel("c")->front()->id, "m1001");
  EXPECT_TRUE(log.has_more["c"]);
  EXPECT_EQ(log.cache.at(log.cache.size() - 1).first, "c");  // the channel is the newest used

  // Older than every entry: placed first and trimmed away at once, still a change.
  EXPECT_TRUE(log.add(msg("old", 1), std::nullopt));
  EXPECT_EQ(log.channel("c")->front()->id, "m1001");

  MessageLog asides;
  std::vector<ChatMessage> many;
  for (int i = 0; i < 501; ++i)
    many.push_back(flagged(msg("s" + std::to_string(1000 + i), i), false, false, true));
  asides.put_channel("c", list_of(many));
  EXPECT_TRUE(asides.add(flagged(msg("s9", 9999), false, false, true), std::nullopt));
  EXPECT_EQ(asides.channel("c")->size(), 502u);
  EXPECT_FALSE(asides.has_more.contains("c"));
}

TEST(MessageIndex, RemovingAndDroppingRunForms) {
  State state;
  auto form = msg("f", 10);
  form.form = base::json::Value::object();
  state.messages.put_channel("c", list_of({msg("a", 5), form, msg("plain", 12)}));
  state.wisp_forms.open = OpenForm{"c", "f"};

  WispRun run;
  run.id = "r";
  run.channel_id = "c";
  run.message = "f";
  state.drop_run_form(run, "f");  // the kept message stays
  EXPECT_EQ(ids(state.messages).size(), 3u);
  EXPECT_TRUE(state.changes.empty());

  state.drop_run_form(run, "other");
  EXPECT_EQ(ids(state.messages), (std::vector<std::string>{"a", "plain"}));
  EXPECT_FALSE(state.wisp_forms.open);
  EXPECT_EQ(state.changes, (std::vector<Change>{Change::about(ChangeKind::messages, "c"),
                                                Change::plain(ChangeKind::wisps)}));

  run.message = "plain";  // no form: stays
  state.drop_run_form(run, std::nullopt);
  EXPECT_EQ(ids(state.messages).size(), 2u);

  state.changes.clear();
  state.remove_message("gone", "x");  // a channel not held still tells the front ends
  EXPECT_EQ(state.changes, std::vector<Change>{Change::about(ChangeKind::messages, "gone")});
}

TEST(MessageIndex, ArrivingRunsAnswerWhatTheClientWaitsFor) {
  State state;
  state.auth.user_id = "me";
  auto form = msg("f", 10);
  form.form = base::json::Value::object();
  state.messages.put_channel("c", list_of({form}));
  WispRun run;
  run.id = "r";
  run.channel_id = "c";
  run.message = "f";
  state.wisp_runs.runs["r"] = run;

  state.note_run(50, MessageRun{"someone-elses", "other", {}, {}});
  EXPECT_TRUE(state.wisp_runs.early.empty());
  EXPECT_TRUE(state.changes.empty());

  state.note_run(50, MessageRun{"r", "other", {}, {}});
  EXPECT_TRUE(state.wisp_runs.runs.at("r").answered);
  EXPECT_TRUE(state.messages.channel("c")->empty());  // the form it came from went

  state.note_run(60, MessageRun{"mine", "me", {}, {}});
  EXPECT_EQ(state.wisp_runs.early.at("mine"), 60);

  state.changes.clear();
  state.put_message(msg("n", 20));
  EXPECT_EQ(state.changes, std::vector<Change>{Change::about(ChangeKind::messages, "c")});
  state.changes.clear();
  auto stray = msg("n", 20);
  stray.channel_id = "elsewhere";
  state.put_message(stray);
  EXPECT_TRUE(state.changes.empty());
}

}  // namespace
}  // namespace tivak::core
