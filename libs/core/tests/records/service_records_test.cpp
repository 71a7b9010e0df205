#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/records/audio_device.hpp"
#include "core/records/clip.hpp"
#include "core/records/server_ban.hpp"
#include "core/records/voice_region.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

template <class T>
std::string written(const T& record) {
  const std::string text = json::dump(json::to_value(record));
  EXPECT_EQ(json::to_text(record), text);
  return text;
}

TEST(ServiceRecordsWritten, EmptyListsAreEmptyArrays) {
  EXPECT_EQ(written(std::vector<ServerBan>{}), "[]");
  EXPECT_EQ(written(std::vector<VoiceRegion>{}), "[]");
  EXPECT_EQ(written(std::vector<AudioDevice>{}), "[]");
}

TEST(ServiceRecordsWritten, BansKeepTheServiceText) {
  ServerBan ban;
  ban.user_id = "u1";
  ban.reason = "spam";
  ban.created_at = "yesterday-ish";
  EXPECT_EQ(written(std::vector<ServerBan>{ban}),
            R"([{"userId":"u1","nickname":null,"avatarUrl":null,"avatarColor":null,)"
            R"("reason":"spam","bannedById":null,"bannedByNickname":null,)"
            R"("createdAt":"yesterday-ish"}])");
}

TEST(ServiceRecordsWritten, RegionsWithAndWithoutPing) {
  const std::vector<VoiceRegion> regions = {
      {"eu", true, std::nullopt, std::nullopt},
      {"us", false, "us.ping", std::nullopt},
      {"ap", true, "ap.ping", 65535},
  };
  EXPECT_EQ(written(regions),
            R"([{"id":"eu","available":true,"pingHost":null,"pingPort":null},)"
            R"({"id":"us","available":false,"pingHost":"us.ping","pingPort":null},)"
            R"({"id":"ap","available":true,"pingHost":"ap.ping","pingPort":65535}])");
}

TEST(ServiceRecordsWritten, ClipLibraryBeforeAndAfterLoading) {
  EXPECT_EQ(written(ClipLibrary{}), R"({"uploaded":null,"quota":null,"error":false})");

  ClipLibrary loaded;
  ClipDto clip;
  clip.id = "c";
  clip.url = "u";
  clip.created_at = "t";
  loaded.uploaded = std::vector<ClipDto>{clip};
  loaded.quota = ClipQuota{1.5, std::numeric_limits<double>::quiet_NaN()};
  loaded.error = true;
  EXPECT_EQ(written(loaded),
            R"({"uploaded":[{"id":"c","url":"u","contentType":null,"sizeMb":null,)"
            R"("durationSeconds":null,"name":null,"game":null,"createdAt":"t","shareUrl":null,)"
            R"("thumbnailUrl":null}],"quota":{"used":1.5,"limit":null},"error":true})");
  EXPECT_EQ(written(ClipQuota{0, 10}), R"({"used":0.0,"limit":10.0})");
}

TEST(ServiceRecordsWritten, AudioDevicesKeepTheSnakeCaseKey) {
  AudioDeviceLists lists;
  lists.inputs = {{"mic-1", "Mic", true}};
  lists.outputs = {{"spk", "Speakers \"Pro\"", false}};
  EXPECT_EQ(written(lists),
            R"({"inputs":[{"id":"mic-1","name":"Mic","is_default":true}],)"
            R"("outputs":[{"id":"spk","name":"Speakers \"Pro\"","is_default":false}]})");
}

}  // namespace
}  // namespace tivak::core
