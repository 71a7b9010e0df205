#include "harness/service.hpp"

#include <thread>

#include <fmt/format.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "base/json.hpp"
#include "harness/connection.hpp"
#include "harness/service_state.hpp"

namespace tivak::harness {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

asio::awaitable<void> accept_loop(tcp::acceptor acceptor, std::shared_ptr<ServiceState> state,
                                  std::shared_ptr<asio::ssl::context> tls) {
  while (true) {
    auto [error, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
    if (error == asio::error::operation_aborted) co_return;
    if (error) continue;
    asio::co_spawn(acceptor.get_executor(), serve_connection(std::move(socket), state, tls),
                   asio::detached);
  }
}

asio::awaitable<void> ping_loop(std::weak_ptr<LineService> weak) {
  asio::steady_timer timer(co_await asio::this_coro::executor);
  while (true) {
    if (auto line = weak.lock()) {
      timer.expires_after(line->ping_every());
    } else {
      co_return;
    }
    auto [error] = co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
    if (error) co_return;
    if (auto line = weak.lock()) line->ping();
  }
}

std::string json_text(std::string_view text) {
  std::string out;
  base::json::append_escaped(out, text);
  return out;
}

// The sign-in answer, a literal text with a fresh token.
Answer auth_answer(ServiceState& state, const SignIn& account) {
  return Answer::json(
      200,
      fmt::format(
          R"({{"userId":{},"username":{},"token":{},"refreshToken":{},"isGuest":false,"flags":0}})",
          json_text(account.user_id), json_text(account.username),
          json_text(state.issue_token(account.user_id)), json_text(account.refresh_token)));
}

bool credentials_match(std::string_view body, const SignIn& account) {
  auto value = base::json::parse(body);
  if (!value || !value->is_object()) return false;
  auto text_of = [&](const char* key) -> std::optional<std::string> {
    auto found = value->find(key);
    if (found == value->end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
  };
  return text_of("username") == account.username && text_of("password") == account.password;
}

}  // namespace

struct Service::Runner {
  asio::io_context io{1};
  std::thread thread;
};

std::expected<std::unique_ptr<Service>, std::string> Service::start(ServiceOptions options) {
  std::unique_ptr<Service> service(new Service());
  service->state_ = std::make_shared<ServiceState>(std::move(options.on_answer));
  service->runner_ = std::make_unique<Runner>();
  auto& io = service->runner_->io;

  std::shared_ptr<asio::ssl::context> tls;
  if (options.tls) {
    tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    boost::system::error_code error;
    tls->use_certificate_chain_file(options.tls->certificate_chain, error);
    if (!error) tls->use_private_key_file(options.tls->private_key, asio::ssl::context::pem, error);
    if (error) return std::unexpected(fmt::format("the TLS files: {}", error.message()));
  }
  if (options.addresses.empty()) return std::unexpected(std::string("no address to listen on"));

  std::uint16_t port = options.port;
  std::vector<tcp::acceptor> acceptors;
  for (const auto& text : options.addresses) {
    boost::system::error_code error;
    auto address = asio::ip::make_address(text, error);
    if (error)
      return std::unexpected(fmt::format("`{}` is not an address: {}", text, error.message()));
    tcp::endpoint endpoint(address, port);
    tcp::acceptor acceptor(io);
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error && address.is_v6()) acceptor.set_option(asio::ip::v6_only(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (!error) port = acceptor.local_endpoint(error).port();
    if (error) {
      return std::unexpected(
          fmt::format("listening on {} port {}: {}", text, port, error.message()));
    }
    acceptors.push_back(std::move(acceptor));
  }
  service->port_ = port;
  const auto& first = options.addresses.front();
  service->base_ =
      fmt::format("{}://{}:{}", tls ? "https" : "http",
                  first.find(':') != std::string::npos ? "[" + first + "]" : first, port);

  for (auto& acceptor : acceptors) {
    asio::co_spawn(io, accept_loop(std::move(acceptor), service->state_, tls), asio::detached);
  }
  service->runner_->thread = std::thread([runner = service->runner_.get()] { runner->io.run(); });
  return service;
}

Service::~Service() {
  if (!runner_) return;
  runner_->io.stop();
  if (runner_->thread.joinable()) runner_->thread.join();
  state_->drop_peers();
  runner_.reset();
}

void Service::answer(std::string_view method, std::string_view path, Answer answer) {
  state_->add(method, path, std::move(answer), std::nullopt);
}

void Service::answer_times(std::string_view method, std::string_view path, Answer answer,
                           unsigned times) {
  state_->add(method, path, std::move(answer), times);
}

void Service::answer_once(std::string_view method, std::string_view path, Answer answer) {
  answer_times(method, path, std::move(answer), 1);
}

void Service::respond(std::string_view method, std::string_view path, Responder responder) {
  state_->add(method, path, std::move(responder), std::nullopt);
}

std::vector<LoggedRequest> Service::requests() const {
  return state_->requests();
}

std::size_t Service::count(std::string_view method, std::string_view path) const {
  return state_->count(method, path);
}

bool Service::wait_for_requests(std::size_t count, std::chrono::milliseconds timeout) const {
  return state_->wait_until([&] { return state_->requests().size() >= count; }, timeout);
}

std::string Service::issue_token(std::string_view user_id) {
  return state_->issue_token(user_id);
}

void Service::expire_tokens() {
  state_->expire_tokens();
}

void Service::serve_sign_in(SignIn account) {
  std::weak_ptr<ServiceState> weak = state_;
  respond("POST", "/api/auth/login", [weak, account](const LoggedRequest& request) {
    auto state = weak.lock();
    if (!state || !credentials_match(request.body, account)) {
      return Answer::json(
          401, R"({"error":"invalid_credentials","message":"Wrong user name or password."})");
    }
    return auth_answer(*state, account);
  });
  respond("POST", "/api/auth/refresh", [weak, account](const LoggedRequest& request) {
    auto state = weak.lock();
    if (!state || request.header("X-Refresh-Token") !=
                      std::optional<std::string_view>(account.refresh_token)) {
      return Answer::empty(401);
    }
    return auth_answer(*state, account);
  });
}

LineService& Service::serve_line(LineOptions options) {
  const bool pings = options.ping_every.count() > 0;
  std::weak_ptr<ServiceState> weak = state_;
  line_ = std::make_shared<LineService>(std::move(options), [weak](std::string_view token) {
    auto state = weak.lock();
    return state && state->token_valid(token);
  });
  state_->set_line(line_);
  if (pings) asio::co_spawn(runner_->io, ping_loop(line_), asio::detached);
  return *line_;
}

LineService& Service::line() {
  return *line_;
}

void Service::ws_greet(std::vector<std::string> frames) {
  state_->set_ws_greeting(std::move(frames));
}

void Service::ws_reply(std::function<std::vector<std::string>(std::string_view)> responder) {
  state_->set_ws_responder(std::move(responder));
}

void Service::ws_send(std::string frame) {
  state_->ws_push_all(WsOutgoing::frame(std::move(frame)));
}

void Service::ws_close(std::uint16_t code, std::string reason) {
  state_->ws_push_all(WsOutgoing::close(code, std::move(reason)));
}

std::vector<std::string> Service::ws_received() const {
  return state_->ws_frames();
}

std::size_t Service::ws_peers() const {
  return state_->ws_peers();
}

bool Service::wait_until(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout) const {
  return state_->wait_until(condition, timeout);
}

}  // namespace tivak::harness
