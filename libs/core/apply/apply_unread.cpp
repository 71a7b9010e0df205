// Channels that turned unread while the client did not hold them: a server's digest, and the
// unread notice of a single channel whose toasts fold per server.

#include <algorithm>
#include <utility>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/apply/toast_text.hpp"
#include "core/state/notification_pref.hpp"

namespace tivak::core {
namespace {

// Already read up to `at` (on some device).
bool read_past(const State& state, std::string_view channel, std::uint64_t at) {
  const auto held = state.unread.read_up_to.find(channel);
  return held != state.unread.read_up_to.end() && held->second >= at;
}

ToastText preview_text(const line::Preview& preview) {
  return ToastText::from_preview(preview.text.value_or(""), preview.file_count.value_or(0),
                                 preview_kind(preview.kind));
}

void mark_server(State& state, const std::string& channel, const std::string& server) {
  state.channels.server_map.insert_or_assign(channel, server);
  state.record(ChangeKind::unread);
}

void digest_entry(EventContext& ctx, const std::string& server, const line::DigestEntry& entry) {
  State& state = ctx.state;
  const std::string channel = text_of(entry.channel);
  if (is_removed(state, channel) || ctx.sees(channel)) return;
  if (entry.at && read_past(state, channel, *entry.at)) return;

  std::uint64_t sum = 0;
  std::uint64_t total = 0;
  for (const auto& [author, count] : entry.authors) {
    const std::string id = text_of(author);
    if (is_own(state, id)) continue;
    sum += count;
    if (!is_blocked(state, id)) total += count;
  }
  if (sum == 0) return;
  const auto clamp = [](std::uint64_t n) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX));
  };
  state.unread.bump(channel, UnreadMarks::Bump::add, clamp(sum));
  mark_server(state, channel, server);

  if (total == 0) return;
  if (notification_pref(state.settings, server, channel) != NotificationLevel::all) return;

  // The preview of the first author that the user wants to hear from.
  const line::Preview* preview = nullptr;
  std::optional<std::string> author;
  const auto offer = [&](std::size_t index, const std::optional<line::Preview>& candidate) {
    if (preview || index >= entry.authors.size() || !candidate) return;
    const std::string id = text_of(entry.authors[index].first);
    if (is_own(state, id) || is_blocked(state, id)) return;
    preview = &*candidate;
    author = id;
  };
  offer(0, entry.last);
  offer(1, entry.prev);

  ToastChange toast = toast_of(preview ? ToastKind::server_message : ToastKind::new_messages);
  toast.server = server;
  toast.channel = channel;
  toast.count = clamp(total);
  toast.icon = server_icon(state, server);
  if (preview) {
    auto text = preview_text(*preview);
    toast.author = preview->name;
    toast.text = std::move(text.text);
    toast.tag = text.said;
    if (!toast.icon) {
      if (const KnownPerson* person = state.profiles.find(*author)) toast.icon = person->avatar_url;
    }
  }
  ctx.toast(std::move(toast));
}

void stamp_known(State& state, const std::string& user, std::int64_t now) {
  state.profiles.presence_stamps.insert_or_assign(user, now);
}

}  // namespace

void apply_digest(EventContext& ctx, const line::Digest& digest) {
  State& state = ctx.state;
  const std::string server = text_of(digest.server);
  for (const auto& entry : digest.channels)
    digest_entry(ctx, server, entry);

  for (const auto& [user_id, word] : digest.presence) {
    const std::string user = text_of(user_id);
    const auto at = state.profiles.index_of(user);
    if (!at) continue;
    stamp_known(state, user, ctx.now);
    const PresenceCode code = presence_from_word(word.text());
    KnownPerson& person = state.profiles.entries.at(*at).second;
    if (person.presence == code) continue;
    person.presence = code;
    state.record(Change::about(ChangeKind::presence, user));
  }
  for (const auto& [user_id, activity] : digest.activity) {
    const std::string user = text_of(user_id);
    if (!state.profiles.find(user)) continue;
    stamp_known(state, user, ctx.now);
    std::optional<std::string_view> text;
    if (activity) text = *activity;
    if (state.profiles.set_activity(user, UserActivity::from_json(text)))
      state.record(Change::about(ChangeKind::presence, user));
  }
}

void apply_unread(EventContext& ctx, const line::Unread& unread) {
  State& state = ctx.state;
  const std::string channel = text_of(unread.channel);
  const std::string server = text_of(unread.server);
  if (is_removed(state, channel) || ctx.sees(channel) || read_past(state, channel, unread.at))
    return;
  const auto author = unread.last ? text_of(unread.last->author) : std::nullopt;
  if (author && is_own(state, *author)) return;

  state.unread.bump(channel, UnreadMarks::Bump::mark, 0);
  mark_server(state, channel, server);

  if (ctx.toasts_suppressed() || (author && is_blocked(state, *author))) return;
  if (notification_pref(state.settings, server, channel) != NotificationLevel::all) return;

  PendingUnreadToast entry;
  entry.channel = channel;
  entry.channel_name = unread.name;
  entry.author_id = author;
  if (unread.last) {
    entry.author_name = unread.last->name;
    auto text = preview_text(*unread.last);
    entry.text = std::move(text.text);
    entry.said = text.said;
  }

  auto& pending = ctx.session().pending_unread_toasts;
  if (const auto held = pending.find(server); held != pending.end()) {
    // The first unread message of a channel is the one its toast names.
    const bool listed =
        std::any_of(held->second.begin(), held->second.end(),
                    [&](const PendingUnreadToast& p) { return p.channel == channel; });
    if (!listed) held->second.push_back(std::move(entry));
    return;
  }
  pending.emplace(server, std::vector<PendingUnreadToast>{std::move(entry)});
  ctx.push(FoldUnread{server});
}

}  // namespace tivak::core
