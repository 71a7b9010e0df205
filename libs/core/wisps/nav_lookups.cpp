#include "core/wisps/nav_lookups.hpp"

#include <algorithm>
#include <utility>

#include "core/actor/actor.hpp"
#include "core/apply/channel_moves.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only A-Z fold: other characters, non-ASCII letters among them, must match as they are.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

// What a conversation is called: its other member's known name, else its own name.
std::optional<std::string_view> label_of(const State& state, const Conversation& conversation) {
  if (conversation.other_user_id) {
    const KnownPerson* person = state.profiles.find(*conversation.other_user_id);
    if (person && person->nickname) return *person->nickname;
  }
  if (conversation.name) return *conversation.name;
  return std::nullopt;
}

template <class Record>
const Record* find_by_id_or_name(const std::vector<Record>& list, std::string_view text) {
  for (const auto& record : list) {
    if (record.id == text) return &record;
  }
  for (const auto& record : list) {
    if (equals_ignoring_ascii_case(record.name, text)) return &record;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> find_dm(const State& state, std::string_view text) {
  const auto& list = state.conversations.list;
  for (const auto& conversation : list) {
    if (conversation.channel_id == text) return conversation.channel_id;
  }
  for (const auto& conversation : list) {
    if (conversation.other_user_id == text) return conversation.channel_id;
  }
  for (const auto& conversation : list) {
    const auto label = label_of(state, conversation);
    if (label && equals_ignoring_ascii_case(*label, text)) return conversation.channel_id;
  }
  return std::nullopt;
}

std::optional<std::string> find_server_id(const State& state, std::string_view text) {
  const auto* server = find_by_id_or_name(state.servers.list, text);
  return server ? std::optional(server->id) : std::nullopt;
}

std::optional<ChannelRecord> find_channel(const State& state, std::string_view text) {
  const auto* channel = find_by_id_or_name(state.channels.open, text);
  return channel ? std::optional(*channel) : std::nullopt;
}

std::optional<std::optional<std::string>> show_server_page(State& state, ServerSection page) {
  if (!state.nav.active_server_id) return std::nullopt;
  if (page == ServerSection::lurking && state.lurk.lurks.empty()) return std::nullopt;
  std::optional<std::string> left = std::exchange(state.nav.active_channel_id, std::nullopt);
  state.messages.active_thread.reset();
  state.nav.server_section = page;
  state.nav.clip_category.reset();
  state.nav.active_dm_recipient.reset();
  state.record(ChangeKind::nav);
  return left;
}

void open_server_page(Actor& actor, State& state, ServerSection page) {
  auto left = show_server_page(state, page);
  if (!left) return;
  move_channel(actor, state, std::move(*left), std::nullopt, actor.clocks().wall_ms());
}

}  // namespace tivak::core
