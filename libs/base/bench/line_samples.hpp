#pragma once

// Line-shaped records for the reading benchmark: a chat message with its author, files,
// embeds and reactions; a page of server members; a server digest with per-channel entries
// and previews. They stand in for the real line records, which live with their family.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::base::json::samples {

enum class MessageKind : std::uint8_t { call, joined };
constexpr auto json_words(MessageKind) {
  return std::to_array<std::string_view>({"call", "joined"});
}

enum class CallState : std::uint8_t { ongoing, ended, missed };
constexpr auto json_words(CallState) {
  return std::to_array<std::string_view>({"ongoing", "ended", "missed"});
}

enum class EmbedKind : std::uint8_t { image };
constexpr auto json_words(EmbedKind) {
  return std::to_array<std::string_view>({"image"});
}

enum class PresenceWord : std::uint8_t { online, away, dnd, mobile, offline };
constexpr auto json_words(PresenceWord) {
  return std::to_array<std::string_view>({"online", "away", "dnd", "mobile", "offline"});
}

struct File {
  Uuid id;
  std::string url;
  std::optional<std::string> name;
  std::optional<std::string> type;
  std::optional<double> mb;
  std::optional<std::uint32_t> w;
  std::optional<std::uint32_t> h;
  std::optional<std::uint64_t> expires;

  static constexpr auto json_record() {
    return record<File>(
        "File", required("id", &File::id), required("url", &File::url),
        optional("name", &File::name).when_set(), optional("type", &File::type).when_set(),
        optional("mb", &File::mb).when_set(), optional("w", &File::w).when_set(),
        optional("h", &File::h).when_set(), optional("expires", &File::expires).when_set());
  }
  friend bool operator==(const File&, const File&) = default;
};

struct Reply {
  Uuid id;
  std::optional<Uuid> author;
  std::optional<std::string> name;
  std::optional<std::string> text;
  std::vector<File> files;

  static constexpr auto json_record() {
    return record<Reply>(
        "Reply", required("id", &Reply::id), optional("author", &Reply::author).when_set(),
        optional("name", &Reply::name).when_set(), optional("text", &Reply::text).when_set(),
        defaulted("files", &Reply::files).when_set());
  }
  friend bool operator==(const Reply&, const Reply&) = default;
};

struct CallInfo {
  Open<CallState> state;
  Uuid caller;
  std::optional<std::uint32_t> seconds;

  static constexpr auto json_record() {
    return record<CallInfo>("CallInfo", required("state", &CallInfo::state),
                            required("caller", &CallInfo::caller),
                            optional("seconds", &CallInfo::seconds).when_set());
  }
  friend bool operator==(const CallInfo&, const CallInfo&) = default;
};

struct EmbedVideo {
  std::string url;
  std::string type;
  std::optional<std::uint32_t> w;
  std::optional<std::uint32_t> h;

  static constexpr auto json_record() {
    return record<EmbedVideo>("EmbedVideo", required("url", &EmbedVideo::url),
                              required("type", &EmbedVideo::type),
                              optional_defaulted("w", &EmbedVideo::w).when_set(),
                              optional_defaulted("h", &EmbedVideo::h).when_set());
  }
  friend bool operator==(const EmbedVideo&, const EmbedVideo&) = default;
};

struct Embed {
  std::string url;
  std::string host;
  std::optional<Open<EmbedKind>> kind;
  std::optional<std::string> site;
  std::optional<std::string> title;
  std::optional<std::string> text;
  std::optional<std::string> image;
  std::optional<std::uint32_t> w;
  std::optional<std::uint32_t> h;
  std::optional<EmbedVideo> video;
  std::optional<std::uint32_t> seconds;
  std::optional<std::string> app;

  static constexpr auto json_record() {
    return record<Embed>(
        "Embed", required("url", &Embed::url), required("host", &Embed::host),
        optional("kind", &Embed::kind).when_set(), optional("site", &Embed::site).when_set(),
        optional("title", &Embed::title).when_set(), optional("text", &Embed::text).when_set(),
        optional("image", &Embed::image).when_set(), optional("w", &Embed::w).when_set(),
        optional("h", &Embed::h).when_set(), optional("video", &Embed::video).when_set(),
        optional("seconds", &Embed::seconds).when_set(), optional("app", &Embed::app).when_set());
  }
  friend bool operator==(const Embed&, const Embed&) = default;
};

struct Reaction {
  std::string emoji;
  std::uint32_t count = 0;
  std::vector<Uuid> users;
  bool me = false;

  static constexpr auto json_record() {
    return record<Reaction>("Reaction", required("emoji", &Reaction::emoji),
                            required("count", &Reaction::count),
                            defaulted("users", &Reaction::users), defaulted("me", &Reaction::me));
  }
  friend bool operator==(const Reaction&, const Reaction&) = default;
};

struct Message {
  std::optional<Uuid> server;
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;
  Uuid author;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> text;
  std::uint64_t at = 0;
  std::optional<std::uint64_t> edited;
  std::optional<Reply> reply;
  std::vector<File> files;
  std::vector<Embed> embeds;
  std::vector<Reaction> reactions;
  std::optional<Open<MessageKind>> kind;
  std::optional<CallInfo> call;
  std::optional<std::string> imported;

  static constexpr auto json_record() {
    return record<Message>(
        "Message", optional("server", &Message::server).when_set(), required("id", &Message::id),
        required("channel", &Message::channel), optional("parent", &Message::parent).when_set(),
        required("author", &Message::author), optional("name", &Message::name).when_set(),
        optional("avatar", &Message::avatar).when_set(),
        optional("text", &Message::text).when_set(), required("at", &Message::at),
        optional("edited", &Message::edited).when_set(),
        optional("reply", &Message::reply).when_set(),
        defaulted("files", &Message::files).when_set(),
        defaulted("embeds", &Message::embeds).when_set(),
        defaulted("reactions", &Message::reactions).when_set(),
        optional("kind", &Message::kind).when_set(), optional("call", &Message::call).when_set(),
        optional("imported", &Message::imported).when_set());
  }
  friend bool operator==(const Message&, const Message&) = default;
};

struct Member {
  Uuid server;
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> avatar_color;
  std::optional<std::string> banner;
  std::optional<std::string> banner_color;
  std::optional<std::string> status;
  std::optional<std::uint32_t> flags;
  std::optional<Open<PresenceWord>> presence;
  std::optional<std::string> activity;
  std::uint64_t joined = 0;
  std::vector<Uuid> role_ids;

  static constexpr auto json_record() {
    return record<Member>(
        "Member", required("server", &Member::server), required("user", &Member::user),
        optional("name", &Member::name).when_set(), optional("avatar", &Member::avatar).when_set(),
        optional("avatarColor", &Member::avatar_color).when_set(),
        optional("banner", &Member::banner).when_set(),
        optional("bannerColor", &Member::banner_color).when_set(),
        optional("status", &Member::status).when_set(),
        optional("flags", &Member::flags).when_set(),
        optional("presence", &Member::presence).when_set(),
        optional("activity", &Member::activity).when_set(), required("joined", &Member::joined),
        defaulted("roleIds", &Member::role_ids).when_set());
  }
  friend bool operator==(const Member&, const Member&) = default;
};

using PresenceMap = OrderedMap<Uuid, Open<PresenceWord>>;
using ActivityMap = OrderedMap<Uuid, std::optional<std::string>>;

// One page of a server's member list, with the listed members' presence and activity.
struct MembersPage {
  Uuid server;
  std::vector<Member> members;
  PresenceMap presence;
  ActivityMap activity;

  static constexpr auto json_record() {
    return record<MembersPage>("MembersPage", required("server", &MembersPage::server),
                               defaulted("members", &MembersPage::members),
                               defaulted("presence", &MembersPage::presence),
                               defaulted("activity", &MembersPage::activity));
  }
  friend bool operator==(const MembersPage&, const MembersPage&) = default;
};

struct Preview {
  std::optional<Uuid> author;
  std::optional<std::string> name;
  std::optional<std::string> text;
  std::optional<std::uint32_t> file_count;
  std::optional<Open<MessageKind>> kind;

  static constexpr auto json_record() {
    return record<Preview>("Preview", optional_defaulted("author", &Preview::author).when_set(),
                           optional_defaulted("name", &Preview::name).when_set(),
                           optional_defaulted("text", &Preview::text).when_set(),
                           optional_defaulted("fileCount", &Preview::file_count).when_set(),
                           optional_defaulted("kind", &Preview::kind).when_set());
  }
  friend bool operator==(const Preview&, const Preview&) = default;
};

struct DigestEntry {
  Uuid channel;
  std::vector<std::pair<Uuid, std::uint32_t>> authors;
  std::optional<std::uint64_t> at;
  std::optional<Preview> last;
  std::optional<Preview> prev;

  static constexpr auto json_record() {
    return record<DigestEntry>("DigestEntry", required("channel", &DigestEntry::channel),
                               required("authors", &DigestEntry::authors),
                               optional_defaulted("at", &DigestEntry::at).when_set(),
                               optional_defaulted("last", &DigestEntry::last).when_set(),
                               optional_defaulted("prev", &DigestEntry::prev).when_set());
  }
  friend bool operator==(const DigestEntry&, const DigestEntry&) = default;
};

struct Digest {
  Uuid server;
  std::vector<DigestEntry> channels;
  PresenceMap presence;
  ActivityMap activity;

  static constexpr auto json_record() {
    return record<Digest>(
        "Digest", required("server", &Digest::server), defaulted("channels", &Digest::channels),
        defaulted("presence", &Digest::presence), defaulted("activity", &Digest::activity));
  }
  friend bool operator==(const Digest&, const Digest&) = default;
};

}  // namespace tivak::base::json::samples
