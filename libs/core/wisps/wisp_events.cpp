#include "core/wisps/wisp_events.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/state/state.hpp"
#include "core/wisps/avatar_url.hpp"
#include "core/wisps/card_edits.hpp"
#include "core/wisps/form_store.hpp"
#include "core/wisps/wisp_json.hpp"
#include "core/wisps/wisp_runs.hpp"

namespace tivak::core {
namespace {

using base::json::Value;
using CardSlot = std::optional<Value>;

// Finds the card a counts or live event is about (a thread reply's inside its parent when a
// parent is named), makes its message the store's own, and hands the card slot to `edit`.
// False when the channel, message, parent or reply is not held.
bool edit_target_card(State& state, std::string_view channel_id, std::string_view id,
                      const std::optional<base::Uuid>& parent,
                      const std::function<void(CardSlot&)>& edit) {
  auto* list = state.messages.cache.find(channel_id);
  if (!list) return false;
  const std::string message_id = parent ? parent->to_string() : std::string(id);
  const auto it = std::find_if(list->begin(), list->end(),
                               [&](const SharedMessage& m) { return m->id == message_id; });
  if (it == list->end()) return false;
  ChatMessage& message = make_mut(*it);
  if (!parent) {
    edit(message.card);
    return true;
  }
  const auto reply = std::find_if(message.thread_replies.begin(), message.thread_replies.end(),
                                  [&](const ThreadReply& r) { return r.id == id; });
  if (reply == message.thread_replies.end()) return false;
  edit(reply->card);
  return true;
}

// The answers that still fit a form the wisp sent again: same name and kind, and for choices
// only the values still offered. What no longer fits is dropped, not guessed at.
FormValues carry_answers(const Value& old_form, const Value& new_form,
                         const TextHashMap<Answer>& inputs) {
  const auto old_fields = form_fields(old_form);
  FormValues carried;
  for (const auto& field : form_fields(new_form)) {
    const auto answer = inputs.find(field.name);
    if (answer == inputs.end()) continue;
    const auto old_field =
        std::find_if(old_fields.begin(), old_fields.end(),
                     [&](const line::FormField& f) { return f.name == field.name; });
    if (old_field == old_fields.end() || !(old_field->kind == field.kind)) continue;
    if (!(field.kind == line::FieldKindName::choice)) {
      carried.inputs.insert_or_assign(field.name, answer->second);
      continue;
    }
    const auto* picked = answer->second.as_list();
    if (!picked || picked->empty()) {
      carried.inputs.insert_or_assign(field.name, Answer::list({}));
      continue;
    }
    if (field.choices.empty()) continue;
    std::vector<std::string> kept;
    for (const auto& item : *picked) {
      const bool offered = std::any_of(field.choices.begin(), field.choices.end(),
                                       [&](const line::Choice& c) { return c.value == item; });
      if (offered) kept.push_back(item);
    }
    if (!kept.empty()) carried.inputs.insert_or_assign(field.name, Answer::list(std::move(kept)));
  }
  return carried;
}

std::int64_t created_at_of(std::uint64_t at) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(at, kMax));
}

}  // namespace

void apply_commands(State& state, const line::Commands& commands) {
  state.servers.commands_stale.insert(commands.server.to_string());
}

void apply_form_gone(State& state, const line::FormGone& gone) {
  const std::string id = gone.id.to_string();
  for (const auto& [channel_id, list] : state.messages.cache) {
    const bool carries = std::any_of(list.begin(), list.end(), [&](const SharedMessage& m) {
      return m->id == id && m->form.has_value();
    });
    if (!carries) continue;
    const std::string channel = channel_id;  // the list changes under the loop below
    state.remove_message(channel, id);
    return;
  }
  if (forget_form(state.wisp_forms, id)) state.record(ChangeKind::wisps);
}

void apply_card_counts(State& state, const line::CardCounts& counts) {
  const std::string channel_id = counts.channel.to_string();
  const std::string id = counts.id.to_string();
  if (const auto line = state.wisp_runs.lines.find(id); line != state.wisp_runs.lines.end()) {
    for (auto& [action, press] : line->second.pressing) {
      if (press.on.has_value()) press.recounted = true;
    }
  }
  TallyMap map;
  for (const auto& [action, count] : counts.counts)
    map.put(action, Value(count));
  const bool found = edit_target_card(state, channel_id, id, counts.parent, [&](CardSlot& card) {
    if (card) put_tally_counts(*card, map);
  });
  if (found) state.record(Change::about(ChangeKind::messages, channel_id));
}

void apply_card_live(State& state, const line::CardLive& live) {
  const std::string channel_id = live.channel.to_string();
  std::optional<Value> new_card;
  if (live.card) new_card = card_json(*live.card);
  std::optional<CardPatchMap> patch;
  if (live.patch) {
    patch.emplace();
    for (const auto& [key, entry] : *live.patch)
      patch->put(key, entry ? entry->to_json() : Value());
  }
  const std::string id = live.id.to_string();
  const bool found = edit_target_card(state, channel_id, id, live.parent, [&](CardSlot& card) {
    card = live_card(new_card, patch, card);
  });
  if (found) state.record(Change::about(ChangeKind::messages, channel_id));
}

void apply_aside(State& state, const WispEventContext& context, const line::Aside& aside) {
  const std::string channel_id = aside.channel.to_string();
  const std::string id = aside.id.to_string();

  // The run this aside answers, when the client was still waiting for it.
  std::optional<WispRun> run;
  if (aside.to) {
    const std::string run_id = aside.to->to_string();
    if (const auto it = state.wisp_runs.runs.find(run_id);
        it != state.wisp_runs.runs.end() && !it->second.answered)
      run = it->second;
    answer_run(state.wisp_runs, run_id, context.now_ms);
    state.record(ChangeKind::wisps);
  }

  ChatMessage message;
  message.id = id;
  message.channel_id = channel_id;
  message.author_id = aside.author.to_string();
  message.content = aside.text.value_or(std::string());
  message.author_nickname = aside.name;
  message.author_avatar_url =
      media::avatar_url(message.author_id, aside.avatar, context.media_base);
  if (const auto server = state.channels.server_map.find(channel_id);
      server != state.channels.server_map.end())
    message.server_id = server->second;
  message.created_at = created_at_of(aside.at);
  if (aside.card) message.card = card_json(*aside.card);
  if (aside.form) message.form = form_json(*aside.form);
  message.aside = true;

  std::optional<Value> old_form;
  MessageList* list = state.messages.cache.find(channel_id);
  const auto held = list ? std::find_if(list->begin(), list->end(),
                                        [&](const SharedMessage& m) { return m->id == id; })
                         : MessageList::iterator{};
  if (list && held != list->end()) {
    old_form = (*held)->form;
    *held = share(std::move(message));
  } else {
    state.learn_people(
        {KnownPerson::make(message.author_id, message.author_nickname, message.author_avatar_url,
                           std::nullopt, std::nullopt, std::nullopt)});
    state.messages.add(std::move(message), state.auth.user_id);
  }
  state.record(Change::about(ChangeKind::messages, channel_id));

  if (!aside.form) {
    forget_form(state.wisp_forms, id);
    if (run) state.drop_run_form(*run, id);
  } else {
    const auto draft = state.wisp_forms.drafts.find(id);
    if (old_form && draft != state.wisp_forms.drafts.end()) {
      const Value new_form = form_json(*aside.form);
      draft->second = carry_answers(*old_form, new_form, draft->second.inputs);
    }
    if (run) {
      state.drop_run_form(*run, id);
      open_form_sheet(state.wisp_forms, channel_id, id);
    }
  }
  state.record(ChangeKind::wisps);
}

}  // namespace tivak::core
