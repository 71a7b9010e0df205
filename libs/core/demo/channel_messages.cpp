#include "core/demo/channel_messages.hpp"

#include <fmt/format.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/people.hpp"

namespace tivak::core::demo::seed {
namespace {

using Value = base::json::Value;

constexpr std::string_view kStreamable = "https://streamable.com/dnd1";
constexpr std::string_view kTenor =
    "https://tenor.com/view/good-night-sweet-dreams-sleep-well-sleep-tight-moon-gif-"
    "10485933642441933540";
constexpr std::string_view kYouTube = "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=200";
constexpr std::string_view kSpotify = "https://open.spotify.com/track/4cOdK2wGLETKBW3PvgPWqT";
constexpr std::string_view kSoundCloud = "https://soundcloud.com/forss/flickermood";
constexpr std::string_view kKlipy =
    "https://static.klipy.com/ii/demo/c7/d9/zGNkmMep.webp#w=498&h=249";
// The one outside picture the five previews show, in Base64.
constexpr std::string_view kPicture = "aHR0cHM6Ly9pbWcudGl2YWsuaW52YWxpZC9kZW1vL3ByZXZpZXcuanBn";

std::optional<std::string> server_of(std::string_view channel_id) {
  if (channel_id == kClips) return std::string(kSaturdaySquad);
  if (channel_id == kNightChat) return std::string(kNightOwls);
  if (channel_id == kFarmTalk) return std::string(kStardew);
  return std::nullopt;
}

Value video(std::string_view url, std::uint32_t w, std::uint32_t h) {
  Value v = Value::object();
  v["url"] = std::string(url);
  v["type"] = "video/mp4";
  v["w"] = w;
  v["h"] = h;
  return v;
}

Value preview(std::string_view url, std::string_view host, std::string_view site,
              std::string_view title) {
  Value p = Value::object();
  p["url"] = std::string(url);
  p["host"] = std::string(host);
  p["site"] = std::string(site);
  p["title"] = std::string(title);
  return p;
}

void picture(Value& p, int k, std::uint32_t w, std::uint32_t h) {
  p["image"] = fmt::format("{}/i/demo{}/{}", kEmbedHost, k, kPicture);
  p["w"] = w;
  p["h"] = h;
}

ChatMessage with_preview(ChatMessage m, const Value& p) {
  m.embeds = std::vector<Value>{p};
  return m;
}

}  // namespace

ChatMessage message(std::uint64_t number, std::string_view channel_id, std::string_view author,
                    std::string_view text, std::int64_t seconds) {
  ChatMessage m;
  m.id = numbered_id(kNumberedPrefix, number);
  m.channel_id = std::string(channel_id);
  m.author_id = std::string(author);
  m.author_nickname = std::string(person(author).name);
  m.author_avatar_url = person_avatar(author);
  m.content = std::string(text);
  m.server_id = server_of(channel_id);
  m.created_at = seconds * 1000000;
  return m;
}

std::vector<Value> link_previews() {
  std::vector<Value> list;

  Value streamable =
      preview(kStreamable, "streamable.com", "Streamable", "Watch dnd1 | Streamable");
  picture(streamable, 1, 1280, 720);
  streamable["video"] = video("https://api.streamable.com/api/v1/videos/dnd1/mp4", 1280, 720);
  streamable["seconds"] = 62;
  list.push_back(std::move(streamable));

  Value tenor = preview(kTenor, "tenor.com", "Tenor", "Good Night Sweet Dreams GIF");
  picture(tenor, 2, 302, 498);
  tenor["video"] =
      video("https://media.tenor.com/Vh0Zx5dTzPcAAAPo/good-night-sweet-dreams.mp4", 302, 498);
  tenor["seconds"] = 1;
  list.push_back(std::move(tenor));

  Value youtube = preview(kYouTube, "youtube.com", "YouTube",
                          "Rick Astley - Never Gonna Give You Up (Official Video) (4K Remaster)");
  picture(youtube, 3, 1280, 720);
  youtube["seconds"] = 214;
  list.push_back(std::move(youtube));

  Value spotify = preview(kSpotify, "open.spotify.com", "Spotify", "Never Gonna Give You Up");
  spotify["text"] = "Rick Astley - Whenever You Need Somebody - 1987";
  picture(spotify, 4, 640, 640);
  spotify["seconds"] = 214;
  spotify["app"] = "spotify:track:4cOdK2wGLETKBW3PvgPWqT";
  list.push_back(std::move(spotify));

  Value soundcloud = preview(kSoundCloud, "soundcloud.com", "SoundCloud", "Flickermood");
  soundcloud["text"] = "From the album Soundtid";
  picture(soundcloud, 5, 500, 500);
  soundcloud["seconds"] = 213;
  list.push_back(std::move(soundcloud));
  return list;
}

std::vector<std::pair<std::string, std::vector<ChatMessage>>> channel_messages() {
  const auto previews = link_previews();
  const std::string clips(kClips);

  std::vector<ChatMessage> clip_list = {
      message(1001, clips, kBo, "o ace de ontem", 1791913900),
      message(1002, clips, kCaio, "absurdo", 1791913960),
      with_preview(message(1004, clips, kBo, fmt::format("esse aqui {}", kStreamable), 1791914020),
                   previews[0]),
      with_preview(message(1005, clips, kCaio, fmt::format("boa noite {}", kTenor), 1791914100),
                   previews[1]),
      with_preview(
          message(1006, clips, kDani, fmt::format("trilha da partida {}", kYouTube), 1791914180),
          previews[2]),
      with_preview(message(1007, clips, kAna, kSpotify, 1791914260), previews[3]),
      with_preview(message(1008, clips, kBo, kSoundCloud, 1791914340), previews[4]),
      message(1009, clips, kCaio, kKlipy, 1791914400),
      message(1003, clips, kDani, "@ana olha esse", 1791914452),
  };
  // The message the demo's clips mention points to.
  clip_list.back().id = "0199de8f-9c46-7d4e-bf60-7b8c9d0e1f04";

  std::vector<ChatMessage> chat = {
      message(2000, kNightChat, kCaio, "alguém acordado?", 1791914700),
      message(2001, kNightChat, kEli, "sempre", 1791914760),
      message(2002, kNightChat, kCaio, "@ana você vem hoje?", 1791914820),
      message(2003, kNightChat, kEli, "ela vem", 1791914880),
      message(2004, kNightChat, kCaio, "café na mão", 1791914940),
  };
  std::vector<ChatMessage> farm = {
      message(3000, kFarmTalk, kDani, "plantei morango pra todo mundo", 1791915000)};
  std::vector<ChatMessage> bo = {
      message(4000, kBoDm, kBo, "ana, me empresta o headset?", 1791914300),
      message(4001, kBoDm, kAna, "tá aí?", 1791914460),
  };
  bo.back().id = "0199de8f-ad58-7e5f-8071-8c9d0e1f2a05";
  std::vector<ChatMessage> squad = {
      message(5000, kSquadDm, kDani, "fiz o grupo pra gente combinar", 1791914800),
      message(5001, kSquadDm, kBo, "boa", 1791914900),
      message(5002, kSquadDm, kDani, "sábado às 20h?", 1791915100),
  };

  std::vector<std::pair<std::string, std::vector<ChatMessage>>> lists;
  lists.reserve(5);
  lists.emplace_back(clips, std::move(clip_list));
  lists.emplace_back(std::string(kNightChat), std::move(chat));
  lists.emplace_back(std::string(kFarmTalk), std::move(farm));
  lists.emplace_back(std::string(kBoDm), std::move(bo));
  lists.emplace_back(std::string(kSquadDm), std::move(squad));
  return lists;
}

}  // namespace tivak::core::demo::seed
