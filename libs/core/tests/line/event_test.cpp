#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line/event.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

struct Named {
  std::string name;
  std::string payload;  // the smallest payload that reads
};

std::vector<Named> every_named_event() {
  const std::string ids = "\"id\":" + U1 + ",\"channel\":" + U2;
  const std::string pair = "\"server\":" + U1 + ",\"user\":" + U2;
  return {
      {"message", "{" + ids + ",\"author\":" + U3 + ",\"at\":1}"},
      {"message.edit", "{" + ids + "}"},
      {"message.embeds", "{" + ids + "}"},
      {"message.gone", "{" + ids + "}"},
      {"message.pin", "{" + ids + "}"},
      {"reaction",
       "{\"message\":" + U1 + ",\"channel\":" + U2 + ",\"emoji\":\"x\",\"user\":" + U3 + "}"},
      {"typing", "{\"channel\":" + U1 + ",\"user\":" + U2 + "}"},
      {"read", "{\"channel\":" + U1 + ",\"at\":1}"},
      {"notification", "{\"id\":" + U1 + R"(,"type":"t","at":1,"payload":null})"},
      {"notifications.read", R"({"ids":[]})"},
      {"notifications.gone", R"({"ids":[]})"},
      {"digest", "{\"server\":" + U1 + "}"},
      {"members", "{\"server\":" + U1 + "}"},
      {"unread", "{\"server\":" + U1 + ",\"channel\":" + U2 + ",\"at\":1}"},
      {"presence", "{\"user\":" + U1 + "}"},
      {"person", "{\"user\":" + U1 + "}"},
      {"config", R"({"origin":"o","config":"{}"})"},
      {"account", R"({"level":"guest","limits":[1,2,3,4]})"},
      {"friend", "{\"user\":" + U1 + ",\"why\":\"added\"}"},
      {"block", "{\"user\":" + U1 + "}"},
      {"server", "{\"id\":" + U1 + ",\"name\":\"n\",\"owner\":" + U2 + "}"},
      {"server.gone", "{\"id\":" + U1 + ",\"why\":\"left\"}"},
      {"member", "{" + pair + ",\"joined\":0}"},
      {"member.roles", "{" + pair + "}"},
      {"member.gone", "{" + pair + "}"},
      {"roles", "{\"server\":" + U1 + ",\"roles\":[]}"},
      {"channel", "{\"id\":" + U1 + ",\"server\":" + U2 + ",\"name\":\"c\"}"},
      {"channel.gone", "{\"id\":" + U1 + ",\"server\":" + U2 + "}"},
      {"layout", "{\"server\":" + U1 + "}"},
      {"emoji",
       "{\"id\":" + U1 + ",\"server\":" + U2 + R"(,"name":"e","url":"u","serverName":"s"})"},
      {"emoji.gone", "{\"id\":" + U1 + ",\"server\":" + U2 + "}"},
      {"dm", "{\"channel\":" + U1 + "}"},
      {"dm.gone", "{\"channel\":" + U1 + "}"},
      {"seat", "{\"channel\":" + U1 + ",\"user\":" + U2 + "}"},
      {"seat.source", "{\"channel\":" + U1 + ",\"user\":" + U2 + ",\"source\":\"screen\"}"},
      {"seat.gone", "{\"channel\":" + U1 + ",\"user\":" + U2 + "}"},
      {"invite",
       "{\"channel\":" + U1 + ",\"invitee\":" + U2 + ",\"inviter\":" + U3 + ",\"expires\":1}"},
      {"invite.gone", "{\"channel\":" + U1 + ",\"invitee\":" + U2 + ",\"why\":\"missed\"}"},
      {"voice.moved", "{\"client\":\"c\",\"seat\":[" + U1 + R"(,[],"r","e","t","joined"]})"},
      {"voice.out", "{}"},
      {"call.moved", "{\"from\":" + U1 + ",\"to\":" + U2 + "}"},
      {"update", R"({"version":"1"})"},
      {"aside", "{" + ids + ",\"author\":" + U3 + ",\"at\":1}"},
      {"card.counts", "{" + ids + ",\"counts\":{}}"},
      {"form.gone", "{\"id\":" + U1 + "}"},
      {"grants", "{\"server\":" + U1 + "}"},
      {"card.live", "{" + ids + "}"},
      {"commands", "{\"server\":" + U1 + ",\"at\":0}"},
      {"command", "{\"server\":" + U1 + ",\"channel\":" + U2 + ",\"id\":" + U3 + ",\"user\":" + U1 +
                      R"(,"command":"c","expires":1})"},
      {"act", "{\"server\":" + U1 + ",\"channel\":" + U2 + ",\"message\":" + U3 + ",\"id\":" + U1 +
                  ",\"user\":" + U2 + R"(,"kind":"press","action":"a","expires":1})"},
  };
}

json::Result<Event> by_value_event(std::string_view name, std::string_view payload) {
  auto value = json::parse(payload);
  if (!value) return std::unexpected(value.error());
  return Event::from_value(name, std::move(*value));
}

TEST(EventSet, EveryNameMapsToItsKindOnBothRoads) {
  const auto events = every_named_event();
  ASSERT_EQ(events.size(), Event::kNamedCount);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& [name, payload] = events[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(Event::kNames[i], name);
    EXPECT_EQ(Event::position_of(name), i);
    const auto text = Event::from_text(name, payload);
    const auto value = by_value_event(name, payload);
    ASSERT_TRUE(text) << text.error().text();
    ASSERT_TRUE(value) << value.error().text();
    EXPECT_EQ(text->position(), i);
    EXPECT_EQ(text->name(), name);
    EXPECT_EQ(*text, *value);
  }
  EXPECT_TRUE(
      Event::from_text("seat", "{\"channel\":" + U1 + ",\"user\":" + U2 + "}")->get<RosterSeat>());
  EXPECT_TRUE(Event::from_text("command", events[48].payload)->get<Command>());
}

TEST(EventSet, OtherNamesAreKeptNotRefused) {
  for (const std::string name : {"Message", "message.edit ", "notifications", "", "ready", "x"}) {
    SCOPED_TRACE(name);
    const auto event = Event::from_text(name, R"({"b":1,"a":[null]})");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->position(), Event::kOtherPosition);
    EXPECT_EQ(event->name(), name);
    EXPECT_EQ(json::dump(event->get<Other>()->payload), R"({"b":1,"a":[null]})");
  }
  EXPECT_TRUE(Event::from_text("other", "null")->get<Other>()->payload.is_null());
  EXPECT_EQ(outcome(Event::from_text("other", "[1,")), "EOF while parsing a value");
  for (const auto& payload : {json::Value(), json::Value(3), json::Value::array({1})}) {
    const auto event = Event::from_value("other", payload);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->get<Other>()->payload, payload);
  }
}

TEST(EventSet, PayloadFailures) {
  struct Failure {
    std::string name, payload, text;
  };
  const std::vector<Failure> failures = {
      {"typing", "", "EOF while parsing a value"},
      {"typing", " \t\n", "EOF while parsing a value"},
      {"form.gone", "null", "invalid type: null, expected struct FormGone"},
      {"form.gone", "[]", length_failure(0, "FormGone", 1)},
      {"form.gone", "{}", "missing field `id`"},
      {"form.gone", "{\"id\":" + U1 + ",\"id\":" + U1 + "}", "duplicate field `id`"},
      {"message.gone", "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"x\":{\"a\":[1,}}",
       "expected value"},
      {"dm", "{\"channel\":" + U1 + ",\"x\":[tru]}", "expected ident"},
      {"typing", "{\"user\":" + U1 + "}", "missing field `channel`"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name + " " + f.payload);
    const auto event = Event::from_text(f.name, f.payload);
    ASSERT_FALSE(event);
    EXPECT_EQ(event.error().message, f.text);
  }
  // A failure at the payload's first character is at line 1 of the payload itself.
  const auto at_start = Event::from_text("form.gone", "5");
  EXPECT_EQ(at_start.error().text(),
            "invalid type: integer `5`, expected struct FormGone at line 1 column 1");

  EXPECT_TRUE(Event::from_text("typing",
                               "{\"channel\":" + U1 + ",\"user\":" + U2 + ",\"x\":{\"y\":[{}]}}"));
  // What stands after the record is the frame's business, not the payload reader's.
  EXPECT_TRUE(Event::from_text("form.gone", "{\"id\":" + U1 + "} trailing"));
  EXPECT_EQ(outcome(Event::from_value("typing", json::Value())),
            "invalid type: null, expected struct Typing");
  EXPECT_EQ(outcome(by_value_event("typing", "[" + U1 + "," + U2 + "," + U3 + "]")),
            "invalid length 3, expected fewer elements in array");
}

std::string nested(int levels, const std::string& core) {
  return std::string(levels, '[') + core + std::string(levels, ']');
}

TEST(EventSet, EachPayloadHasItsOwnNestingBudget) {
  EXPECT_TRUE(Event::from_text("other", nested(127, "")));
  EXPECT_EQ(outcome(Event::from_text("other", nested(128, ""))), "recursion limit exceeded");
  // The record's object is the first level, its payload field the rest.
  const std::string head = "{\"id\":" + U1 + R"(,"type":"t","at":1,"payload":)";
  EXPECT_TRUE(Event::from_text("notification", head + nested(126, "") + "}"));
  EXPECT_EQ(outcome(Event::from_text("notification", head + nested(127, "") + "}")),
            "recursion limit exceeded");
  // A value under an unknown key is skipped whatever its depth.
  EXPECT_TRUE(Event::from_text("form.gone", "{\"id\":" + U1 + ",\"x\":" + nested(500, "1") + "}"));
}

// Reads arrays of every length up to one past the record's fields: those shorter than the
// shortest array fail at the position the table gives, the rest read.
void check_shortest(const std::string& name, const std::vector<std::string>& full,
                    const std::string& record, std::size_t shortest,
                    const std::vector<std::size_t>& position_by_length) {
  SCOPED_TRACE(name);
  ASSERT_EQ(position_by_length.size(), shortest);
  for (std::size_t length = 0; length <= full.size() + 1; ++length) {
    std::string array = "[";
    for (std::size_t i = 0; i < length; ++i) {
      if (i) array += ",";
      array += i < full.size() ? full[i] : "null";
    }
    array += "]";
    SCOPED_TRACE(array);
    const auto text = Event::from_text(name, array);
    const auto value = by_value_event(name, array);
    if (length < shortest) {
      const auto failure = length_failure(position_by_length[length], record, full.size());
      EXPECT_EQ(outcome(text), failure);
      EXPECT_EQ(outcome(value), failure);
    } else if (length <= full.size()) {
      EXPECT_EQ(outcome(text), "ok");
      EXPECT_EQ(outcome(value), "ok");
    } else {
      EXPECT_EQ(outcome(text), "trailing characters");
      EXPECT_EQ(outcome(value),
                "invalid length " + std::to_string(length) + ", expected fewer elements in array");
    }
  }
}

TEST(EventSet, ShortestArrays) {
  check_shortest("message",
                 {"null", U1, U2, "null", U3, "null", "null", "null", "1", "null", "null", "[]",
                  "null", "null", "null", "null", "null"},
                 "Message", 9, {1, 1, 2, 4, 4, 8, 8, 8, 8});
  check_shortest("message.edit",
                 {"null", U1, U2, "null", "null", "[]", "null", "null", "null", "null"},
                 "MessageEdit", 3, {1, 1, 2});
  check_shortest("message.embeds", {U1, U2, "null", "[]"}, "MessageEmbeds", 2, {0, 1});
  check_shortest("message.pin", {U1, U2, "null", "null"}, "MessagePin", 2, {0, 1});
  check_shortest("reaction", {"null", U1, U2, "null", "\"x\"", U3, "null", "false"}, "Reaction", 6,
                 {1, 1, 2, 4, 4, 5});
  check_shortest("typing", {U1, U2}, "Typing", 2, {0, 1});
  check_shortest("read", {U1, "1"}, "Read", 2, {0, 1});
  check_shortest(
      "act",
      {U1, U2, U3, U1, U2, "null", "null", "\"press\"", "\"a\"", "null", "null", "null", "1"},
      "Act", 13, {0, 1, 2, 3, 4, 7, 7, 7, 8, 12, 12, 12, 12});
  check_shortest("notifications.read", {"[]"}, "NotificationsRead", 1, {0});
  check_shortest("block", {U1, "false", "null", "null", "null", "null"}, "Block", 1, {0});
  check_shortest("members", {U1, "{}", "{}"}, "Members", 1, {0});
  check_shortest("emoji.gone", {U1, U2}, "EmojiGone", 2, {0, 1});
  check_shortest("dm", {U1, "null", "null", "null", "null", "[]", "false"}, "Dm", 1, {0});
  check_shortest("seat.gone", {"null", U1, U2, "null"}, "SeatGone", 3, {1, 1, 2});
  check_shortest("aside", {U1, U2, U3, "null", "null", "null", "null", "null", "null", "1"},
                 "Aside", 10, {0, 1, 2, 9, 9, 9, 9, 9, 9, 9});
  check_shortest("card.counts", {U1, U2, "null", "{}"}, "CardCounts", 4, {0, 1, 3, 3});
  check_shortest("form.gone", {U1}, "FormGone", 1, {0});
  check_shortest("card.live", {U1, U2, "null", "null", "null"}, "CardLive", 2, {0, 1});
  check_shortest("commands", {U1, "1"}, "Commands", 2, {0, 1});
  check_shortest("command", {U1, U2, U3, U1, "null", "null", "\"c\"", "null", "1"}, "Command", 9,
                 {0, 1, 2, 3, 6, 6, 6, 8, 8});
}

}  // namespace
}  // namespace tivak::core::line::testing
