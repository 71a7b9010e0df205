#include <utility>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

// The toast kinds in their fixed order: server_message, dm, new_messages, folded_marks,
// mention, missed_call, friend_request, friend_accepted, new_conversation, added_to_group,
// kicked, banned, ring.
constexpr std::uint8_t kRingToast = 12;

}  // namespace

void State::show_call_prompt(CallPrompt prompt) {
  if (app.pending_voice_invite && app.pending_voice_invite->channel_id == prompt.channel_id) return;
  ToastChange toast;
  toast.kind = kRingToast;
  toast.server = prompt.server_id;
  toast.channel = prompt.channel_id;
  toast.author = prompt.inviter_nickname;
  toast.text = prompt.channel_name;
  toast.icon = prompt.inviter_avatar_url;
  app.pending_voice_invite = std::move(prompt);
  record(ChangeKind::app);
  record(Change::toast(std::move(toast)));
}

}  // namespace tivak::core
