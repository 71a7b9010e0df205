#include <gtest/gtest.h>

#include "core/line/records/members.hpp"
#include "core/line/records/servers.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

TEST(ServerRecords, ServerTable) {
  const std::string head = "\"id\":" + U1 + ",\"name\":\"S\",\"owner\":" + U2;
  check_cases<Server>({
      {"id, name and owner", "{" + head + "}", "ok"},
      {"new null", "{" + head + ",\"new\":null}", "invalid type: null, expected a boolean"},
      {"unread null", "{" + head + ",\"unread\":null}", "ok"},
      {"name null", "{\"id\":" + U1 + ",\"name\":null,\"owner\":" + U2 + "}",
       "invalid type: null, expected a string"},
      {"icon null", "{" + head + ",\"icon\":null}", "ok"},
      {"array of id, name and owner", "[" + U1 + ",\"S\"," + U2 + "]",
       length_failure(3, "Server", 7)},
      {"array of id, name, null and owner", "[" + U1 + ",\"S\",null," + U2 + "]", "ok"},
      {"array of two", "[" + U1 + ",\"S\"]", length_failure(3, "Server", 7)},
      {"empty array", "[]", length_failure(0, "Server", 7)},
      {"missing owner and name", "{\"id\":" + U1 + "}", "missing field `name`"},
  });
  const auto marked = [&](std::string_view word) {
    return read_both<Server>("{" + head + ",\"unread\":\"" + std::string(word) + "\"}").unread;
  };
  EXPECT_EQ(*marked("mark"), UnreadMark::mark);
  EXPECT_FALSE(marked("Mark")->is_known());
  EXPECT_EQ(marked("seen")->text(), "seen");
  const auto plain = read_both<Server>("[" + U1 + ",\"S\",null," + U2 + "]");
  EXPECT_FALSE(plain.is_new || plain.icon || plain.unread || plain.afk);

  check_cases<ServerGone>({
      {"why outside the five", "{\"id\":" + U1 + ",\"why\":\"moved\"}", "ok"},
      {"no why", "{\"id\":" + U1 + "}", "missing field `why`"},
      {"array of one", "[" + U1 + "]", length_failure(1, "ServerGone", 3)},
  });
  check_cases<Unread>({
      {"without last and name", "{\"server\":" + U1 + ",\"channel\":" + U2 + ",\"at\":1}", "ok"},
      {"no at", "{\"server\":" + U1 + ",\"channel\":" + U2 + "}", "missing field `at`"},
      {"at negative", "{\"server\":" + U1 + ",\"channel\":" + U2 + ",\"at\":-1}",
       "invalid value: integer `-1`, expected u64"},
      {"last empty", "{\"server\":" + U1 + ",\"channel\":" + U2 + ",\"at\":1,\"last\":{}}", "ok"},
      {"array in declared order", "[" + U1 + "," + U2 + ",\"general\",7,{\"author\":" + U3 + "}]",
       "ok"},
      {"array of three", "[" + U1 + "," + U2 + ",null]", length_failure(3, "Unread", 5)},
      {"broken preview",
       "{\"server\":" + U1 + ",\"channel\":" + U2 + ",\"at\":1,\"last\":{\"author\":1}}",
       "invalid type: integer `1`, expected a formatted UUID string"},
  });
  const auto unread =
      read_both<Unread>("[" + U1 + "," + U2 + ",\"general\",7,{\"author\":" + U3 + "}]");
  EXPECT_EQ(unread.name, "general");
  EXPECT_EQ(unread.at, 7u);
  EXPECT_EQ(unread.last->author, uuid(kId3));
}

TEST(ServerRecords, MemberAndRoleTable) {
  const std::string head = "\"server\":" + U1 + ",\"user\":" + U2;
  check_cases<Member>({
      {"server, user and joined", "{" + head + ",\"joined\":0}", "ok"},
      {"no joined", "{" + head + R"(,"name":"n","status":"s","presence":"online"})",
       "missing field `joined`"},
      {"joined null", "{" + head + ",\"joined\":null}", "invalid type: null, expected u64"},
      {"roleIds null", "{" + head + ",\"joined\":0,\"roleIds\":null}",
       "invalid type: null, expected a sequence"},
      {"roleIds with a name", "{" + head + ",\"joined\":0,\"roleIds\":[\"mods\"]}",
       "UUID parsing failed: invalid length: expected 32, 36, 38 or 45 characters, found 4"},
      {"presence offline, activity null",
       "{" + head + R"(,"joined":0,"presence":"offline","activity":null})", "ok"},
      {"array of twelve", "[" + U1 + "," + U2 + ",null,null,null,null,null,null,null,null,null,5]",
       "ok"},
      {"array of eleven", "[" + U1 + "," + U2 + ",null,null,null,null,null,null,null,null,null]",
       length_failure(11, "Member", 13)},
  });
  const auto member = read_both<Member>(
      "{" + head + R"(,"joined":0,"presence":"offline","roleIds":[)" + U3 + "," + U3 + "]}");
  EXPECT_EQ(member.presence->text(), "offline");
  EXPECT_EQ(member.role_ids.size(), 2u);
  EXPECT_EQ(read_both<Member>("{" + head + ",\"joined\":0,\"activity\":null}"),
            read_both<Member>("{" + head + ",\"joined\":0}"));

  check_cases<MemberRoles>({
      {"no roleIds", "{" + head + "}", "ok"},
      {"roleIds null", "{" + head + ",\"roleIds\":null}",
       "invalid type: null, expected a sequence"},
      {"array of one", "[" + U1 + "]", length_failure(1, "MemberRoles", 3)},
  });
  check_cases<MemberGone>({{"array of one", "[" + U1 + "]", length_failure(1, "MemberGone", 2)}});

  const std::string role = "{\"id\":" + U3 + ",\"name\":\"mod\"";
  check_cases<Roles>({
      {"empty roles", "{\"server\":" + U1 + ",\"roles\":[]}", "ok"},
      {"no roles", "{\"server\":" + U1 + "}", "missing field `roles`"},
      {"roles null", "{\"server\":" + U1 + ",\"roles\":null}",
       "invalid type: null, expected a sequence"},
      {"role of id and name", "{\"server\":" + U1 + ",\"roles\":[" + role + "}]}", "ok"},
      {"permissions at the top",
       "{\"server\":" + U1 + ",\"roles\":[" + role + ",\"permissions\":4294967295}]}", "ok"},
      {"permissions above",
       "{\"server\":" + U1 + ",\"roles\":[" + role + ",\"permissions\":4294967296}]}",
       "invalid value: integer `4294967296`, expected u32"},
      {"permissions negative",
       "{\"server\":" + U1 + ",\"roles\":[" + role + ",\"permissions\":-1}]}",
       "invalid value: integer `-1`, expected u32"},
      {"admin null", "{\"server\":" + U1 + ",\"roles\":[" + role + ",\"admin\":null}]}",
       "invalid type: null, expected a boolean"},
      {"position null", "{\"server\":" + U1 + ",\"roles\":[" + role + ",\"position\":null}]}",
       "ok"},
      {"role array of the id", "{\"server\":" + U1 + ",\"roles\":[[" + U3 + "]]}",
       length_failure(1, "Role", 8)},
      {"role without name", "{\"server\":" + U1 + ",\"roles\":[{\"id\":" + U3 + "}]}",
       "missing field `name`"},
      {"role without id and name", "{\"server\":" + U1 + ",\"roles\":[{}]}", "missing field `id`"},
      {"a role as a string", "{\"server\":" + U1 + ",\"roles\":[\"r\"]}",
       R"(invalid type: string "r", expected struct Role)"},
  });
  const auto roles =
      read_both<Roles>("{\"server\":" + U1 + ",\"roles\":[" + role +
                       R"(,"isDefault":true,"administrator":true},[)" + U3 + ",\"mod\"]]}");
  ASSERT_EQ(roles.roles.size(), 2u);
  EXPECT_EQ(roles.roles[0], roles.roles[1]);
  EXPECT_FALSE(roles.roles[0].is_default || roles.roles[0].admin || roles.roles[0].color);
}

}  // namespace
}  // namespace tivak::core::line::testing
