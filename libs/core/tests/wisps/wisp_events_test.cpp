#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/state/state.hpp"
#include "core/wisps/wisp_events.hpp"
#include "core/wisps/wisp_runs.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

constexpr const char* kChan = "11111111-1111-4111-8111-111111111111";
constexpr const char* kOther = "22222222-2222-4222-8222-222222222222";
constexpr const char* kMsg = "33333333-3333-4333-8333-333333333333";
constexpr const char* kParent = "44444444-4444-4444-8444-444444444444";
constexpr const char* kWisp = "55555555-5555-4555-8555-555555555555";
constexpr const char* kRun = "66666666-6666-4666-8666-666666666666";
constexpr const char* kServer = "77777777-7777-4777-8777-777777777777";

template <class T>
T record(const std::string& text) {
  auto r = json::from_text<T>(text);
  EXPECT_TRUE(r) << text << ": " << (r ? "" : r.error().text());
  return r ? std::move(*r) : T{};
}

json::Value parse(std::string_view text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value) << text;
  return value ? std::move(*value) : json::Value();
}

ChatMessage message(std::string id, std::optional<std::string> card = std::nullopt) {
  ChatMessage m;
  m.id = std::move(id);
  m.channel_id = kChan;
  m.author_id = kWisp;
  m.created_at = 10;
  if (card) m.card = parse(*card);
  return m;
}

const Change kMessages = Change::about(ChangeKind::messages, kChan);
const Change kWisps = Change::plain(ChangeKind::wisps);

const ChatMessage& held(const State& state, std::size_t at, std::string_view channel = kChan) {
  return *state.messages.channel(channel)->at(at);
}

std::string counts_event(std::string id, std::string counts, std::string parent = "") {
  return std::string(R"({"id": ")") + id + R"(", "channel": ")" + kChan + R"(", "counts": )" +
         counts + (parent.empty() ? "" : R"(, "parent": ")" + parent + "\"") + "}";
}

constexpr const char* kTallies =
    R"({"blocks":[{"type":"actions","actions":[{"action":"up","label":"U","kind":"tally"},)"
    R"({"action":"up","label":"U2","kind":"tally","count":1}]}]})";

TEST(WispEvents, CommandsMarkTheServerOnce) {
  State state;
  const auto commands =
      record<line::Commands>(std::string(R"({"server": ")") + kServer + R"(", "at": 5})");
  apply_commands(state, commands);
  apply_commands(state, commands);
  EXPECT_EQ(state.servers.commands_stale.size(), 1u);
  EXPECT_TRUE(state.servers.commands_stale.contains(kServer));
  EXPECT_TRUE(state.changes.empty());
}

TEST(WispEvents, CountsReachTheCardAndMarkPresses) {
  State state;
  auto parent = message(kParent);
  ThreadReply reply;
  reply.id = kMsg;
  reply.card = parse(kTallies);
  parent.thread_replies.push_back(reply);
  state.messages.put_channel(
      kChan, {share(message(kMsg, kTallies)), share(parent), share(message(kOther))});
  set_press(state.wisp_runs, kMsg, "up", true);
  set_press(state.wisp_runs, kMsg, "idle", std::nullopt);
  const auto reader = state.messages.channel(kChan)->at(0);  // a reader's copy stays as it was

  apply_card_counts(state, record<line::CardCounts>(counts_event(kMsg, R"({"up": 5})")));
  EXPECT_EQ(json::dump(held(state, 0).card->at("blocks")[0]["actions"]),
            R"([{"action":"up","label":"U","kind":"tally","count":5},)"
            R"({"action":"up","label":"U2","kind":"tally","count":5}])");
  EXPECT_EQ(reader->card, parse(kTallies));
  EXPECT_TRUE(state.wisp_runs.lines.at(kMsg).pressing.at("up").recounted);
  EXPECT_FALSE(state.wisp_runs.lines.at(kMsg).pressing.at("idle").recounted);
  EXPECT_EQ(state.changes, std::vector<Change>{kMessages});

  // In a thread only the reply changes.
  state.changes.clear();
  apply_card_counts(state, record<line::CardCounts>(counts_event(kMsg, R"({"up": 8})", kParent)));
  EXPECT_EQ(held(state, 1).thread_replies[0].card->at("blocks")[0]["actions"][0]["count"], 8);
  EXPECT_EQ(held(state, 0).card->at("blocks")[0]["actions"][0]["count"], 5);
  EXPECT_EQ(state.changes, std::vector<Change>{kMessages});

  // A message without a card still counts as found; a missing one, parent or reply does not.
  state.changes.clear();
  apply_card_counts(state, record<line::CardCounts>(counts_event(kOther, R"({"up": 1})")));
  EXPECT_EQ(state.changes, std::vector<Change>{kMessages});
  state.changes.clear();
  for (const auto& event : {counts_event(kWisp, "{}"), counts_event(kMsg, "{}", kWisp),
                            counts_event(kWisp, "{}", kParent)})
    apply_card_counts(state, record<line::CardCounts>(event));
  EXPECT_TRUE(state.changes.empty());
}

TEST(WispEvents, LiveCardsReplaceOrPatch) {
  State state;
  state.messages.put_channel(
      kChan, {share(message(kMsg, R"({"blocks":[{"type":"text","key":"a","text":"old"},)"
                                  R"({"type":"actions","actions":[{"action":"up","label":"U",)"
                                  R"("kind":"tally","count":4}]}]})")),
              share(message(kOther))});
  const std::string head = std::string(R"({"id": ")") + kMsg + R"(", "channel": ")" + kChan + "\"";

  // Both a card and a patch: the card wins and keeps the old tallies.
  apply_card_live(
      state, record<line::CardLive>(head + R"(, "card": {"blocks": [{"type": "actions", "actions": [
        {"action": "up", "label": "U", "kind": "tally", "count": 0}]}]},
        "patch": {"x": null}})"));
  EXPECT_EQ(json::dump(*held(state, 0).card),
            R"({"blocks":[{"type":"actions","actions":[)"
            R"({"action":"up","label":"U","kind":"tally","count":4}]}]})");
  EXPECT_EQ(state.changes, std::vector<Change>{kMessages});

  // Patches: a cell, then null removing the element, then a key that matches nothing.
  apply_card_live(state, record<line::CardLive>(head + R"(, "patch": {"zzz": null}})"));
  EXPECT_EQ(held(state, 0).card->at("blocks").size(), 1u);
  state.messages.put_channel(kChan, {share(message(kMsg, R"({"blocks":[
      {"type":"text","key":"a"},{"type":"text","key":"b"}]})"))});
  apply_card_live(state,
                  record<line::CardLive>(
                      head + R"(, "patch": {"a": null, "b": {"type": "divider", "key": "b"}}})"));
  EXPECT_EQ(json::dump(*held(state, 0).card), R"({"blocks":[{"type":"divider","key":"b"}]})");

  // Neither card nor patch: unchanged, still a change; no card to patch stays none.
  state.changes.clear();
  apply_card_live(state, record<line::CardLive>(head + "}"));
  EXPECT_EQ(json::dump(*held(state, 0).card), R"({"blocks":[{"type":"divider","key":"b"}]})");
  EXPECT_EQ(state.changes, std::vector<Change>{kMessages});
  state.messages.put_channel(kChan, {share(message(kMsg))});
  apply_card_live(state, record<line::CardLive>(head + R"(, "patch": {"a": null}})"));
  EXPECT_FALSE(held(state, 0).card);
}

TEST(WispEvents, FormGoneTakesTheFirstFormMessage) {
  State state;
  auto form = message(kMsg);
  form.form = parse(R"({"action":"a","title":"t","fields":[]})");
  auto copy = form;
  copy.channel_id = kOther;
  state.messages.put_channel(kChan, {share(message(kOther)), share(form)});
  state.messages.put_channel(kOther, {share(copy)});
  state.wisp_forms.drafts[kMsg];

  const auto gone = record<line::FormGone>(std::string(R"({"id": ")") + kMsg + "\"}");
  apply_form_gone(state, gone);
  EXPECT_EQ(state.messages.channel(kChan)->size(), 1u);
  EXPECT_EQ(state.messages.channel(kOther)->size(), 1u);  // only the first channel in order
  EXPECT_FALSE(state.wisp_forms.drafts.contains(kMsg));
  EXPECT_EQ(state.changes, (std::vector<Change>{kMessages, kWisps}));

  // No message with a form left in the first channel: the second one's goes.
  state.changes.clear();
  apply_form_gone(state, gone);
  EXPECT_TRUE(state.messages.channel(kOther)->empty());

  // Nothing carries it: only form state is forgotten.
  state.changes.clear();
  state.wisp_forms.open = OpenForm{kChan, kMsg};
  apply_form_gone(state, gone);
  EXPECT_FALSE(state.wisp_forms.open);
  EXPECT_EQ(state.changes, std::vector<Change>{kWisps});
}

class AsideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.auth.user_id = "me";
    state.channels.server_map[kChan] = kServer;
    state.messages.put_channel(kChan, {share(message(kOther))});
  }

  std::string aside(std::string extra) const {
    return std::string(R"({"id": ")") + kMsg + R"(", "channel": ")" + kChan + R"(", "author": ")" +
           kWisp + R"(", "name": "Helper", "avatar": "3", "at": 99)" + extra + "}";
  }
  void apply(const std::string& text, std::int64_t now = 1000) {
    apply_aside(state, WispEventContext{"https://media.example.test", now},
                record<line::Aside>(text));
  }

  State state;
};

TEST_F(AsideTest, BecomesAMessageOfItsChannel) {
  apply(aside(R"(, "text": "hi", "card": {"blocks": []})"));
  const auto& m = held(state, 1);
  EXPECT_EQ(m.id, kMsg);
  EXPECT_EQ(m.content, "hi");
  EXPECT_EQ(m.author_id, kWisp);
  EXPECT_EQ(m.author_nickname, "Helper");
  EXPECT_EQ(m.author_avatar_url, std::string("https://media.example.test/") + kWisp + "?v=3");
  EXPECT_EQ(m.server_id, kServer);
  EXPECT_EQ(m.created_at, 99);
  EXPECT_EQ(json::dump(*m.card), R"({"blocks":[]})");
  EXPECT_FALSE(m.form);
  EXPECT_TRUE(m.aside);
  EXPECT_EQ(state.changes[0], Change::about(ChangeKind::profile, kWisp));  // author offered
  EXPECT_EQ(state.changes.back(), kWisps);

  // Again with the same id: replaced in place, the author not offered again.
  state.changes.clear();
  state.messages.put_channel(
      kChan, {share(message(kOther)), state.messages.channel(kChan)->at(1), share(message("zz"))});
  state.profiles.entries.clear();
  apply(aside(R"(, "text": "again")"));
  EXPECT_EQ(held(state, 1).content, "again");
  EXPECT_FALSE(held(state, 1).card);
  EXPECT_EQ(state.changes, (std::vector<Change>{kMessages, kWisps}));

  // A channel the store does not hold: dropped, both changes still queued.
  state.changes.clear();
  state.channels.server_map.clear();
  apply_aside(state, {},
              record<line::Aside>(std::string(R"({"id": ")") + kMsg + R"(", "channel": ")" +
                                  kServer + R"(", "author": ")" + kWisp + R"(", "at": 1})"));
  EXPECT_FALSE(state.messages.channel(kServer));
  EXPECT_EQ(state.changes.back(), kWisps);
}

TEST_F(AsideTest, AnsweringARunOpensItsFormAndTakesTheOldOneAway) {
  auto old_form = message("f0");
  old_form.form = parse(R"({"action":"a","title":"t","fields":[]})");
  state.messages.put_channel(kChan, {share(old_form)});
  WispRun run;
  run.id = kRun;
  run.channel_id = kChan;
  run.message = "f0";
  run.expires_at = 5000;
  start_run(state.wisp_runs, run);

  apply(aside(std::string(R"(, "to": ")") + kRun + R"(", "form": {"action": "go", "title": "T",
        "fields": [{"name": "n", "label": "N", "kind": "text"}]})"));
  EXPECT_TRUE(state.wisp_runs.runs.at(kRun).answered);
  EXPECT_TRUE(state.wisp_runs.lines.at("f0").runs.empty());
  ASSERT_EQ(state.messages.channel(kChan)->size(), 1u);
  EXPECT_EQ(held(state, 0).id, kMsg);
  EXPECT_EQ(state.wisp_forms.open, (OpenForm{kChan, kMsg}));
}

TEST_F(AsideTest, AnEarlyAnswerOpensNoSheet) {
  apply(aside(std::string(R"(, "to": ")") + kRun + R"(", "form": {"action": "go", "title": "T",
        "fields": []})"),
        777);
  EXPECT_EQ(state.wisp_runs.early.at(kRun), 777);
  EXPECT_FALSE(state.wisp_forms.open);
}

TEST_F(AsideTest, AFormSentAgainKeepsTheAnswersThatStillFit) {
  apply(aside(R"(, "form": {"action": "go", "title": "T", "fields": [
      {"name": "t", "label": "T", "kind": "text"},
      {"name": "k", "label": "K", "kind": "text"},
      {"name": "c", "label": "C", "kind": "choice", "choices": [["a", "A"], ["b", "B"]]},
      {"name": "gone", "label": "G", "kind": "choice", "choices": [["a", "A"]]},
      {"name": "e", "label": "E", "kind": "choice", "choices": [["a", "A"]]},
      {"name": "x", "label": "X", "kind": "toggle"}]})"));
  auto& draft = state.wisp_forms.drafts[kMsg];
  draft.inputs = {{"t", Answer::text("kept")},          {"k", Answer::text("kind changed")},
                  {"c", Answer::list({"b", "a", "z"})}, {"gone", Answer::list({"a"})},
                  {"e", Answer::text("not a list")},    {"x", Answer::flag(true)}};
  draft.changed = {"t", "c"};

  apply(aside(R"(, "form": {"action": "go", "title": "T", "fields": [
      {"name": "t", "label": "Renamed label", "kind": "text"},
      {"name": "k", "label": "K", "kind": "number"},
      {"name": "c", "label": "C", "kind": "choice", "choices": [["a", "A"]]},
      {"name": "gone", "label": "G", "kind": "choice", "choices": [["b", "B"]]},
      {"name": "e", "label": "E", "kind": "choice", "choices": []},
      {"name": "new", "label": "N", "kind": "text"}]})"));
  const auto& carried = state.wisp_forms.drafts.at(kMsg);
  EXPECT_EQ(carried.inputs,
            (TextHashMap<Answer>{
                {"t", Answer::text("kept")}, {"c", Answer::list({"a"})}, {"e", Answer::list({})}}));
  EXPECT_TRUE(carried.changed.empty());

  // Sent again without a form: the draft goes.
  apply(aside(""));
  EXPECT_FALSE(state.wisp_forms.drafts.contains(kMsg));
}

}  // namespace
}  // namespace tivak::core
