// New messages and the changes to messages the client holds: edits, embeds, removals, pins and
// reactions.

#include <algorithm>
#include <utility>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/apply/toast_text.hpp"
#include "core/state/line_message_parts.hpp"
#include "core/state/notification_pref.hpp"
#include "core/wisps/wisp_json.hpp"

namespace tivak::core {
namespace {

MessageKind message_kind(const std::optional<base::json::Open<line::MessageKind>>& kind) {
  switch (preview_kind(kind)) {
    case PreviewKind::none:
      return MessageKind::normal;
    case PreviewKind::call:
      return MessageKind::call;
    case PreviewKind::joined:
      return MessageKind::join;
    case PreviewKind::other:
      return MessageKind::unknown;
  }
  return MessageKind::normal;
}

CallStatus call_status(const base::json::Open<line::CallState>& state) {
  const auto word = state.word();
  if (word == line::CallState::ended) return CallStatus::ended;
  if (word == line::CallState::missed) return CallStatus::missed;
  return CallStatus::ongoing;  // "ongoing" and words this client does not know
}

std::optional<base::json::Value> card_value(const std::optional<line::Card>& card) {
  if (!card) return std::nullopt;
  return card_json(*card);
}

ReplySnapshot reply_snapshot(const line::Reply& reply) {
  ReplySnapshot snapshot;
  snapshot.id = text_of(reply.id);
  snapshot.content = reply.text.value_or("");
  snapshot.author_nickname = reply.name;
  snapshot.author_id = text_of(reply.author);
  snapshot.attachments = attachments_from_files(reply.files);
  return snapshot;
}

ThreadReply thread_reply(const EventContext& ctx, line::Message& record) {
  ThreadReply reply;
  reply.id = text_of(record.id);
  reply.content = record.text.value_or("");
  reply.author_id = text_of(record.author);
  reply.author_nickname = record.name;
  reply.author_avatar_url = avatar_address(ctx, reply.author_id, record.avatar);
  reply.created_at = static_cast<std::int64_t>(record.at);
  reply.is_edited = record.edited.has_value();
  reply.attachments = attachments_from_files(record.files);
  reply.card = card_value(record.card);
  return reply;
}

ChatMessage chat_message(const EventContext& ctx, line::Message& record) {
  ChatMessage m;
  m.id = text_of(record.id);
  m.content = record.text.value_or("");
  m.type = message_kind(record.kind);
  m.channel_id = text_of(record.channel);
  m.author_id = text_of(record.author);
  m.author_nickname = std::move(record.name);
  m.author_avatar_url = avatar_address(ctx, m.author_id, record.avatar);
  m.imported_author_name = std::move(record.imported);
  m.created_at = static_cast<std::int64_t>(record.at);
  m.is_edited = record.edited.has_value();
  m.server_id = text_of(record.server);
  m.attachments = attachments_from_files(record.files);
  if (record.reply) {
    m.reply_to_message_id = text_of(record.reply->id);
    m.reply_to = reply_snapshot(*record.reply);
  }
  if (record.call) {
    CallEventInfo call;
    call.status = call_status(record.call->state);
    call.caller_id = text_of(record.call->caller);
    call.started_at = m.created_at;
    call.duration_seconds = record.call->seconds;
    m.call = std::move(call);
  }
  m.card = card_value(record.card);
  if (record.run) m.run = message_run(*record.run);
  return m;
}

bool holds_message(const State& state, std::string_view channel, std::string_view id) {
  const MessageList* list = state.messages.channel(channel);
  return list && std::any_of(list->begin(), list->end(),
                             [&](const SharedMessage& m) { return m->id == id; });
}

void learn_author(State& state, const ChatMessage& m) {
  state.learn_people({KnownPerson::make(m.author_id, m.author_nickname, m.author_avatar_url,
                                        std::nullopt, std::nullopt, std::nullopt)});
}

// The author wrote, so the author no longer types there.
void stop_typing(State& state, const std::string& channel, const std::string& author) {
  auto& typers = state.typing.typers;
  const auto entry = typers.find(channel);
  if (entry == typers.end()) return;
  const bool was_typing = entry->second.erase(author) > 0;
  if (entry->second.empty()) typers.erase(entry);
  if (was_typing) state.record(Change::about(ChangeKind::typing, channel));
}

void messages_changed(State& state, std::string channel) {
  state.record(Change::about(ChangeKind::messages, std::move(channel)));
}

// A thread reply lives in its parent message, and only while the parent is held.
void apply_thread_reply(EventContext& ctx, line::Message& record, const std::string& channel) {
  auto reply = thread_reply(ctx, record);
  auto* list = ctx.state.messages.cache.find(channel);
  if (!list) return;
  const std::string parent = text_of(*record.parent);
  const auto it = std::find_if(list->begin(), list->end(),
                               [&](const SharedMessage& m) { return m->id == parent; });
  if (it == list->end()) return;
  ChatMessage& message = make_mut(*it);
  const bool known = std::any_of(message.thread_replies.begin(), message.thread_replies.end(),
                                 [&](const ThreadReply& r) { return r.id == reply.id; });
  if (!known) message.thread_replies.push_back(std::move(reply));
  messages_changed(ctx.state, channel);
}

// The message, or the thread reply within its parent, that an event names. The message is
// made this state's own as soon as it is found, also when the reply then is missing.
struct Target {
  ChatMessage* message = nullptr;
  ThreadReply* reply = nullptr;
  bool found() const { return message != nullptr; }
};

Target find_target(State& state, std::string_view channel, std::string_view id,
                   const std::optional<std::string>& parent) {
  auto* list = state.messages.cache.find(channel);
  if (!list) return {};
  const std::string_view wanted = parent ? std::string_view(*parent) : id;
  const auto it = std::find_if(list->begin(), list->end(),
                               [&](const SharedMessage& m) { return m->id == wanted; });
  if (it == list->end()) return {};
  ChatMessage& message = make_mut(*it);
  if (!parent) return {&message, nullptr};
  const auto reply = std::find_if(message.thread_replies.begin(), message.thread_replies.end(),
                                  [&](const ThreadReply& r) { return r.id == id; });
  if (reply == message.thread_replies.end()) return {};
  return {&message, &*reply};
}

template <class T>
void edit_body(T& target, std::string text, std::vector<Attachment> attachments, bool edited,
               std::optional<base::json::Value>& card) {
  target.content = std::move(text);
  target.attachments = std::move(attachments);
  if (edited) target.is_edited = true;
  // An edit without a card takes a held card away.
  if (card || target.card) target.card = std::move(card);
}

void missed_call_toast(EventContext& ctx, const std::string& channel, const std::string& caller) {
  State& state = ctx.state;
  state.unread.bump(channel, UnreadMarks::Bump::add, 1);
  state.record(ChangeKind::unread);
  auto toast = toast_of(ToastKind::missed_call);
  toast.channel = channel;
  if (const KnownPerson* person = state.profiles.find(caller)) {
    toast.author = person->nickname;
    toast.icon = person->avatar_url;
  }
  ctx.toast(std::move(toast));
}

}  // namespace

void apply_message(EventContext& ctx, line::Message record) {
  State& state = ctx.state;
  const std::string channel = text_of(record.channel);
  if (is_removed(state, channel)) return;
  note_wisp_run(state, ctx.now, record.run);

  if (record.parent) {
    apply_thread_reply(ctx, record, channel);
    return;
  }

  ChatMessage message = chat_message(ctx, record);
  const std::int64_t at = message.created_at;

  if (message.type == MessageKind::call) {
    learn_author(state, message);
    state.put_message(std::move(message));
    state.touch_conversation(channel, at);
    return;
  }
  if (holds_message(state, channel, message.id)) {
    state.put_message(std::move(message));
    return;
  }

  learn_author(state, message);
  stop_typing(state, channel, message.author_id);

  const bool viewing = state.is_viewing(channel);
  const bool foreign = !is_own(state, message.author_id);
  std::optional<std::string> read_up_to;
  std::optional<ToastChange> toast;
  if (foreign && viewing) {
    read_up_to = message.id;
  } else if (foreign) {
    const auto said = ToastText::from_preview(
        message.content, static_cast<std::uint32_t>(message.attachments.size()),
        preview_kind(record.kind));
    toast = toast_of(message.server_id ? ToastKind::server_message : ToastKind::dm);
    toast->server = message.server_id;
    toast->channel = channel;
    toast->author = message.author_nickname;
    toast->text = said.text;
    toast->tag = said.said;
    toast->icon = message.author_avatar_url;
  }
  const std::optional<std::string> server = message.server_id;
  const std::string author = message.author_id;

  state.put_message(std::move(message));
  state.touch_conversation(channel, at);

  if (read_up_to) {
    ctx.push(MarkRead{channel, std::move(*read_up_to)});
    return;
  }
  if (!toast) return;  // the user's own message

  state.unread.bump(channel, UnreadMarks::Bump::add, 1);
  state.record(ChangeKind::unread);
  if (is_blocked(state, author)) return;
  if (server) {
    if (notification_pref(state.settings, *server, channel) != NotificationLevel::all) return;
    if (auto icon = server_icon(state, *server)) toast->icon = std::move(icon);
  }
  ctx.toast(std::move(*toast));
}

void apply_message_edit(EventContext& ctx, line::MessageEdit edit) {
  State& state = ctx.state;
  note_wisp_run(state, ctx.now, edit.run);
  const std::string channel = text_of(edit.channel);
  const std::string id = text_of(edit.id);
  const auto parent = text_of(edit.parent);
  std::string text = edit.text.value_or("");
  auto attachments = attachments_from_files(edit.files);
  auto card = card_value(edit.card);
  const bool edited = edit.edited.has_value();

  const Target target = find_target(state, channel, id, parent);
  if (parent) {
    if (!target.found()) return;
    edit_body(*target.reply, std::move(text), std::move(attachments), edited, card);
    messages_changed(state, channel);
    return;
  }
  if (!edit.call) {
    if (!target.found()) return;
    edit_body(*target.message, std::move(text), std::move(attachments), edited, card);
    messages_changed(state, channel);
    return;
  }

  const line::CallInfo& call = *edit.call;
  const std::string caller = text_of(call.caller);
  if (target.found()) {
    ChatMessage& message = *target.message;
    message.content = std::move(text);
    message.attachments = std::move(attachments);
    CallEventInfo info;
    info.caller_id = caller;
    info.duration_seconds = call.seconds;
    info.started_at = message.call ? message.call->started_at : message.created_at;
    info.status = call_status(call.state);
    message.call = std::move(info);
    messages_changed(state, channel);
  }
  if (call.state == line::CallState::missed && !is_own(state, caller) &&
      !state.is_viewing(channel)) {
    missed_call_toast(ctx, channel, caller);
  }
}

void apply_message_embeds(State& state, line::MessageEmbeds embeds) {
  const std::string channel = text_of(embeds.channel);
  const Target target = find_target(state, channel, text_of(embeds.id), text_of(embeds.parent));
  if (!target.found()) return;
  auto values = embeds_to_values(embeds.embeds);
  if (target.reply) {
    target.reply->embeds = std::move(values);
  } else {
    target.message->embeds = std::move(values);
  }
  messages_changed(state, channel);
}

void apply_message_gone(State& state, const line::MessageGone& gone) {
  const std::string channel = text_of(gone.channel);
  const std::string id = text_of(gone.id);
  if (!gone.parent) {
    if (state.messages.remove_message(channel, id)) messages_changed(state, channel);
    return;
  }
  auto* list = state.messages.cache.find(channel);
  if (!list) return;
  const std::string parent = text_of(*gone.parent);
  const auto it = std::find_if(list->begin(), list->end(),
                               [&](const SharedMessage& m) { return m->id == parent; });
  if (it == list->end()) return;
  std::erase_if(make_mut(*it).thread_replies, [&](const ThreadReply& r) { return r.id == id; });
  messages_changed(state, channel);
}

void apply_message_pin(State& state, const line::MessagePin& pin) {
  const std::string channel = text_of(pin.channel);
  const Target target = find_target(state, channel, text_of(pin.id), text_of(pin.parent));
  if (!target.found()) return;
  std::optional<std::int64_t> pinned;
  if (pin.pinned) pinned = static_cast<std::int64_t>(*pin.pinned);
  if (target.reply) {
    target.reply->pinned_at = pinned;
  } else {
    target.message->pinned_at = pinned;
  }
  messages_changed(state, channel);
}

void apply_reaction(State& state, line::Reaction reaction) {
  const std::string channel = text_of(reaction.channel);
  const std::string message = text_of(reaction.message);
  const std::string user = text_of(reaction.user);
  const auto parent = text_of(reaction.parent);
  std::optional<std::string_view> reply;
  if (parent) reply = *parent;
  const bool found =
      reaction.on ? state.messages.add_reaction(
                        channel, message, reply,
                        Reaction{std::move(reaction.emoji), user, std::move(reaction.name)})
                  : state.messages.remove_reaction(channel, message, reply, reaction.emoji, user);
  if (found) messages_changed(state, channel);
}

}  // namespace tivak::core
