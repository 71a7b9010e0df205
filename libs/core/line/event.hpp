#pragma once

// The line's event set: an event's name and payload become one `Event` of fifty named kinds
// in a fixed order, or `Other` for any other name. The state dispatches on the position, so
// the order of `Event::Kinds` is part of its contract with the state.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "base/json.hpp"
#include "core/line/records/account.hpp"
#include "core/line/records/channels.hpp"
#include "core/line/records/digest.hpp"
#include "core/line/records/dms.hpp"
#include "core/line/records/emoji.hpp"
#include "core/line/records/invites.hpp"
#include "core/line/records/layout.hpp"
#include "core/line/records/members.hpp"
#include "core/line/records/messages.hpp"
#include "core/line/records/moves.hpp"
#include "core/line/records/notifications.hpp"
#include "core/line/records/people.hpp"
#include "core/line/records/seats.hpp"
#include "core/line/records/servers.hpp"
#include "core/line/records/wisp_events.hpp"

namespace tivak::core::line {

namespace json = base::json;

// An event of a name the client does not know: kept, not refused, and discarded by the state.
struct Other {
  std::string name;     // as it came, possibly empty
  json::Value payload;  // keys keep their order

  friend bool operator==(const Other&, const Other&) = default;
};

struct Event {
  using Kinds =
      std::variant<Message, MessageEdit, MessageEmbeds, MessageGone, MessagePin, Reaction, Typing,
                   Read, Notification, NotificationsRead, NotificationsGone, Digest, Members,
                   Unread, Presence, Person, Config, Account, Friend, Block, Server, ServerGone,
                   Member, MemberRoles, MemberGone, Roles, Channel, ChannelGone, Layout, Emoji,
                   EmojiGone, Dm, DmGone, RosterSeat, SeatSource, SeatGone, Invite, InviteGone,
                   VoiceMoved, VoiceOut, CallMoved, Update, Aside, CardCounts, FormGone, Grants,
                   CardLive, Commands, Command, Act, Other>;

  static constexpr std::size_t kNamedCount = 50;
  static constexpr std::size_t kOtherPosition = kNamedCount;

  // The names in `t`, by position.
  static constexpr std::array<std::string_view, kNamedCount> kNames = {"message",
                                                                       "message.edit",
                                                                       "message.embeds",
                                                                       "message.gone",
                                                                       "message.pin",
                                                                       "reaction",
                                                                       "typing",
                                                                       "read",
                                                                       "notification",
                                                                       "notifications.read",
                                                                       "notifications.gone",
                                                                       "digest",
                                                                       "members",
                                                                       "unread",
                                                                       "presence",
                                                                       "person",
                                                                       "config",
                                                                       "account",
                                                                       "friend",
                                                                       "block",
                                                                       "server",
                                                                       "server.gone",
                                                                       "member",
                                                                       "member.roles",
                                                                       "member.gone",
                                                                       "roles",
                                                                       "channel",
                                                                       "channel.gone",
                                                                       "layout",
                                                                       "emoji",
                                                                       "emoji.gone",
                                                                       "dm",
                                                                       "dm.gone",
                                                                       "seat",
                                                                       "seat.source",
                                                                       "seat.gone",
                                                                       "invite",
                                                                       "invite.gone",
                                                                       "voice.moved",
                                                                       "voice.out",
                                                                       "call.moved",
                                                                       "update",
                                                                       "aside",
                                                                       "card.counts",
                                                                       "form.gone",
                                                                       "grants",
                                                                       "card.live",
                                                                       "commands",
                                                                       "command",
                                                                       "act"};

  Kinds kind;

  // The position of a name among the fifty, compared whole and byte for byte; any other name
  // gives kOtherPosition. No allocation.
  static std::size_t position_of(std::string_view name);

  // Reads the payload text of an event frame straight into the named record, with a fresh
  // nesting budget; failures carry positions within the payload. Text after the record is not
  // examined (the frame has already delimited it). Any other name keeps the payload as a
  // generic value.
  static json::Result<Event> from_text(std::string_view name, std::string_view payload);

  // The same from a parsed payload, which it takes over; for any other name it cannot fail.
  static json::Result<Event> from_value(std::string_view name, json::Value payload);

  std::size_t position() const { return kind.index(); }
  std::string_view name() const;

  template <class T>
  const T* get() const {
    return std::get_if<T>(&kind);
  }

  friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace tivak::core::line
