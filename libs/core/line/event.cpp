#include "core/line/event.hpp"

namespace tivak::core::line {

std::size_t Event::position_of(std::string_view n) {
  // By length first: the fifty names have the lengths 2 to 12, 14 and 18.
  switch (n.size()) {
    case 2:
      if (n == "dm") return 31;
      break;
    case 3:
      if (n == "act") return 49;
      break;
    case 4:
      if (n == "read") return 7;
      if (n == "seat") return 33;
      break;
    case 5:
      if (n == "block") return 19;
      if (n == "roles") return 25;
      if (n == "emoji") return 29;
      if (n == "aside") return 42;
      break;
    case 6:
      if (n == "typing") return 6;
      if (n == "digest") return 11;
      if (n == "unread") return 13;
      if (n == "person") return 15;
      if (n == "config") return 16;
      if (n == "friend") return 18;
      if (n == "server") return 20;
      if (n == "member") return 22;
      if (n == "layout") return 28;
      if (n == "invite") return 36;
      if (n == "update") return 41;
      if (n == "grants") return 45;
      break;
    case 7:
      if (n == "message") return 0;
      if (n == "members") return 12;
      if (n == "account") return 17;
      if (n == "channel") return 26;
      if (n == "dm.gone") return 32;
      if (n == "command") return 48;
      break;
    case 8:
      if (n == "reaction") return 5;
      if (n == "presence") return 14;
      if (n == "commands") return 47;
      break;
    case 9:
      if (n == "seat.gone") return 35;
      if (n == "voice.out") return 39;
      if (n == "form.gone") return 44;
      if (n == "card.live") return 46;
      break;
    case 10:
      if (n == "emoji.gone") return 30;
      if (n == "call.moved") return 40;
      break;
    case 11:
      if (n == "message.pin") return 4;
      if (n == "server.gone") return 21;
      if (n == "member.gone") return 24;
      if (n == "seat.source") return 34;
      if (n == "invite.gone") return 37;
      if (n == "voice.moved") return 38;
      if (n == "card.counts") return 43;
      break;
    case 12:
      if (n == "message.edit") return 1;
      if (n == "message.gone") return 3;
      if (n == "notification") return 8;
      if (n == "member.roles") return 23;
      if (n == "channel.gone") return 27;
      break;
    case 14:
      if (n == "message.embeds") return 2;
      break;
    case 18:
      if (n == "notifications.read") return 9;
      if (n == "notifications.gone") return 10;
      break;
    default:
      break;
  }
  return kOtherPosition;
}

std::string_view Event::name() const {
  if (const auto* other = get<Other>()) return other->name;
  return kNames[kind.index()];
}

}  // namespace tivak::core::line
