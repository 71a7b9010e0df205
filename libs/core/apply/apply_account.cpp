// The user's account and the configuration other clients of the user stored.

#include <utility>

#include "base/log/logger.hpp"
#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"

namespace tivak::core {
namespace {

// The line's limits record and the state's have the same fields and written form.
std::optional<api::LevelLimits> state_limits(const line::LevelLimits& limits) {
  auto converted = base::json::from_value<api::LevelLimits>(base::json::to_value(limits));
  if (!converted) return std::nullopt;
  return std::move(*converted);
}

}  // namespace

void apply_config(EventContext& ctx, line::Config config) {
  // The change this client made itself is already applied.
  if (config.origin == ctx.origin_id) return;
  ctx.push(ApplyConfig{std::move(config.config)});
}

void apply_account(State& state, const line::Account& record) {
  auto limits = state_limits(record.limits);
  if (!limits) {
    base::log::warn("tivak_core::apply", "an account record did not convert; the held one stays");
    return;
  }
  api::Account account;
  account.level = base::json::Open<api::AccountLevel>::from_text(record.level.text());
  account.email = record.email;
  account.limits = std::move(*limits);
  if (record.unlocks) {
    account.unlocks = state_limits(*record.unlocks);
    state.auth.unlocks = account.unlocks;
  }
  if (record.email) state.auth.email = record.email;
  state.auth.account = std::move(account);
  ++state.auth.account_version;
  state.record(ChangeKind::auth);
}

}  // namespace tivak::core
