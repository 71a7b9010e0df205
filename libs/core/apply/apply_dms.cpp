// Direct and group conversations announced, changed and gone.

#include <utility>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/apply/toast_text.hpp"

namespace tivak::core {
namespace {

PresenceCode presence_of(const std::optional<base::json::Open<line::RosterPresence>>& word) {
  return word ? presence_from_word(word->text()) : kPresenceOffline;
}

DmConversationDto conversation(const EventContext& ctx, const line::Dm& dm) {
  DmConversationDto c;
  c.channel_id = text_of(dm.channel);
  if (dm.other) {
    const line::DmOther& other = *dm.other;
    c.other_user_id = text_of(other.user);
    c.other_nickname = other.name;
    c.other_avatar_url = avatar_address(ctx, *c.other_user_id, other.avatar);
    c.other_banner_url = other.banner;
    c.other_banner_color = other.banner_color;
    c.other_avatar_color = other.avatar_color;
    c.other_status = other.status;
    c.other_activity = other.activity;
    c.other_presence = presence_of(other.presence);
    c.other_flags = other.flags.value_or(0);
  }
  if (dm.at) c.last_message_at = static_cast<std::int64_t>(*dm.at);
  if (dm.kind) c.kind = dm.kind->word() == line::DmKind::self ? DmKind::self : DmKind::group;
  c.name = dm.name;
  std::vector<DmMemberDto> members;
  members.reserve(dm.members.size());
  for (const auto& member : dm.members) {
    DmMemberDto m;
    m.user_id = text_of(member.user);
    m.nickname = member.name;
    m.avatar_url = avatar_address(ctx, m.user_id, member.avatar);
    m.avatar_color = member.avatar_color;
    m.flags = member.flags.value_or(0);
    m.presence = presence_of(member.presence);
    members.push_back(std::move(m));
  }
  c.members = std::move(members);
  return c;
}

}  // namespace

void apply_dm(EventContext& ctx, const line::Dm& dm) {
  State& state = ctx.state;
  const DmConversationDto record = conversation(ctx, dm);
  state.learn_conversation(record, true, ctx.now);
  if (!dm.is_new) return;

  const std::string& channel = record.channel_id;
  if (!state.messages.channel(channel)) {
    state.messages.put_channel(channel, {});
    state.record(Change::about(ChangeKind::messages, channel));
  }
  if (dm.kind && dm.kind->word() != line::DmKind::self) {
    auto toast = toast_of(ToastKind::added_to_group);
    toast.channel = channel;
    toast.text = dm.name;
    ctx.toast(std::move(toast));
    return;
  }
  // The conversation with oneself announces nothing.
  if (record.other_user_id && is_own(state, *record.other_user_id)) return;
  auto toast = toast_of(ToastKind::new_conversation);
  toast.channel = channel;
  toast.author = record.other_nickname;
  toast.icon = record.other_avatar_url;
  ctx.toast(std::move(toast));
}

void apply_dm_gone(State& state, FollowUps& follow_ups, const line::DmGone& gone) {
  if (state.drop_conversation(text_of(gone.channel))) follow_ups.push_back(LeavePlace{});
}

}  // namespace tivak::core
