#pragma once

// The whole client state. Only the actor writes it; front ends read it under the shared lock.
// A default-built State is the fresh state: signed out, everything empty, the DM categories
// "me" and "all", the default settings and voice state, and this run's picture stamp.

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/api_rest/dm_records.hpp"
#include "core/change.hpp"
#include "core/settings/dm_categories.hpp"
#include "core/settings/settings.hpp"
#include "core/state/access_level.hpp"
#include "core/state/app_state.hpp"
#include "core/state/auth_session.hpp"
#include "core/state/avatars.hpp"
#include "core/state/channels_state.hpp"
#include "core/state/clips_state.hpp"
#include "core/state/conversations.hpp"
#include "core/state/inbox.hpp"
#include "core/state/lurk_state.hpp"
#include "core/state/message_log.hpp"
#include "core/state/nav_state.hpp"
#include "core/state/own_presence.hpp"
#include "core/state/people.hpp"
#include "core/state/server_members.hpp"
#include "core/state/servers_state.hpp"
#include "core/state/session_view.hpp"
#include "core/state/social_state.hpp"
#include "core/state/typing_state.hpp"
#include "core/state/unread_marks.hpp"
#include "core/state/voice_roster.hpp"
#include "core/state/voice_state.hpp"
#include "core/state/wisp_state.hpp"

namespace tivak::core {

struct State {
  AuthSession auth;
  People profiles;
  ServersState servers;
  ChannelsState channels;
  ServerMembers members;
  MessageLog messages;
  Conversations conversations;
  DmCategories dm_categories = fresh_dm_categories();
  SocialState social;
  UnreadMarks unread;
  Inbox inbox;
  TypingState typing;
  OwnPresence presence;
  VoiceRoster voice_roster;
  VoiceState voice;
  LurkState lurk;
  ClipsState clips;
  Settings settings;
  AppStatus app;
  NavState nav;
  WispRuns wisp_runs;
  WispSheet wisp_forms;
  WispApprovalState wisp_approval;
  Avatars avatars{{}, wall_clock_ms()};
  SessionView session;  // the actor's alone: never read by front ends
  std::vector<Change> changes;  // not yet handed to the front ends
  std::vector<Prompt> prompts;  // the prompts the front ends were last told are open
  bool settings_dirty = false;

  State() = default;
  State(State&&) = default;
  State& operator=(State&&) = default;
  // One State lives in the actor; the few members a sign-out keeps are moved, never the whole.
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // Queues a change unless an equal one is pending.
  void record(Change change) { push_change(changes, std::move(change)); }
  void record(ChangeKind kind) { record(Change::plain(kind)); }
  // The same, unless `drop` is set.
  void record_change(bool drop, Change change) {
    if (!drop) record(std::move(change));
  }

  // The prompts open now, in the fixed order of their kinds.
  std::vector<Prompt> collect_prompts() const;
  // Refreshes the open prompts (recording closed, then opened) and takes the pending changes.
  std::vector<Change> drain_changes();

  // People: merges a list (absent banner and colour texts keep the held ones), prunes once,
  // and records "profile" for each person changed.
  void learn_people(std::vector<KnownPerson> people);
  // The same for people from an answer to a request that began at `requested_at`: a person
  // whose live presence is at least as new keeps presence and activity.
  void offer_people(std::vector<KnownPerson> people, std::int64_t requested_at);
  // Copies a person's profile texts into the member records and message authors that repeat
  // them; records "members" and "messages" for the servers and channels holding the person.
  void spread_person(std::string_view user_id, const KnownPerson& person);

  // Conversations: learns the conversation's people (live ones stamp their presence) and
  // stores its entry in place, or first when new; records "dms".
  void learn_conversation(const DmConversationDto& conversation, bool live, std::int64_t stamp);
  // Forgets a conversation whose channel is gone; true when the user was in it and has been
  // taken out.
  bool drop_conversation(std::string_view channel_id);
  // A new message at `at`: the conversation moves to its place by time.
  void touch_conversation(std::string_view channel_id, Timestamp at);
  // Whether the user is looking at the channel right now.
  bool is_viewing(std::string_view channel_id) const;

  // Offers an incoming call unless the same channel is offered already; records "app" and
  // the ring toast.
  void show_call_prompt(CallPrompt prompt);

  // Messages and wisp runs. An arriving message goes to the store; "messages" is recorded when
  // the store took it.
  void put_message(ChatMessage message);
  // An arriving message that carries a wisp run: a run this client waits for is answered (and
  // the form message it came from goes); an unknown run counts only when the signed-in user ran
  // it. Records "wisps".
  void note_run(std::int64_t now_ms, const std::optional<MessageRun>& run);
  // Takes every message with the id out of the channel's list, records "messages" for the
  // channel (held or not) and forgets the message's form state ("wisps" when it had some).
  void remove_message(std::string_view channel_id, std::string_view message_id);
  // Takes away the form message a run started from, unless it is `kept_id`; a message without
  // a form stays.
  void drop_run_form(const WispRun& run, std::optional<std::string_view> kept_id);

  // The user's access to a server channel, from its access setting, the server's owner, the
  // user's member record and the server's roles. Changes nothing.
  AccessLevel may_read_channel(const ChannelRecord& channel) const;

 private:
  static DmCategories fresh_dm_categories();
  static std::int64_t wall_clock_ms();
};

// The state behind its lock, shared by the actor and every client handle.
struct StateCell {
  std::shared_mutex mutex;
  State state;
};

}  // namespace tivak::core
