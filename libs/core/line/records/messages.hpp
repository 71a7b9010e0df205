#pragma once

// Messages and what happens to them: a new message, its edit, embeds, removal and pin,
// reactions, typing and read marks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/attachments.hpp"
#include "core/line/records/embeds.hpp"
#include "core/line/records/preview.hpp"
#include "core/line/records/wisp/card.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// A wisp command run shown with a message; an aside that answers it names it by `id`.
struct Run {
  Uuid id;
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> command;  // without the slash

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Run>("Run", required("id", &Run::id), required("user", &Run::user),
                       optional_defaulted("name", &Run::name),
                       optional_defaulted("command", &Run::command));
  }
  friend bool operator==(const Run&, const Run&) = default;
};

// "message". `parent` is set for a reply in a thread; times are microseconds since 1970.
struct Message {
  std::optional<Uuid> server;
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;
  Uuid author;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> text;
  std::uint64_t at = 0;
  std::optional<std::uint64_t> edited;
  std::optional<Reply> reply;
  std::vector<File> files;
  std::optional<json::Open<MessageKind>> kind;
  std::optional<CallInfo> call;
  std::optional<std::string> imported;  // the author's name where an imported message came from
  std::optional<Card> card;
  std::optional<Run> run;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Message>(
        "Message", optional_defaulted("server", &Message::server), required("id", &Message::id),
        required("channel", &Message::channel), optional_defaulted("parent", &Message::parent),
        required("author", &Message::author), optional_defaulted("name", &Message::name),
        optional_defaulted("avatar", &Message::avatar), optional_defaulted("text", &Message::text),
        required("at", &Message::at), optional_defaulted("edited", &Message::edited),
        optional_defaulted("reply", &Message::reply), defaulted("files", &Message::files),
        optional_defaulted("kind", &Message::kind), optional_defaulted("call", &Message::call),
        optional_defaulted("imported", &Message::imported),
        optional_defaulted("card", &Message::card), optional_defaulted("run", &Message::run));
  }
  friend bool operator==(const Message&, const Message&) = default;
};

// "message.edit": the message as it stands after the edit.
struct MessageEdit {
  std::optional<Uuid> server;
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;
  std::optional<std::string> text;
  std::vector<File> files;
  std::optional<std::uint64_t> edited;
  std::optional<CallInfo> call;
  std::optional<Card> card;
  std::optional<Run> run;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MessageEdit>(
        "MessageEdit", optional_defaulted("server", &MessageEdit::server),
        required("id", &MessageEdit::id), required("channel", &MessageEdit::channel),
        optional_defaulted("parent", &MessageEdit::parent),
        optional_defaulted("text", &MessageEdit::text), defaulted("files", &MessageEdit::files),
        optional_defaulted("edited", &MessageEdit::edited),
        optional_defaulted("call", &MessageEdit::call),
        optional_defaulted("card", &MessageEdit::card),
        optional_defaulted("run", &MessageEdit::run));
  }
  friend bool operator==(const MessageEdit&, const MessageEdit&) = default;
};

// "message.gone"; a key such as `parentFollow` is no `parent`.
struct MessageGone {
  std::optional<Uuid> server;
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MessageGone>("MessageGone", optional_defaulted("server", &MessageGone::server),
                               required("id", &MessageGone::id),
                               required("channel", &MessageGone::channel),
                               optional_defaulted("parent", &MessageGone::parent));
  }
  friend bool operator==(const MessageGone&, const MessageGone&) = default;
};

// "message.embeds": the message's whole list of embeds from now on.
struct MessageEmbeds {
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;
  std::vector<Embed> embeds;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MessageEmbeds>("MessageEmbeds", required("id", &MessageEmbeds::id),
                                 required("channel", &MessageEmbeds::channel),
                                 optional_defaulted("parent", &MessageEmbeds::parent),
                                 defaulted("embeds", &MessageEmbeds::embeds));
  }
  friend bool operator==(const MessageEmbeds&, const MessageEmbeds&) = default;
};

// "message.pin": no `pinned` unpins.
struct MessagePin {
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;
  std::optional<std::uint64_t> pinned;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MessagePin>("MessagePin", required("id", &MessagePin::id),
                              required("channel", &MessagePin::channel),
                              optional_defaulted("parent", &MessagePin::parent),
                              optional_defaulted("pinned", &MessagePin::pinned));
  }
  friend bool operator==(const MessagePin&, const MessagePin&) = default;
};

// "reaction": `on` false when the reaction was taken back.
struct Reaction {
  std::optional<Uuid> server;
  Uuid message;
  Uuid channel;
  std::optional<Uuid> parent;
  std::string emoji;
  Uuid user;
  std::optional<std::string> name;
  bool on = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Reaction>(
        "Reaction", optional_defaulted("server", &Reaction::server),
        required("message", &Reaction::message), required("channel", &Reaction::channel),
        optional_defaulted("parent", &Reaction::parent), required("emoji", &Reaction::emoji),
        required("user", &Reaction::user), optional_defaulted("name", &Reaction::name),
        defaulted("on", &Reaction::on));
  }
  friend bool operator==(const Reaction&, const Reaction&) = default;
};

// "typing"
struct Typing {
  Uuid channel;
  Uuid user;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Typing>("Typing", required("channel", &Typing::channel),
                          required("user", &Typing::user));
  }
  friend bool operator==(const Typing&, const Typing&) = default;
};

// "read": the signed-in user read the channel up to `at`.
struct Read {
  Uuid channel;
  std::uint64_t at = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Read>("Read", required("channel", &Read::channel), required("at", &Read::at));
  }
  friend bool operator==(const Read&, const Read&) = default;
};

}  // namespace tivak::core::line
