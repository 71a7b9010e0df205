#include "core/demo/seat_frames.hpp"

#include "core/demo/demo_constants.hpp"
#include "core/demo/people.hpp"

namespace tivak::core::demo::seed {
namespace {

using Value = base::json::Value;

Value frame(std::uint64_t c, std::string_view name, Value record) {
  Value out = Value::object();
  out["c"] = c;
  out["t"] = std::string(name);
  out["d"] = std::move(record);
  return out;
}

Value seat(std::string_view user_id, bool sharing) {
  const DemoPerson& who = person(user_id);
  Value record = Value::object();
  record["channel"] = std::string(kLounge);
  record["user"] = std::string(user_id);
  record["name"] = std::string(who.name);
  if (who.avatar) record["avatar"] = std::string(*who.avatar);
  if (sharing) record["sharing"] = true;
  return frame(17, "seat", std::move(record));
}

Value address_or_null(std::string_view user_id) {
  auto address = person_avatar(user_id);
  return address ? Value(*address) : Value();
}

Value notification(std::string_view id, std::string_view type, std::string_view server,
                   std::uint64_t at, Value payload) {
  Value record = Value::object();
  record["id"] = std::string(id);
  record["type"] = std::string(type);
  record["server"] = std::string(server);
  record["at"] = at;
  record["payload"] = std::move(payload);
  return frame(3, "notification", std::move(record));
}

}  // namespace

Frames seat_and_notification_events() {
  Frames frames;
  frames.push_back(seat(kBo, false));
  frames.push_back(seat(kDani, true));

  Value clips = Value::object();
  clips["channelId"] = std::string(kClips);
  clips["channelName"] = "clips";
  clips["channelType"] = "Text";
  clips["serverName"] = "Saturday Squad";
  clips["messageId"] = "0199de8f-9c46-7d4e-bf60-7b8c9d0e1f04";
  clips["authorId"] = std::string(kDani);
  clips["authorNickname"] = "dani";
  clips["authorAvatarUrl"] = address_or_null(kDani);
  clips["preview"] = "@ana olha esse";
  clips["attachments"] = 1;
  frames.push_back(notification("8d9eaf0b-1c2d-4e3f-a4b5-6c7d8e9f0a14", "mention", kSaturdaySquad,
                                1791914458404271, std::move(clips)));

  Value invite = Value::object();
  invite["channelId"] = std::string(kLounge);
  invite["channelName"] = "lounge";
  invite["serverName"] = "Saturday Squad";
  invite["inviterId"] = std::string(kBo);
  invite["inviterNickname"] = "bo";
  invite["inviterAvatarUrl"] = address_or_null(kBo);
  frames.push_back(notification("af0b1c2d-3e4f-4a5b-86c7-8e9f0a1b2c36", "voice_invite",
                                kSaturdaySquad, 1791914700004271, std::move(invite)));

  Value night = Value::object();
  night["channelId"] = std::string(kNightChat);
  night["channelName"] = "chat";
  night["channelType"] = "Text";
  night["serverName"] = "Night Owls";
  night["messageId"] = numbered_id(kNumberedPrefix, 2002);
  night["authorId"] = std::string(kCaio);
  night["authorNickname"] = "caio";
  night["preview"] = "@ana você vem hoje?";
  frames.push_back(notification("af0b1c2d-3e4f-4a5b-86c7-8e9f0a1b2c47", "mention", kNightOwls,
                                1791915000004271, std::move(night)));
  return frames;
}

}  // namespace tivak::core::demo::seed
