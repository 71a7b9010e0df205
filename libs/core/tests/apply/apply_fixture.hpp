#pragma once

// An actor that never runs its loop, on clocks the test moves, with events read from the
// line's own JSON and applied through the one entry the line driver uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/actor/actor.hpp"
#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/apply/apply_event.hpp"
#include "core/apply/toast_text.hpp"
#include "core/line/event.hpp"

namespace tivak::core::testing {

// Ids as the line writes them, and as the state keys them.
inline constexpr std::string_view kMe = "00000000-0000-4000-8000-0000000000e1";
inline constexpr std::string_view kAda = "00000000-0000-4000-8000-0000000000a1";
inline constexpr std::string_view kBob = "00000000-0000-4000-8000-0000000000b1";
inline constexpr std::string_view kServer = "00000000-0000-4000-8000-00000000050a";
inline constexpr std::string_view kOtherServer = "00000000-0000-4000-8000-00000000050b";
inline constexpr std::string_view kChannel = "00000000-0000-4000-8000-0000000000c1";
inline constexpr std::string_view kOtherChannel = "00000000-0000-4000-8000-0000000000c2";
inline constexpr std::string_view kDm = "00000000-0000-4000-8000-0000000000d1";

class StepClocks final : public ActorClocks {
 public:
  std::int64_t wall_ms() const override { return wall_; }
  std::int64_t monotonic_ms() const override { return wall_; }
  void advance(std::int64_t ms) { wall_ += ms; }

 private:
  std::atomic<std::int64_t> wall_{1'700'000'000'000};
};

struct EventBench {
  std::shared_ptr<StateCell> cell = std::make_shared<StateCell>();
  std::shared_ptr<StepClocks> clocks = std::make_shared<StepClocks>();
  std::pair<runtime::Sender<ActorRequest>, runtime::Receiver<ActorRequest>> mailbox =
      runtime::make_channel<ActorRequest>();
  Actor actor{{},     cell,   std::move(mailbox.second), std::make_shared<ChangeSubscribers>(),
              clocks, setup()};

  static ActorSetup setup() {
    ActorSetup setup;
    setup.first_id = "this-client";
    return setup;
  }

  EventBench() {
    state().auth.user_id = std::string(kMe);
    state().profiles.self_user_id = std::string(kMe);
  }

  State& state() { return cell->state; }
  std::int64_t now() const { return clocks->wall_ms(); }
  line::ViewTracker& view() { return actor.line().view; }

  // Reads the payload as the line's reader does and applies it now.
  void apply(std::string_view name, std::string_view payload) {
    auto event = line::Event::from_text(name, payload);
    ASSERT_TRUE(event.has_value()) << name << ": " << event.error().message;
    apply_line_event(actor, state(), std::move(*event), now());
  }

  std::vector<Change> changes() { return std::exchange(state().changes, {}); }
  // "kind" or "kind:id" per change, in order; toasts as "toast:<kind number>".
  std::vector<std::string> change_names() {
    std::vector<std::string> names;
    for (const auto& change : changes()) {
      std::string name(change_name(change.kind()));
      if (const auto* toast = change.toast_content()) {
        name += ":" + std::to_string(toast->kind);
      } else if (!change.id().empty()) {
        name += ":" + change.id();
      }
      names.push_back(std::move(name));
    }
    return names;
  }
  // The toasts recorded since the last look (other changes are dropped).
  std::vector<ToastChange> toasts() {
    std::vector<ToastChange> out;
    for (const auto& change : changes()) {
      if (const auto* toast = change.toast_content()) out.push_back(*toast);
    }
    return out;
  }

  // The user looks at the channel in a focused window.
  void look_at(std::string_view channel) {
    state().app.focused = true;
    state().nav.active_channel_id = std::string(channel);
    view().active = std::string(channel);
  }
  // A held history for the channel (empty unless messages are put there).
  void hold_history(std::string_view channel, std::vector<ChatMessage> messages = {}) {
    MessageList list;
    for (auto& m : messages)
      list.push_back(share(std::move(m)));
    state().messages.put_channel(std::string(channel), std::move(list));
  }
  void add_server(std::string_view id, std::optional<std::string> icon = std::nullopt) {
    ServerRecord server;
    server.id = std::string(id);
    server.name = "Server";
    server.icon_url = std::move(icon);
    state().servers.list.push_back(std::move(server));
  }
  void know_person(std::string_view id, std::string nickname,
                   std::optional<std::string> avatar = std::nullopt) {
    auto person = KnownPerson::make(std::string(id), std::move(nickname), std::move(avatar),
                                    std::nullopt, std::nullopt, std::nullopt);
    state().profiles.put(std::move(person));
  }
};

inline ChatMessage message_in(std::string_view channel, std::string id, std::string author,
                              std::int64_t at) {
  ChatMessage m;
  m.id = std::move(id);
  m.channel_id = std::string(channel);
  m.author_id = std::move(author);
  m.created_at = at;
  return m;
}

inline Conversation conversation(std::string_view channel) {
  Conversation c;
  c.channel_id = std::string(channel);
  return c;
}

inline api::Role role(std::string id, std::string_view server) {
  api::Role r;
  r.id = std::move(id);
  r.server_id = std::string(server);
  return r;
}

inline std::string uuid(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
  return text;
}

inline std::vector<std::string> ids_of(const MessageList& list) {
  std::vector<std::string> ids;
  for (const auto& m : list)
    ids.push_back(m->id);
  return ids;
}

}  // namespace tivak::core::testing
