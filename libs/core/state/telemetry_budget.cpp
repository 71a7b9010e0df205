#include "core/state/telemetry_budget.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tivak::core {
namespace {

namespace json = base::json;

constexpr std::array<std::string_view, 11> kExemptInfoKinds = {"upload",
                                                               "app.start",
                                                               "voice.join",
                                                               "voice.call",
                                                               "app.update",
                                                               "message.send",
                                                               "onboard.step",
                                                               "voice.quality",
                                                               "hub.reconnect",
                                                               "stream.watch.summary",
                                                               "stream.share.summary"};

QueuedRow cap_row(const QueuedRow& refused) {
  QueuedRow row;
  row.kind = "telemetry.capped";
  row.level = TelemetryLevel::warn;
  row.at_ms = refused.at_ms;
  row.texts = refused.texts;
  json::Value fields = json::Object{};
  json::append_new_key(fields.get_ref<json::Object&>(), "cap", TelemetryQueue::kCap);
  json::append_new_key(fields.get_ref<json::Object&>(), "firstRefused", refused.kind);
  row.fields = std::move(fields);
  return row;
}

}  // namespace

std::string_view level_name(TelemetryLevel level) {
  switch (level) {
    case TelemetryLevel::info:
      return "info";
    case TelemetryLevel::warn:
      return "warn";
    case TelemetryLevel::error:
      return "error";
  }
  return "info";
}

bool is_exempt_row(TelemetryLevel level, std::string_view kind) {
  if (kind == "log.panic") return true;
  if (level != TelemetryLevel::info) return false;
  return std::find(kExemptInfoKinds.begin(), kExemptInfoKinds.end(), kind) !=
         kExemptInfoKinds.end();
}

bool TelemetryQueue::push(QueuedRow row, std::uint64_t now) {
  if (!is_exempt_row(row.level, row.kind)) {
    if (counted >= kCap) {
      if (capped) return false;
      capped = true;
      row = cap_row(row);
    } else {
      ++counted;
    }
  }
  row.seq = ++pushed;
  const bool urgent = static_cast<bool>(row.attachment);
  rows.push_back(std::move(row));
  while (rows.size() > kRing) {
    const auto ordinary = std::find_if(rows.begin(), rows.end(), [](const QueuedRow& r) {
      return !is_exempt_row(r.level, r.kind);
    });
    rows.erase(ordinary != rows.end() ? ordinary : rows.begin());
  }
  if (urgent) {
    deadline = now;
    deadline_armed = true;
    return true;
  }
  if (deadline_armed) return rows.size() == kEarlyFlush;
  deadline = now + kFlushDelay;
  deadline_armed = true;
  return true;
}

Telemetry::Telemetry(std::shared_ptr<const Clock> clock, TelemetryTexts texts, Scrubbers scrubbers,
                     std::function<void()> wake)
    : clock_(std::move(clock)),
      texts_(std::make_shared<const TelemetryTexts>(std::move(texts))),
      scrubbers_(std::move(scrubbers)),
      wake_(std::move(wake)) {}

void Telemetry::push_row(TelemetryLevel level, std::string_view kind,
                         std::optional<std::string> detail, std::optional<json::Value> fields,
                         TelemetryAttachment attachment) {
  if (off()) return;
  QueuedRow row;
  row.fields = scrubbers_.fields(std::move(fields));
  row.detail = scrubbers_.detail(std::move(detail));
  row.kind = std::string(kind);
  row.level = level;
  row.attachment = std::move(attachment);
  row.texts = texts_;
  row.at_ms = clock_->now_ms();
  const std::uint64_t now = clock_->elapsed_ms();
  bool signal = false;
  {
    std::lock_guard lock(mutex_);
    signal = queue_.push(std::move(row), now);
  }
  if (signal && wake_) wake_();
}

}  // namespace tivak::core
