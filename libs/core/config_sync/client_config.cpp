#include "core/config_sync/client_config.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/actor/actor.hpp"
#include "core/presence/own_presence.hpp"
#include "core/state/state.hpp"

namespace tivak::core::client_config {
namespace {

namespace json = base::json;
using json::Value;

Value sorted_copy(const Value& value) {
  if (value.is_array()) {
    Value out = Value::array();
    for (const auto& element : value)
      out.push_back(sorted_copy(element));
    return out;
  }
  if (!value.is_object()) return value;
  std::vector<std::pair<const std::string*, const Value*>> members;
  for (const auto& [name, member] : value.items())
    members.emplace_back(&name, &member);
  // std::string compares as unsigned bytes; a prefix sorts before what it begins.
  std::sort(members.begin(), members.end(),
            [](const auto& a, const auto& b) { return *a.first < *b.first; });
  Value out = Value::object();
  auto& object = out.get_ref<json::Object&>();
  for (const auto& [name, member] : members)
    json::append_new_key(object, *name, sorted_copy(*member));
  return out;
}

// JSON values compared as values: objects as sets of members, whatever their order.
bool same_value(const Value& a, const Value& b) {
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (const auto& [name, member] : a.items()) {
      const auto other = b.find(name);
      if (other == b.end() || !same_value(member, *other)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_value);
  }
  return a == b;
}

bool same_groups(const ServerGroups& a, const ServerGroups& b) {
  if (a.groups != b.groups) return false;
  if (a.assignments.size() != b.assignments.size()) return false;
  return std::all_of(a.assignments.begin(), a.assignments.end(), [&](const auto& entry) {
    const auto other = b.assignments.find(entry.first);
    return other != b.assignments.end() && other->second == entry.second;
  });
}

template <class T>
std::optional<T> read_record(const Value& value) {
  auto record = json::from_value<T>(Value(value));
  if (!record) return std::nullopt;
  return std::move(*record);
}

}  // namespace

Value to_json(const State& state) {
  const Settings& s = state.settings;
  Value config = Value::object();
  auto& object = config.get_ref<json::Object&>();
  json::append_new_key(object, "serverOrder", json::to_value(s.server_order));
  json::append_new_key(object, "serverGroups", json::to_value(s.server_groups));
  json::append_new_key(object, "favoriteServerId",
                       s.favorite_server_id ? Value(*s.favorite_server_id) : Value());
  json::append_new_key(object, "doNotDisturb", s.do_not_disturb);
  json::append_new_key(object, "invisible", s.invisible);
  json::append_new_key(object, "dmCategories", json::to_value(state.dm_categories));
  json::append_new_key(object, "gifFavourites",
                       Value(json::Array(s.gif_favourites.begin(), s.gif_favourites.end())));
  json::append_new_key(object, "askCallQuality", s.ask_call_quality);
  json::append_new_key(object, "feedbackPrompt", json::to_value(s.feedback_prompt_history));
  json::append_new_key(object, "serverNotificationPrefs",
                       lenient::NotificationLevelMap::to_value(s.server_notification_prefs));
  json::append_new_key(object, "channelNotificationPrefs",
                       lenient::NotificationLevelMap::to_value(s.channel_notification_prefs));
  if (s.debug_telemetry) json::append_new_key(object, "debugTelemetry", *s.debug_telemetry);
  return config;
}

void read(State& state, const Value& config) {
  if (!config.is_object()) return;
  Settings& s = state.settings;
  const auto member = [&](const char* name) -> const Value* {
    const auto it = config.find(name);
    return it == config.end() ? nullptr : &*it;
  };

  if (const Value* v = member("serverOrder"); v && v->is_array()) {
    if (std::all_of(v->begin(), v->end(), [](const Value& e) { return e.is_string(); }))
      s.server_order = v->get<std::vector<std::string>>();
  }
  if (const Value* v = member("serverGroups")) s.server_groups = ServerGroups::from_value(*v);
  if (const Value* v = member("favoriteServerId")) {
    if (v->is_string() && !v->get_ref<const std::string&>().empty()) {
      s.favorite_server_id = v->get<std::string>();
    } else {
      s.favorite_server_id.reset();
    }
  }
  const auto take_switch = [&](const char* name, bool& field) {
    if (const Value* v = member(name); v && v->is_boolean()) field = v->get<bool>();
  };
  take_switch("doNotDisturb", s.do_not_disturb);
  take_switch("invisible", s.invisible);
  if (const Value* v = member("gifFavourites"); v && v->is_array())
    s.gif_favourites.assign(v->begin(), v->end());
  take_switch("askCallQuality", s.ask_call_quality);
  if (const Value* v = member("feedbackPrompt")) {
    if (auto history = read_record<FeedbackPromptHistory>(*v)) s.feedback_prompt_history = *history;
  }
  if (const Value* v = member("serverNotificationPrefs"); v && v->is_object())
    s.server_notification_prefs = lenient::NotificationLevelMap::from(*v);
  if (const Value* v = member("channelNotificationPrefs"); v && v->is_object())
    s.channel_notification_prefs = lenient::NotificationLevelMap::from(*v);
  if (const Value* v = member("debugTelemetry")) s.debug_telemetry = *v;
  if (const Value* v = member("dmCategories")) {
    if (auto categories = read_record<DmCategories>(*v)) {
      categories->ensure_builtin();
      state.dm_categories = std::move(*categories);
    }
  }
  state.record(ChangeKind::settings);
}

std::string canonical_bytes(const Value& config) {
  try {
    return json::dump(sorted_copy(config));
  } catch (const std::exception&) {
    return {};
  }
}

bool differs(const Settings& a, const Settings& b) {
  if (a.server_order != b.server_order) return true;
  if (!same_groups(a.server_groups, b.server_groups)) return true;
  if (a.favorite_server_id != b.favorite_server_id) return true;
  if (a.do_not_disturb != b.do_not_disturb || a.invisible != b.invisible) return true;
  if (!std::equal(a.gif_favourites.begin(), a.gif_favourites.end(), b.gif_favourites.begin(),
                  b.gif_favourites.end(), same_value))
    return true;
  if (a.ask_call_quality != b.ask_call_quality) return true;
  if (a.feedback_prompt_history != b.feedback_prompt_history) return true;
  return a.server_notification_prefs != b.server_notification_prefs ||
         a.channel_notification_prefs != b.channel_notification_prefs;
}

void mark_pushed(State& state) {
  state.settings.client_config_dirty = false;
  state.record(ChangeKind::settings);
}

bool edit_settings(Actor& actor, State& state, const std::function<void(Settings&)>& edit) {
  const Settings before = state.settings;
  edit(state.settings);
  state.record(ChangeKind::settings);
  if (before.do_not_disturb != state.settings.do_not_disturb ||
      before.invisible != state.settings.invisible)
    send_own_presence(actor, state, true, actor.clocks().wall_ms());
  const bool synced = differs(before, state.settings);
  if (synced) state.settings.client_config_dirty = true;
  return synced;
}

bool edit_dm_categories(State& state, const std::function<void(DmCategories&)>& edit) {
  edit(state.dm_categories);
  state.dm_categories.ensure_builtin();
  state.settings.client_config_dirty = true;
  state.record(ChangeKind::settings);
  return true;
}

}  // namespace tivak::core::client_config
