#pragma once

// The loopback test service: one port serving scripted answers under /api/... and a
// websocket at /ws, with a log of what arrived. Tests start it on an ephemeral port of
// 127.0.0.1; `tivak-harness` runs it from a scenario file.
//
//   auto service = Service::start().value();
//   service->answer_once("GET", "/api/x", Answer::empty(401));
//   service->answer("GET", "/api/x", Answer::json(200, R"({"ok":true})"));
//
// Answers come from literal texts given here, never from the client's own writers.

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/answer.hpp"
#include "harness/line_service.hpp"

namespace tivak::harness {

class ServiceState;

// PEM files of the certificate chain and its key, for serving over TLS.
struct TlsFiles {
  std::string certificate_chain;
  std::string private_key;
};

struct ServiceOptions {
  // Literal addresses; all listen on the same port.
  std::vector<std::string> addresses{"127.0.0.1"};
  // 0: an ephemeral port.
  std::uint16_t port = 0;
  std::optional<TlsFiles> tls;
  // Told of each answer as it goes out, on the service's thread.
  std::function<void(const LoggedRequest&, unsigned status)> on_answer;
};

// The account behind the sign-in endpoints.
struct SignIn {
  std::string user_id;
  std::string username;
  std::string password;
  std::string refresh_token;
};

class Service {
 public:
  static std::expected<std::unique_ptr<Service>, std::string> start(ServiceOptions options = {});
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:{port}" ("https" over TLS), without a trailing slash.
  const std::string& base() const { return base_; }

  // Scripted answers for a method and a path (a path holding "?" is compared with the whole
  // target). Entries serve in the order added: one added with a count is dropped when used
  // up, one without stays. Unscripted requests get a 404 problem body.
  void answer(std::string_view method, std::string_view path, Answer answer);
  void answer_times(std::string_view method, std::string_view path, Answer answer, unsigned times);
  void answer_once(std::string_view method, std::string_view path, Answer answer);
  void respond(std::string_view method, std::string_view path, Responder responder);

  std::vector<LoggedRequest> requests() const;
  std::size_t count(std::string_view method, std::string_view path) const;
  // Waits until at least `count` requests have arrived.
  bool wait_for_requests(std::size_t count, std::chrono::milliseconds timeout) const;

  // A JWT-shaped token naming the user in `sub`, accepted by answers with a token check
  // until expire_tokens().
  std::string issue_token(std::string_view user_id);
  void expire_tokens();

  // POST /api/auth/login (JSON body with this username and password) and POST
  // /api/auth/refresh (X-Refresh-Token with this refresh token) answer with a fresh token;
  // anything else is refused with 401.
  void serve_sign_in(SignIn account);

  // Websocket: frames sent to each peer as it connects, frames sent in reply to each frame
  // received, frames and closes sent to every open peer now, and what the peers sent.
  void ws_greet(std::vector<std::string> frames);
  void ws_reply(std::function<std::vector<std::string>(std::string_view frame)> responder);
  void ws_send(std::string frame);
  void ws_close(std::uint16_t code, std::string reason);
  std::vector<std::string> ws_received() const;
  std::size_t ws_peers() const;

  // From now on /ws speaks the line protocol (greeting and replies no longer apply); script
  // and observe it through line().
  LineService& serve_line(LineOptions options = {});
  LineService& line();

  // Waits until `condition` holds; checked on every change the service sees.
  bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;

 private:
  struct Runner;
  Service() = default;

  std::shared_ptr<ServiceState> state_;
  std::shared_ptr<LineService> line_;
  std::unique_ptr<Runner> runner_;
  std::uint16_t port_ = 0;
  std::string base_;
};

}  // namespace tivak::harness
