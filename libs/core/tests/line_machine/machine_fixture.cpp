#include "line_machine/machine_fixture.hpp"

namespace tivak::core::line {
namespace {

std::string timer_text(const LineTimer& timer) {
  switch (timer.kind) {
    case LineTimer::Kind::silence:
      return fmt::format("silence {}", timer.connection);
    case LineTimer::Kind::attempt:
      return fmt::format("attempt {}", timer.connection);
    case LineTimer::Kind::backoff:
      return fmt::format("backoff slot {}", timer.slot);
  }
  return "?";
}

std::string outcome_text(const CallOutcome& outcome) {
  if (const auto* answer = std::get_if<ServerAnswer>(&outcome)) {
    return fmt::format("answer {} ({} unfollows, {} follows)",
                       answer->value ? base::json::dump(*answer->value) : "none",
                       answer->unfollows.size(), answer->follows.size());
  }
  if (const auto* error = std::get_if<CallError>(&outcome)) {
    return fmt::format("error kind {} reason {}", static_cast<int>(error->kind),
                       error->reason.value_or("none"));
  }
  return fmt::format("local failure {}", std::get<LocalFailure>(outcome).code);
}

}  // namespace

std::string describe(const LineAction& action) {
  struct Visit {
    std::string operator()(const LineAction::Connect& a) {
      return fmt::format("Connect {}", a.conn);
    }
    std::string operator()(const LineAction::Send& a) {
      return fmt::format("Send {} {}", a.conn, a.text);
    }
    std::string operator()(const LineAction::Close& a) {
      return fmt::format("Close {} {}", a.conn, a.code);
    }
    std::string operator()(const LineAction::SetTimer& a) {
      return fmt::format("SetTimer {} at {}", timer_text(a.timer), a.deadline);
    }
    std::string operator()(const LineAction::CancelTimer& a) {
      return fmt::format("CancelTimer {}", timer_text(a.timer));
    }
    std::string operator()(const LineAction::Deliver& a) {
      return fmt::format("Deliver {}", a.event.name());
    }
    std::string operator()(const LineAction::Answer& a) {
      return fmt::format("Answer {} {}", a.id, outcome_text(a.outcome));
    }
    std::string operator()(const LineAction::Reload&) { return "Reload"; }
    std::string operator()(const LineAction::Status& a) {
      return fmt::format("Status {}", static_cast<int>(a.status));
    }
    std::string operator()(const LineAction::Hold&) { return "Hold"; }
    std::string operator()(const LineAction::Release&) { return "Release"; }
    std::string operator()(const LineAction::Ready& a) {
      return fmt::format("Ready {} {}", a.gateway.value_or("-"), a.media);
    }
    std::string operator()(const LineAction::Lost&) { return "Lost"; }
    std::string operator()(const LineAction::Reconnected& a) {
      return fmt::format("Reconnected {}", a.moved);
    }
    std::string operator()(const LineAction::Up&) { return "Up"; }
    std::string operator()(const LineAction::Down& a) {
      return fmt::format("Down {}", static_cast<int>(a.reason));
    }
    std::string operator()(const LineAction::RefreshToken&) { return "RefreshToken"; }
    std::string operator()(const LineAction::ForgetGateway&) { return "ForgetGateway"; }
  };
  return std::visit(Visit{}, action.kind);
}

namespace testing {

std::string ready_text(std::string_view s, bool resumed, std::string_view session,
                       std::uint32_t silence, std::uint32_t replay, std::string_view extra) {
  return fmt::format(
      R"({{"t":"ready","v":2,"id":"r","s":{},"g":[{}],"e":"{}","replay":{},"silence":{},)"
      R"("retry":{{"cap":5,"later":60,"after":30}},"media":"https://media.test"{}}})",
      s, resumed ? "1" : "", session, replay, silence, extra);
}

FrameItem frame(std::string_view text) {
  auto envelope = Envelope::read(text);
  EXPECT_TRUE(envelope) << text;
  auto read = Frame::parse_text(*envelope);
  EXPECT_TRUE(read) << text << ": " << read.error().text();
  return std::move(*read);
}

std::string event_text(std::uint64_t group, std::uint64_t number) {
  return fmt::format(R"({{"t":"ping.test","c":{},"n":{},"d":{{"n":{}}}}})", group, number, number);
}

}  // namespace testing
}  // namespace tivak::core::line
