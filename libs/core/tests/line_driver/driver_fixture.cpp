#include "line_driver/driver_fixture.hpp"

#include <fmt/format.h>

#include "core/line/connection/line_tls.hpp"
#include "core/line/driver/line_requests.hpp"
#include "harness/throw_away_authority.hpp"

namespace tivak::core::testing {

LineFixture::LineFixture(LineFixtureOptions options) {
  harness::ServiceOptions service_options;
  line::ConnectionSettings connection;
  std::optional<harness::ThrowAwayAuthority> authority;
  if (options.tls) {
    authority.emplace();
    EXPECT_TRUE(authority->ready());
    service_options.tls =
        harness::TlsFiles{authority->file("server.pem"), authority->file("server.key")};
    connection.tls = line::make_line_tls(authority->file("ca.pem")).value();
  }
  auto started = harness::Service::start(std::move(service_options));
  EXPECT_TRUE(started) << (started ? "" : started.error());
  service = std::move(*started);
  if (options.gateway_path) options.line.gateway = service->base() + *options.gateway_path;
  line = &service->serve_line(options.line);
  rest = std::make_shared<LineRest>(*service);

  CoreOptions core;
  core.api_base = service->base();
  core.clocks = clocks_;
  core.line_jitter = [] { return 0.5; };
  core.line_connection = std::move(connection);
  State state;
  state.auth.user_id = "u1";
  client_.emplace(
      launch(runtime_.handle(), rest, std::move(state), std::nullopt, std::nullopt, core));
  on_actor([this](Actor& actor, State&) {
    actor.line().observer = [this](const line::LineAction& action) { log.add(action); };
  });
}

void LineFixture::start_up() {
  runtime_.block_on([this]() { return start_line(*client_); });
  ASSERT_TRUE(wait_for([this] { return log.count<line::LineAction::Up>() >= 1; }));
}

bool LineFixture::advance_until(const std::function<bool()>& done, std::int64_t step_ms,
                                int steps) {
  for (int i = 0; i < steps; ++i) {
    if (done()) return true;
    advance(step_ms);
    if (wait_for(done, std::chrono::milliseconds(150))) return true;
  }
  return done();
}

void LineFixture::push_events(int from, int to, std::uint64_t group) {
  for (int i = from; i <= to; ++i)
    line->event(group, "test.event", fmt::format(R"({{"i":{}}})", i));
}

}  // namespace tivak::core::testing
