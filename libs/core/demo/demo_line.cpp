#include "core/demo/demo_line.hpp"

#include <algorithm>
#include <set>

#include "core/actor/actor.hpp"
#include "core/demo/demo_state.hpp"
#include "core/demo/frame_feed.hpp"
#include "core/demo/message_frames.hpp"
#include "base/text/lower_case.hpp"
#include "core/state/state.hpp"

namespace tivak::core::demo {
namespace {

using Value = base::json::Value;

// How long an acted card or a run command stays open, in microseconds.
constexpr std::uint64_t kActExpiry = 15'000'000;
constexpr std::size_t kFindLimit = 10;

line::CallOutcome reply(std::optional<Value> value) {
  line::ServerAnswer answer;
  answer.value = std::move(value);
  return answer;
}

const std::string* text_of(const Value& args, std::string_view key) {
  if (!args.is_object()) return nullptr;
  const auto it = args.find(key);
  if (it == args.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

std::uint64_t now_micros() {
  return static_cast<std::uint64_t>(wall_ms()) * 1000;
}

const SharedMessage* find_in(const MessageList& list, std::string_view id) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const SharedMessage& message) { return message->id == id; });
  return it != list.end() ? &*it : nullptr;
}

std::optional<Value> send(Actor& actor, State& state, DemoState& demo, const Value& args) {
  const std::string* channel = text_of(args, "channel");
  if (!channel) return std::nullopt;
  const std::string id = demo.make_id();
  if (!state.auth.user_id) return std::nullopt;

  Value record = Value::object();
  record["id"] = id;
  record["channel"] = *channel;
  const std::string* parent = text_of(args, "parent");
  if (parent) record["parent"] = *parent;
  record["author"] = *state.auth.user_id;
  if (state.auth.nickname) record["name"] = *state.auth.nickname;
  if (state.auth.avatar_url) record["avatar"] = *state.auth.avatar_url;
  if (const std::string* body = text_of(args, "text")) record["text"] = *body;
  record["at"] = now_micros();

  if (const std::string* reply_to = text_of(args, "replyTo")) {
    const MessageList* list = state.messages.channel(*channel);
    const SharedMessage* quoted = list ? find_in(*list, *reply_to) : nullptr;
    if (quoted) {
      Value quote = Value::object();
      quote["id"] = *reply_to;
      quote["author"] = (*quoted)->author_id;
      if ((*quoted)->author_nickname) quote["name"] = *(*quoted)->author_nickname;
      if (!(*quoted)->content.empty()) quote["text"] = (*quoted)->content;
      record["reply"] = std::move(quote);
    }
  }

  const auto files = args.find("files");
  if (files != args.end() && files->is_array() && !files->empty()) {
    Value list = Value::array();
    for (const auto& element : *files) {
      Value file = Value::object();
      file["id"] = demo.make_id();
      if (element.is_object()) {
        for (const auto& [key, value] : element.items())
          file[key] = value;
      }
      list.push_back(std::move(file));
    }
    record["files"] = std::move(list);
  }

  apply_line_frame(actor, state, seed::event_frame("message", std::move(record)));
  keep_message(state, demo, *channel, parent ? std::string_view(*parent) : std::string_view(id));
  return Value(id);
}

void react(Actor& actor, State& state, DemoState& demo, const Value& args) {
  const std::string* message = text_of(args, "message");
  const std::string* emoji = text_of(args, "emoji");
  if (!message || !emoji || !state.auth.user_id) return;
  const std::string* parent = text_of(args, "parent");
  const std::string& sought = parent ? *parent : *message;

  // The newest channels first: a message id appears once, but the walk order is the rule.
  std::optional<std::string> channel;
  const auto& cache = state.messages.cache;
  for (std::size_t i = cache.size(); i-- > 0 && !channel;) {
    if (find_in(cache.at(i).second, sought)) channel = cache.at(i).first;
  }
  if (!channel) return;

  const auto on = args.find("on");
  const bool adding = on != args.end() && on->is_boolean() && on->get<bool>();
  Value record = Value::object();
  record["message"] = *message;
  record["channel"] = *channel;
  if (parent) record["parent"] = *parent;
  record["emoji"] = *emoji;
  record["user"] = *state.auth.user_id;
  if (adding) {
    if (state.auth.nickname) record["name"] = *state.auth.nickname;
    record["on"] = true;
  }
  apply_line_frame(actor, state, seed::event_frame("reaction", std::move(record)));
  keep_message(state, demo, *channel, sought);
}

Value ticket(DemoState& demo) {
  Value answer = Value::object();
  answer["id"] = demo.make_id();
  answer["expires"] = now_micros() + kActExpiry;
  return answer;
}

Value member_record(const std::string& server, const MemberRecord& member) {
  Value record = Value::object();
  record["server"] = server;
  record["user"] = member.user_id;
  if (member.nickname) record["name"] = *member.nickname;
  if (member.avatar_url) record["avatar"] = *member.avatar_url;
  if (member.avatar_color) record["avatarColor"] = *member.avatar_color;
  record["presence"] = std::string(presence_word(member.presence));
  record["joined"] = 0;
  record["roleIds"] = member.role_ids;
  return record;
}

Value find_members(DemoState& demo, const Value& args) {
  Value answer = Value::array();
  const std::string* server = text_of(args, "server");
  const std::string* query = text_of(args, "q");
  if (!server || !query) return answer;
  const std::string prefix = base::lower_case(*query);
  std::size_t limit = kFindLimit;
  const auto asked = args.find("limit");
  if (asked != args.end() && asked->is_number_integer() &&
      (asked->is_number_unsigned() || asked->get<std::int64_t>() >= 0)) {
    limit = asked->get<std::size_t>();
  }
  demo.with_seed([&](DemoSeed& seed) {
    const auto page = seed.members.find(*server);
    if (page == seed.members.end()) return;
    for (const auto& member : page->second.members) {
      if (answer.size() >= limit) break;
      if (base::lower_case(member.nickname.value_or("")).starts_with(prefix)) {
        answer.push_back(member_record(*server, member));
      }
    }
  });
  return answer;
}

Value show_members(DemoState& demo, const Value& args) {
  Value answer = Value::object();
  const std::string* server = text_of(args, "server");
  if (!server) return answer;
  std::set<std::string, std::less<>> users;
  const auto listed = args.find("users");
  if (listed != args.end() && listed->is_array()) {
    for (const auto& user : *listed) {
      if (user.is_string()) users.insert(user.get<std::string>());
    }
  }
  if (users.empty()) return answer;
  demo.with_seed([&](DemoSeed& seed) {
    const auto page = seed.members.find(*server);
    if (page == seed.members.end()) return;
    for (const auto& member : page->second.members) {
      if (!users.contains(member.user_id)) continue;
      if (member.presence == kPresenceOffline || member.presence == kPresenceInvisible) continue;
      Value entry = Value::object();
      entry["presence"] = std::string(presence_word(member.presence));
      if (member.activity) entry["activity"] = *member.activity;
      answer[member.user_id] = std::move(entry);
    }
  });
  return answer;
}

}  // namespace

line::CallOutcome handle_line_request(Actor& actor, State& state, DemoState& demo,
                                      std::string_view name, const Value& args) {
  if (name == "send") return reply(send(actor, state, demo, args));
  if (name == "react") {
    react(actor, state, demo, args);
    return reply(std::nullopt);
  }
  if (name == "act") {
    if (!args.is_object() || !args.contains("values")) return reply(std::nullopt);
    return reply(ticket(demo));
  }
  if (name == "command") return reply(ticket(demo));
  if (name == "follow") return reply(Value::object());
  if (name == "members.find") return reply(find_members(demo, args));
  if (name == "members.show") return reply(show_members(demo, args));
  return reply(std::nullopt);
}

}  // namespace tivak::core::demo
