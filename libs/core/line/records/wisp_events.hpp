#pragma once

// The line's wisp traffic: asides, tally counts, withdrawn forms, grants, live cards, command
// lists, command runs and acts on cards.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/wisp/card.hpp"
#include "core/line/records/wisp/card_patch.hpp"
#include "core/line/records/wisp/form.hpp"
#include "core/line/records/wisp/form_value.hpp"
#include "core/line/records/wisp/grants.hpp"
#include "core/line/records/wisp/option_value.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// "aside": an entry that a wisp sends to this user alone. `at` comes last and is required, so
// the array form always has ten elements.
struct Aside {
  Uuid id;
  Uuid channel;
  Uuid author;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<Uuid> to;  // the run it answers
  std::optional<std::string> text;
  std::optional<Card> card;
  std::optional<AsideForm> form;
  std::uint64_t at = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Aside>(
        "Aside", required("id", &Aside::id), required("channel", &Aside::channel),
        required("author", &Aside::author), optional_defaulted("name", &Aside::name),
        optional_defaulted("avatar", &Aside::avatar), optional_defaulted("to", &Aside::to),
        optional_defaulted("text", &Aside::text), optional_defaulted("card", &Aside::card),
        optional_defaulted("form", &Aside::form), required("at", &Aside::at));
  }
  friend bool operator==(const Aside&, const Aside&) = default;
};

// "card.counts": new tallies for the card of one message.
struct CardCounts {
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;
  TallyCounts counts;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardCounts>(
        "CardCounts", required("id", &CardCounts::id), required("channel", &CardCounts::channel),
        optional_defaulted("parent", &CardCounts::parent), required("counts", &CardCounts::counts));
  }
  friend bool operator==(const CardCounts&, const CardCounts&) = default;
};

// "form.gone"
struct FormGone {
  Uuid id;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<FormGone>("FormGone", required("id", &FormGone::id));
  }
  friend bool operator==(const FormGone&, const FormGone&) = default;
};

// "grants": what a wisp is granted in one server; read in full, then dropped by the state.
struct Grants {
  Uuid server;
  std::vector<Hears> hears;
  std::vector<Does> does;
  bool everywhere = false;
  std::optional<std::vector<Uuid>> channels;  // none differs from an empty list
  std::vector<GrantPermission> permissions;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Grants>("Grants", required("server", &Grants::server),
                          defaulted("hears", &Grants::hears), defaulted("does", &Grants::does),
                          defaulted("everywhere", &Grants::everywhere),
                          optional_defaulted("channels", &Grants::channels),
                          defaulted("permissions", &Grants::permissions));
  }
  friend bool operator==(const Grants&, const Grants&) = default;
};

// "card.live": a whole new card, or a patch of single keyed elements of the card shown.
struct CardLive {
  Uuid id;
  Uuid channel;
  std::optional<Uuid> parent;
  std::optional<Card> card;
  std::optional<CardPatch> patch;  // an empty patch differs from none

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardLive>(
        "CardLive", required("id", &CardLive::id), required("channel", &CardLive::channel),
        optional_defaulted("parent", &CardLive::parent),
        optional_defaulted("card", &CardLive::card), optional_defaulted("patch", &CardLive::patch));
  }
  friend bool operator==(const CardLive&, const CardLive&) = default;
};

// "commands": the server's slash-command list changed.
struct Commands {
  Uuid server;
  std::uint64_t at = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Commands>("Commands", required("server", &Commands::server),
                            required("at", &Commands::at));
  }
  friend bool operator==(const Commands&, const Commands&) = default;
};

// "command": one run of a slash command; read in full, then dropped by the state. Not the
// headless session's command.
struct Command {
  Uuid server;
  Uuid channel;
  Uuid id;
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::string command;
  std::optional<OptionValues> options;  // an empty map differs from none
  std::uint64_t expires = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Command>(
        "Command", required("server", &Command::server), required("channel", &Command::channel),
        required("id", &Command::id), required("user", &Command::user),
        optional_defaulted("name", &Command::name), optional_defaulted("avatar", &Command::avatar),
        required("command", &Command::command), optional_defaulted("options", &Command::options),
        required("expires", &Command::expires));
  }
  friend bool operator==(const Command&, const Command&) = default;
};

// "act": a person acted on a wisp card; read in full, then dropped by the state.
struct Act {
  Uuid server;
  Uuid channel;
  Uuid message;
  Uuid id;
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  ActKind kind;
  std::string action;
  std::optional<std::string> value;
  std::optional<FormValues> values;  // an empty map differs from none
  std::optional<bool> on;
  std::uint64_t expires = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Act>("Act", required("server", &Act::server), required("channel", &Act::channel),
                       required("message", &Act::message), required("id", &Act::id),
                       required("user", &Act::user), optional_defaulted("name", &Act::name),
                       optional_defaulted("avatar", &Act::avatar), required("kind", &Act::kind),
                       required("action", &Act::action), optional_defaulted("value", &Act::value),
                       optional_defaulted("values", &Act::values),
                       optional_defaulted("on", &Act::on), required("expires", &Act::expires));
  }
  friend bool operator==(const Act&, const Act&) = default;
};

}  // namespace tivak::core::line
