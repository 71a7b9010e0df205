#include <gtest/gtest.h>

#include "core/line/records/notifications.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

TEST(NotificationRecords, Table) {
  const std::string head = "\"id\":" + U1 + ",\"type\":\"mention\",\"at\":5";
  check_cases<Notification>({
      {"deep payload kept", "{" + head + R"(,"payload":{"b":[1,{"c":{"d":null}}],"a":2}})", "ok"},
      {"payload null", "{" + head + ",\"payload\":null}", "ok"},
      {"no payload", "{" + head + "}", "missing field `payload`"},
      {"no id and no payload", R"({"type":"mention","at":5})", "missing field `id`"},
      {"server null", "{" + head + ",\"server\":null,\"payload\":1}", "ok"},
      {"type null", "{\"id\":" + U1 + R"(,"type":null,"at":5,"payload":1})",
       "invalid type: null, expected a string"},
      {"at as digits", "{\"id\":" + U1 + R"(,"type":"x","at":"5","payload":1})",
       R"(invalid type: string "5", expected u64)"},
      {"array of id and type", "[" + U1 + ",\"x\"]", length_failure(3, "Notification", 5)},
      {"array of four", "[" + U1 + ",\"x\",null,5]", length_failure(4, "Notification", 5)},
      {"array of five", "[" + U1 + ",\"x\",null,5,[]]", "ok"},
  });
  const auto n = read_both<Notification>("{" + head + R"(,"payload":{"b":[1],"a":2}})");
  EXPECT_EQ(json::dump(n.payload), R"({"b":[1],"a":2})");
  EXPECT_TRUE(read_both<Notification>("{" + head + ",\"payload\":null}").payload.is_null());
}

TEST(NotificationRecords, IdListsTable) {
  check_cases<NotificationsRead>({
      {"empty ids", R"({"ids":[]})", "ok"},
      {"empty object", "{}", "missing field `ids`"},
      {"ids null", R"({"ids":null})", "invalid type: null, expected a sequence"},
      {"ids a single UUID", "{\"ids\":" + U1 + "}",
       "invalid type: string \"" + std::string(kId1) + "\", expected a sequence"},
      {"ids an object", R"({"ids":{}})", "invalid type: map, expected a sequence"},
      {"same id twice, other forms",
       "{\"ids\":[" + U1 + ",\"{" + std::string(kId1) + "}\",\"urn:uuid:" + std::string(kId1) +
           "\"]}",
       "ok"},
      {"a number in ids", R"({"ids":[1]})",
       "invalid type: integer `1`, expected a formatted UUID string"},
      {"ids twice, second malformed", R"({"ids":[],"ids":[})", "duplicate field `ids`", "-"},
      {"extra key", R"({"x":{"y":[null]},"ids":[]})", "ok"},
      {"array holding the list", "[[" + U1 + "]]", "ok"},
      {"empty array", "[]", length_failure(0, "NotificationsRead", 1)},
      {"array of two lists", "[[],[]]", "trailing characters",
       "invalid length 2, expected fewer elements in array"},
      {"a string", "\"x\"", R"(invalid type: string "x", expected struct NotificationsRead)"},
  });
  EXPECT_EQ(read_both<NotificationsRead>("{\"ids\":[" + U1 + "," + U1 + "]}").ids.size(), 2u);
  check_cases<NotificationsGone>({
      {"array holding the list", "[[" + U1 + "]]", "ok"},
      {"empty array", "[]", length_failure(0, "NotificationsGone", 1)},
      {"bad id", R"({"ids":["nope"]})",
       "UUID parsing failed: invalid length: expected 32, 36, 38 or 45 characters, found 4"},
  });
}

}  // namespace
}  // namespace tivak::core::line::testing
