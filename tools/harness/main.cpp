// tivak-harness: the loopback test service on 127.0.0.1 and ::1, port 5339 (what
// `--api harness` points at), scripted by a scenario file.

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "harness/scenario.hpp"
#include "harness/service.hpp"

int main(int argc, char** argv) {
  using namespace tivak::harness;
  CLI::App app("The loopback test service: scripted answers under /api/ and a websocket at /ws.",
               "tivak-harness");
  std::string scenario_path;
  std::uint16_t port = 5339;
  app.add_option("scenario", scenario_path, "the scenario file (JSON)")->required();
  app.add_option("--port", port, "the port to listen on")->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 2;
  }

  std::ifstream file(scenario_path, std::ios::binary);
  if (!file) {
    fmt::print(stderr, "tivak-harness: cannot read {}\n", scenario_path);
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();

  // The service's threads inherit the blocked signals; this thread waits for them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  ServiceOptions options;
  options.addresses = {"127.0.0.1", "::1"};
  options.port = port;
  // The request line and status only: headers and bodies may hold tokens and passwords.
  options.on_answer = [](const LoggedRequest& request, unsigned status) {
    fmt::print("{} {} {}\n", request.method, request.target, status);
    std::fflush(stdout);
  };
  auto service = Service::start(std::move(options));
  if (!service) {
    fmt::print(stderr, "tivak-harness: {}\n", service.error());
    return 1;
  }
  if (auto loaded = load_scenario(**service, text.str()); !loaded) {
    fmt::print(stderr, "tivak-harness: {}: {}\n", scenario_path, loaded.error());
    return 1;
  }
  fmt::print("tivak-harness: listening on http://localhost:{} (127.0.0.1 and ::1)\n",
             (*service)->port());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stop_signals, &received);
  return 0;
}
