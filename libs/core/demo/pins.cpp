#include "core/demo/pins.hpp"

#include <algorithm>

#include "core/actor/actor.hpp"
#include "core/apply/apply_event.hpp"
#include "core/client.hpp"
#include "core/demo/demo_state.hpp"
#include "core/demo/message_frames.hpp"
#include "core/line/frame.hpp"

namespace tivak::core::demo {

boost::asio::awaitable<void> echo_event(std::shared_ptr<DemoState> demo, base::json::Value frame) {
  std::shared_ptr<ClientShared> shared = demo->client();
  if (!shared) co_return;
  auto parsed = line::Frame::parse_value(std::move(frame));
  if (!parsed) co_return;
  auto* event_frame = std::get_if<line::EventFrame>(&parsed->kind);
  if (!event_frame) co_return;
  Client client(std::move(shared));
  auto apply = [event = std::move(event_frame->event)](Actor& actor, State& state) mutable {
    apply_line_event(actor, state, std::move(event));
  };
  co_await client.request(std::move(apply));
}

boost::asio::awaitable<void> pin(std::shared_ptr<DemoState> demo, std::string channel,
                                 std::string message, bool pinned) {
  const std::int64_t pin_time = wall_ms() * 1000;
  base::json::Value record = base::json::Value::object();
  record["id"] = message;
  record["channel"] = channel;

  const std::optional<std::string> parent = demo->with_seed([&](DemoSeed& seed) {
    std::optional<std::string> holder;
    const auto list = seed.messages.find(channel);
    if (list == seed.messages.end()) return holder;
    for (const auto& held : list->second) {
      const bool has = std::any_of(held.thread_replies.begin(), held.thread_replies.end(),
                                   [&](const ThreadReply& reply) { return reply.id == message; });
      if (has) {
        holder = held.id;
        break;
      }
    }
    return holder;
  });

  demo->with_seed([&](DemoSeed& seed) {
    const auto list = seed.messages.find(channel);
    if (list == seed.messages.end()) return;
    const std::optional<std::int64_t> mark = pinned ? std::optional(pin_time) : std::nullopt;
    const std::string& sought = parent ? *parent : message;
    auto held = std::find_if(list->second.begin(), list->second.end(),
                             [&](const ChatMessage& m) { return m.id == sought; });
    if (held == list->second.end()) return;
    if (!parent) {
      held->pinned_at = mark;
      return;
    }
    for (auto& reply : held->thread_replies) {
      if (reply.id == message) reply.pinned_at = mark;
    }
  });

  if (parent) record["parent"] = *parent;
  if (pinned) record["pinned"] = pin_time;
  base::json::Value frame = seed::event_frame("message.pin", std::move(record));
  co_await echo_event(std::move(demo), std::move(frame));
}

ChatMessage reply_as_message(const ChatMessage& holder, const ThreadReply& reply) {
  ChatMessage message;
  message.id = reply.id;
  message.content = reply.content;
  message.author_id = reply.author_id;
  message.author_nickname = reply.author_nickname;
  message.author_avatar_url = reply.author_avatar_url;
  message.created_at = reply.created_at;
  message.is_edited = reply.is_edited;
  message.pinned_at = reply.pinned_at;
  message.attachments = reply.attachments;
  message.reactions = reply.reactions;
  message.embeds = reply.embeds;
  message.card = reply.card;
  message.channel_id = holder.channel_id;
  message.server_id = holder.server_id;
  message.thread_parent_id = holder.id;
  return message;
}

std::vector<ChatMessage> pinned_of_channel(const std::vector<ChatMessage>& list,
                                           std::optional<std::int64_t> cursor) {
  const auto keep = [&](const std::optional<std::int64_t>& pinned_at) {
    return pinned_at && (!cursor || *pinned_at < *cursor);
  };
  std::vector<ChatMessage> selection;
  for (const auto& message : list) {
    if (keep(message.pinned_at)) selection.push_back(message);
    for (const auto& reply : message.thread_replies) {
      if (keep(reply.pinned_at)) selection.push_back(reply_as_message(message, reply));
    }
  }
  return selection;
}

}  // namespace tivak::core::demo
