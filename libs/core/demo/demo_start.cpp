#include "core/demo/demo_start.hpp"

#include "api/api_base.hpp"
#include "base/fatal.hpp"
#include "core/core.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/demo/demo_line.hpp"
#include "core/demo/demo_rest.hpp"
#include "core/demo/seed.hpp"

namespace tivak::core::demo {

Client start_demo() {
  seed::Assembled world = seed::assemble(State{});
  auto demo = std::make_shared<DemoState>(std::move(world.seed));
  auto rest = std::make_shared<DemoRest>(demo, initial_lists());

  CoreOptions options;
  options.api_base = std::string(kApiBase);
  options.demo_line = [demo](Actor& actor, State& state, const std::string& call,
                             const base::json::Value& args) {
    return handle_line_request(actor, state, *demo, call, args);
  };
  const auto base = api::parse_base(options.api_base);
  if (!base) base::fatal("the client did not start: " + base.error());

  auto runtime = runtime::start_thread();
  Client client = launch(std::move(runtime), std::move(rest), std::move(world.state), std::nullopt,
                         std::nullopt, options);
  demo->set_client(client.shared());
  return client;
}

}  // namespace tivak::core::demo
