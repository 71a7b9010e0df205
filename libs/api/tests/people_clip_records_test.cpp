#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/api/clips/clip.hpp"
#include "api/api/clips/upload_target.hpp"
#include "api/api/members/member_page.hpp"
#include "api/api/profile/user_profile.hpp"
#include "api/api/roles/role.hpp"
#include "api/api/social/friend.hpp"
#include "record_reading.hpp"

namespace tivak::api {
namespace {

using testing::by_text;
using testing::by_value;
using testing::outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;
};

TEST(MemberAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"only user", R"({"userId":"u"})", "ok"},
      {"user null", R"({"userId":null})", "invalid type: null, expected a string"},
      {"roles null", R"({"roleIds":null})", "invalid type: null, expected a sequence"},
      {"negative flags", R"({"flags":-1})", "invalid value: integer `-1`, expected u32"},
      {"flags beyond u32", R"({"flags":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"activity as object", R"({"activity":{"kind":"words","text":"hi"}})",
       "invalid type: map, expected a string"},
      {"status twice", R"({"status":"a","status":"b"})", "duplicate field `status`"},
      {"array of thirteen", R"(["",null,null,null,null,null,null,null,"",null,"",[],1])",
       "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Member>(c.text)), c.expect);
  }
  const auto only = by_text<Member>(R"({"userId":"u"})");
  EXPECT_EQ(only->presence, "");
  EXPECT_EQ(only->joined_at, "");
  EXPECT_FALSE(only->flags);
  EXPECT_TRUE(only->role_ids.empty());
  EXPECT_EQ(base::json::to_value(*only).size(), 12u);
}

TEST(MemberPresenceReading, MapOfUsers) {
  const auto map = by_text<MemberPresenceMap>(
      R"({"u1":{"activity":null},"u2":["away",null],"u1":{"presence":"dnd"}})");
  ASSERT_TRUE(map);
  ASSERT_EQ(map->size(), 2u);
  EXPECT_EQ(map->find_value("u1")->presence, "dnd");
  EXPECT_EQ(*map->find_value("u2"), (MemberPresence{"away", std::nullopt}));
  EXPECT_EQ(outcome(by_text<MemberPresenceMap>("{}")), "ok");
  EXPECT_EQ(outcome(by_text<MemberPresenceMap>("null")), "invalid type: null, expected a map");
}

TEST(MemberPageReading, Table) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"me null", R"({"me":null})", "ok"},
      {"members null", R"({"members":null})", "invalid type: null, expected a sequence"},
      {"groups null", R"({"groups":null})", "invalid type: null, expected a sequence"},
      {"unknown key", R"({"total":5})", "ok"},
      {"group as pair", R"({"groups":[["online",3]]})", "ok"},
      {"group as single", R"({"groups":[["online"]]})", "ok"},
      {"group count negative", R"({"groups":[{"id":"x","count":-1}]})",
       "invalid value: integer `-1`, expected u32"},
      {"group id null", R"({"groups":[{"id":null}]})", "invalid type: null, expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<MemberPage>(c.text)), c.expect);
  }
  EXPECT_EQ(by_text<MemberPage>(R"({"groups":[["online",3]]})")->groups.front(),
            (MemberGroupCount{"online", 3}));
  EXPECT_EQ(by_text<MemberPage>(R"({"groups":[["online"]]})")->groups.front().count, 0u);
}

TEST(RoleAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"member count null", R"({"memberCount":null})", "ok"},
      {"colour null", R"({"color":null})", "ok"},
      {"name null", R"({"name":null})", "invalid type: null, expected a string"},
      {"negative position", R"({"position":-3})", "ok"},
      {"negative permissions", R"({"permissions":-1})",
       "invalid value: integer `-1`, expected u32"},
      {"position beyond i32", R"({"position":2147483648})",
       "invalid value: integer `2147483648`, expected i32"},
      {"administrator null", R"({"administrator":null})", "invalid type: null, expected a boolean"},
      {"array of eleven", R"(["","","",null,0,false,0,false,false,null,1])", "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Role>(c.text)), c.expect);
  }
  EXPECT_EQ(*by_text<Role>("{}"), Role{});
  EXPECT_EQ(outcome(by_text<std::vector<Role>>(R"([{},{"id":5}])")),
            "invalid type: integer `5`, expected a string");
}

TEST(RoleBodies, FixedKeysAndOrder) {
  EXPECT_EQ(
      base::json::to_text(RoleFields{"Mods", std::nullopt, 8, false, true}),
      R"({"name":"Mods","color":null,"permissions":8,"administrator":false,"isHoisted":true})");
  EXPECT_EQ(base::json::to_text(RoleOrdering{{{"r1", -2}, {"r2", 5}}}),
            R"({"ordering":[{"id":"r1","position":-2},{"id":"r2","position":5}]})");
  EXPECT_EQ(base::json::to_text(RoleOrdering{}), R"({"ordering":[]})");
}

TEST(FriendAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"empty list", "[]", "ok"},
      {"null list", "null", "invalid type: null, expected a sequence"},
      {"friend null user", R"([{"userId":null}])", "invalid type: null, expected a string"},
      {"friend without user", R"([{"presence":"away"}])", "ok"},
      {"activity as object", R"([{"activity":{"kind":"game"}}])",
       "invalid type: map, expected a string"},
      {"status twice", R"([{"status":"a","status":"b"}])", "duplicate field `status`"},
      {"element a number", "[1]", "invalid type: integer `1`, expected struct FriendDto"},
      {"extra member", R"([{"userId":"u","x":{"y":[1]}}])", "ok"},
      {"trailing white space", "[] \n", "ok"},
      {"trailing form feed", "[]\f", "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<std::vector<FriendDto>>(c.text)), c.expect);
  }
  const auto written = base::json::to_text(
      by_text<std::vector<FriendDto>>(R"([{"activity":"{\"kind\":\"words\",\"text\":\"hi\"}"}])")
          .value());
  EXPECT_EQ(
      written,
      R"([{"userId":"","nickname":null,"avatarUrl":null,"bannerUrl":null,"bannerColor":null,)"
      R"("avatarColor":null,"status":null,"presence":"","activity":"{\"kind\":\"words\",\"text\":\"hi\"}"}])");
}

TEST(UserProfileReading, Table) {
  EXPECT_EQ(by_text<UserProfile>("{}")->user_id, "");
  EXPECT_EQ(outcome(by_text<UserProfile>(R"({"userId":null})")),
            "invalid type: null, expected a string");
  EXPECT_EQ(*by_text<UserProfile>("[]"), UserProfile{});
  EXPECT_EQ(outcome(by_text<UserProfile>(R"({"userId":"u","flags":7})")), "ok");
  EXPECT_EQ(outcome(by_text<UserProfile>("null")),
            "invalid type: null, expected struct UserProfile");
}

TEST(ClipAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"integer size", R"({"sizeMb":12})", "ok"},
      {"size null", R"({"sizeMb":null})", "invalid type: null, expected f64"},
      {"duration null", R"({"durationSeconds":null})", "ok"},
      {"negative duration", R"({"durationSeconds":-1.5})", "ok"},
      {"id twice", R"({"id":"a","id":"b"})", "duplicate field `id`"},
      {"unlisted key twice", R"({"x":{"a":[1]},"x":[2]})", "ok"},
      {"url as number", R"({"url":1})", "invalid type: integer `1`, expected a string"},
      {"created null", R"({"createdAt":null})", "invalid type: null, expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<ClipDto>(c.text)), c.expect);
  }
  EXPECT_EQ(*by_text<ClipDto>("{}"), ClipDto{});
  EXPECT_EQ(by_text<ClipDto>(R"({"sizeMb":12})")->size_mb, 12.0);

  ClipDto clip;
  clip.id = "c";
  clip.url = "u";
  clip.size_mb = std::numeric_limits<double>::infinity();
  EXPECT_EQ(base::json::dump(base::json::to_value(clip)),
            R"({"id":"c","url":"u","contentType":"","sizeMb":null,"durationSeconds":null,)"
            R"("name":null,"game":null,"createdAt":"","shareUrl":null,"thumbnailUrl":null})");
}

TEST(BeginClipUploadReading, FlatTargetTable) {
  const std::vector<Case> cases = {
      {"parts", R"({"uploadId":"up","partUrls":["a","b"],"partSize":5242880})", "ok"},
      {"negative part size", R"({"uploadId":"up","partSize":-1})",
       "invalid value: integer `-1`, expected u64"},
      {"fractional part size", R"({"uploadId":"up","partSize":1.5})",
       "invalid type: floating point `1.5`, expected u64"},
      {"whole size written with a point", R"({"uploadId":"up","partSize":5.0})",
       "invalid type: floating point `5.0`, expected u64"},
      {"upload url null", R"({"uploadId":"up","uploadUrl":null})",
       "invalid type: null, expected a string"},
      {"no upload id", R"({"partUrls":[]})", "missing field `uploadId`"},
      {"upload id null", R"({"uploadId":null})", "invalid type: null, expected a string"},
      {"upload id twice", R"({"uploadId":"a","uploadId":"b"})", "duplicate field `uploadId`"},
      {"target key twice", R"({"uploadId":"a","form":"x","form":"y"})", "duplicate field `form`"},
      {"part url a number", R"({"uploadId":"a","partUrls":[1]})",
       "invalid type: integer `1`, expected a string"},
      {"form null and more", R"({"uploadId":"a","form":null,"other":{"x":1},"other":2})", "ok"},
      {"an array", R"(["a"])", "invalid type: sequence, expected struct BeginClipUpload"},
      {"null", "null", "invalid type: null, expected struct BeginClipUpload"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<BeginClipUpload>(c.text)), c.expect);
  }
  const auto parts =
      by_text<BeginClipUpload>(R"({"uploadId":"up","partUrls":["a","b"],"partSize":5242880})");
  EXPECT_EQ(parts->upload_id, "up");
  EXPECT_EQ(parts->target,
            (UploadTarget{std::nullopt, "", std::vector<std::string>{"a", "b"}, 5242880u}));
  EXPECT_EQ(UploadTarget::field_index("form"), 0u);
  EXPECT_EQ(UploadTarget::field_index("partSize"), 3u);
  EXPECT_EQ(UploadTarget::field_index("uploadId"), 4u);
}

}  // namespace
}  // namespace tivak::api
