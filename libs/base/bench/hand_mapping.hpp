#pragma once

// The comparison road for the reading benchmark: nlohmann's own parser, then a mapping by hand
// from its value into the same records, written the way such code usually is (at() for
// required keys, find() for optional ones). Failures throw, as nlohmann's accessors do.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "line_samples.hpp"

namespace tivak::base::json::samples::hand {

inline Uuid uuid_text(std::string_view text) {
  auto id = Uuid::parse(text);
  if (!id) throw std::runtime_error(id.error());
  return *id;
}

template <class J>
Uuid uuid(const J& j) {
  return uuid_text(j.template get_ref<const std::string&>());
}

template <class J>
std::string text(const J& j) {
  return j.template get<std::string>();
}

// An optional member: absent or null gives none.
template <class J>
const J* member(const J& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

template <class J>
std::optional<std::string> opt_text(const J& j, const char* key) {
  if (const J* v = member(j, key)) return text(*v);
  return std::nullopt;
}

template <class J>
std::optional<Uuid> opt_uuid(const J& j, const char* key) {
  if (const J* v = member(j, key)) return uuid(*v);
  return std::nullopt;
}

template <class N, class J>
std::optional<N> opt_number(const J& j, const char* key) {
  if (const J* v = member(j, key)) return v->template get<N>();
  return std::nullopt;
}

template <class E, class J>
Open<E> word(const J& j) {
  return Open<E>::from_text(j.template get_ref<const std::string&>());
}

template <class E, class J>
std::optional<Open<E>> opt_word(const J& j, const char* key) {
  if (const J* v = member(j, key)) return word<E>(*v);
  return std::nullopt;
}

template <class T, class J, class Map>
std::vector<T> list(const J& j, const char* key, Map map) {
  std::vector<T> out;
  auto it = j.find(key);
  if (it == j.end()) return out;
  out.reserve(it->size());
  for (const auto& element : it->template get_ref<const typename J::array_t&>()) {
    out.push_back(map(element));
  }
  return out;
}

template <class J>
File file(const J& j) {
  File f;
  f.id = uuid(j.at("id"));
  f.url = text(j.at("url"));
  f.name = opt_text(j, "name");
  f.type = opt_text(j, "type");
  f.mb = opt_number<double>(j, "mb");
  f.w = opt_number<std::uint32_t>(j, "w");
  f.h = opt_number<std::uint32_t>(j, "h");
  f.expires = opt_number<std::uint64_t>(j, "expires");
  return f;
}

template <class J>
Reply reply(const J& j) {
  Reply r;
  r.id = uuid(j.at("id"));
  r.author = opt_uuid(j, "author");
  r.name = opt_text(j, "name");
  r.text = opt_text(j, "text");
  r.files = list<File>(j, "files", file<J>);
  return r;
}

template <class J>
CallInfo call_info(const J& j) {
  CallInfo c;
  c.state = word<CallState>(j.at("state"));
  c.caller = uuid(j.at("caller"));
  c.seconds = opt_number<std::uint32_t>(j, "seconds");
  return c;
}

template <class J>
Embed embed(const J& j) {
  Embed e;
  e.url = text(j.at("url"));
  e.host = text(j.at("host"));
  e.kind = opt_word<EmbedKind>(j, "kind");
  e.site = opt_text(j, "site");
  e.title = opt_text(j, "title");
  e.text = opt_text(j, "text");
  e.image = opt_text(j, "image");
  e.w = opt_number<std::uint32_t>(j, "w");
  e.h = opt_number<std::uint32_t>(j, "h");
  if (const J* v = member(j, "video")) {
    EmbedVideo& video = e.video.emplace();
    video.url = text(v->at("url"));
    video.type = text(v->at("type"));
    video.w = opt_number<std::uint32_t>(*v, "w");
    video.h = opt_number<std::uint32_t>(*v, "h");
  }
  e.seconds = opt_number<std::uint32_t>(j, "seconds");
  e.app = opt_text(j, "app");
  return e;
}

template <class J>
Reaction reaction(const J& j) {
  Reaction r;
  r.emoji = text(j.at("emoji"));
  r.count = j.at("count").template get<std::uint32_t>();
  r.users = list<Uuid>(j, "users", uuid<J>);
  if (const J* v = member(j, "me")) r.me = v->template get<bool>();
  return r;
}

template <class J>
Message message(const J& j) {
  Message m;
  m.server = opt_uuid(j, "server");
  m.id = uuid(j.at("id"));
  m.channel = uuid(j.at("channel"));
  m.parent = opt_uuid(j, "parent");
  m.author = uuid(j.at("author"));
  m.name = opt_text(j, "name");
  m.avatar = opt_text(j, "avatar");
  m.text = opt_text(j, "text");
  m.at = j.at("at").template get<std::uint64_t>();
  m.edited = opt_number<std::uint64_t>(j, "edited");
  if (const J* v = member(j, "reply")) m.reply = reply(*v);
  m.files = list<File>(j, "files", file<J>);
  m.embeds = list<Embed>(j, "embeds", embed<J>);
  m.reactions = list<Reaction>(j, "reactions", reaction<J>);
  m.kind = opt_word<MessageKind>(j, "kind");
  if (const J* v = member(j, "call")) m.call = call_info(*v);
  m.imported = opt_text(j, "imported");
  return m;
}

template <class J>
Member member_of(const J& j) {
  Member m;
  m.server = uuid(j.at("server"));
  m.user = uuid(j.at("user"));
  m.name = opt_text(j, "name");
  m.avatar = opt_text(j, "avatar");
  m.avatar_color = opt_text(j, "avatarColor");
  m.banner = opt_text(j, "banner");
  m.banner_color = opt_text(j, "bannerColor");
  m.status = opt_text(j, "status");
  m.flags = opt_number<std::uint32_t>(j, "flags");
  m.presence = opt_word<PresenceWord>(j, "presence");
  m.activity = opt_text(j, "activity");
  m.joined = j.at("joined").template get<std::uint64_t>();
  m.role_ids = list<Uuid>(j, "roleIds", uuid<J>);
  return m;
}

template <class J>
void user_maps(const J& j, PresenceMap& presence, ActivityMap& activity) {
  if (auto it = j.find("presence"); it != j.end()) {
    for (const auto& [key, value] : it->items())
      presence.put(uuid_text(key), word<PresenceWord>(value));
  }
  if (auto it = j.find("activity"); it != j.end()) {
    for (const auto& [key, value] : it->items()) {
      activity.put(uuid_text(key), value.is_null() ? std::nullopt : std::optional(text(value)));
    }
  }
}

template <class J>
MembersPage members_page(const J& j) {
  MembersPage page;
  page.server = uuid(j.at("server"));
  page.members = list<Member>(j, "members", member_of<J>);
  user_maps(j, page.presence, page.activity);
  return page;
}

template <class J>
Preview preview(const J& j) {
  Preview p;
  p.author = opt_uuid(j, "author");
  p.name = opt_text(j, "name");
  p.text = opt_text(j, "text");
  p.file_count = opt_number<std::uint32_t>(j, "fileCount");
  p.kind = opt_word<MessageKind>(j, "kind");
  return p;
}

template <class J>
DigestEntry digest_entry(const J& j) {
  DigestEntry e;
  e.channel = uuid(j.at("channel"));
  const auto& authors = j.at("authors");
  e.authors.reserve(authors.size());
  for (const auto& pair : authors) {
    e.authors.emplace_back(uuid(pair.at(0)), pair.at(1).template get<std::uint32_t>());
  }
  e.at = opt_number<std::uint64_t>(j, "at");
  if (const J* v = member(j, "last")) e.last = preview(*v);
  if (const J* v = member(j, "prev")) e.prev = preview(*v);
  return e;
}

template <class J>
Digest digest(const J& j) {
  Digest d;
  d.server = uuid(j.at("server"));
  d.channels = list<DigestEntry>(j, "channels", digest_entry<J>);
  user_maps(j, d.presence, d.activity);
  return d;
}

}  // namespace tivak::base::json::samples::hand
