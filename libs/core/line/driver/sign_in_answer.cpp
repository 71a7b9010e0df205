#include "core/line/driver/sign_in_answer.hpp"

#include <fmt/format.h>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

// The address with the user's own picture version, when the state keeps one for the user.
std::optional<std::string> stamped(const Avatars& avatars, const std::string& user_id,
                                   const std::optional<std::string>& address) {
  if (!address || address->empty()) return std::nullopt;
  const auto stamp = avatars.by_user.find(user_id);
  if (stamp == avatars.by_user.end()) return address;
  const std::string_view bare = std::string_view(*address).substr(0, address->find('?'));
  return fmt::format("{}?v={}", bare, stamp->second);
}

}  // namespace

void apply_auth(State& state, const api::AuthResponse& answer) {
  AuthSession& auth = state.auth;
  if (auth.user_id && *auth.user_id != answer.user_id) ++auth.sign_in_generation;
  auto avatar = stamped(state.avatars, answer.user_id, answer.avatar_url);
  auto banner = stamped(state.avatars, answer.user_id, answer.banner_url);

  auth.user_id = answer.user_id;
  if (answer.nickname) {
    auth.nickname = answer.nickname;
  } else if (!answer.username.empty()) {
    auth.nickname = answer.username;
  } else {
    auth.nickname.reset();
  }
  auth.avatar_url = std::move(avatar);
  auth.banner_url = std::move(banner);
  auth.banner_color = answer.banner_color;
  auth.avatar_color = answer.avatar_color;
  auth.email = answer.email;
  auth.flags = answer.flags.value_or(0);
  auth.is_guest = answer.is_guest;
  auth.account = answer.account;
  ++auth.account_version;
  ++auth.profile_revision;
  auth.access_token =
      answer.token.empty() ? std::nullopt : std::optional<std::string>(answer.token);
  state.profiles.self_user_id = answer.user_id;

  KnownPerson self = KnownPerson::make(answer.user_id, auth.nickname, auth.avatar_url,
                                       auth.banner_url, auth.banner_color, auth.avatar_color);
  self.flags = auth.flags;
  (void)state.profiles.apply(std::move(self));
  state.record(ChangeKind::auth);
}

}  // namespace tivak::core
