#pragma once

// One HTTP request as a plain value: everything the transfer needs, owned by the request.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tivak::api::http {

enum class Method { get, head, post, put, patch, delete_ };

// The method as it stands on the request line ("GET", "DELETE"...).
std::string_view method_name(Method method);

struct Header {
  std::string name;
  std::string value;
  friend bool operator==(const Header&, const Header&) = default;
};

// One part of a multipart/form-data body. A part without a content type is sent without one:
// nothing is guessed from its file name.
struct FormPart {
  std::string name;
  std::string bytes;
  std::optional<std::string> file_name;
  std::optional<std::string> content_type;
};

struct Multipart {
  std::vector<FormPart> parts;
};

// Calls to the service's API and sign-in never follow a redirect: libcurl would forward
// custom headers to another host and re-send a POST body on 307/308. Outside fetches may
// follow a few, over http and https only.
enum class Redirects { never, follow_few };

// Whether the environment's proxy settings apply.
enum class Proxy { environment, none };

struct Request {
  Method method = Method::get;
  std::string url;
  // Sent as given, in order. No other header is added except Host, Content-Length,
  // Accept-Encoding, the client's User-Agent (unless given here) and, for a multipart body,
  // its Content-Type.
  std::vector<Header> headers;
  std::variant<std::monostate, std::string, Multipart> body;
  // Bounds the whole exchange, answer body included.
  std::chrono::milliseconds time_limit{15000};
  Redirects redirects = Redirects::never;
  bool verify_tls = true;
  Proxy proxy = Proxy::environment;
  // An answer body longer than this fails the request as too large.
  std::optional<std::size_t> max_body;
  // Bounds the connection's set-up alone; none: libcurl's own.
  std::optional<std::chrono::milliseconds> connect_time_limit;
  // Ends a transfer that moves fewer bytes per second than this for the whole period: a
  // stalled upload or download fails without waiting out a long time limit.
  struct LowSpeed {
    long bytes_per_second = 0;
    std::chrono::seconds period{0};
  };
  std::optional<LowSpeed> low_speed;
};

}  // namespace tivak::api::http
