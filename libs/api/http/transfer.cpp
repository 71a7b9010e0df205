#include "api/http/transfer.hpp"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "api/http/header_text.hpp"
#include "api/http/mime_type.hpp"

namespace tivak::api::http {
namespace {

constexpr long kFewRedirects = 5;

HttpError invalid(std::string message, std::string detail = {}) {
  return HttpError{HttpError::Kind::invalid_request, std::move(message), std::move(detail)};
}

HttpError::Kind kind_of(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_BAD_FUNCTION_ARGUMENT:
      return HttpError::Kind::invalid_request;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return HttpError::Kind::unreachable;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Kind::timed_out;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return HttpError::Kind::tls;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::Kind::too_large;
    default:
      return HttpError::Kind::transport;
  }
}

// A name or file name of a part, escaped as libcurl's own form encoding does it.
std::expected<std::string, HttpError> disposition_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (c == '"') {
      out += "%22";
    } else if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else if ((b < 0x20 && c != '\t') || b == 0x7f) {
      return std::unexpected(invalid("a form part's name or file name holds a control character"));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool has_header(const std::vector<Header>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const Header& h) { return same_header_name(h.name, name); });
}

}  // namespace

// Hands one part's bytes to libcurl without copying them; rewinds for a re-send.
struct Transfer::PartSource {
  const std::string* bytes;
  std::size_t offset = 0;

  static std::size_t read(char* buffer, std::size_t size, std::size_t count, void* arg) {
    auto* self = static_cast<PartSource*>(arg);
    std::size_t n = std::min(size * count, self->bytes->size() - self->offset);
    std::memcpy(buffer, self->bytes->data() + self->offset, n);
    self->offset += n;
    return n;
  }
  static int seek(void* arg, curl_off_t offset, int origin) {
    auto* self = static_cast<PartSource*>(arg);
    if (origin != SEEK_SET || offset < 0 ||
        static_cast<std::size_t>(offset) > self->bytes->size()) {
      return CURL_SEEKFUNC_CANTSEEK;
    }
    self->offset = static_cast<std::size_t>(offset);
    return CURL_SEEKFUNC_OK;
  }
};

Transfer::Transfer(Request request) : request_(std::move(request)) {}

Transfer::~Transfer() {
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
  if (mime_ != nullptr) curl_mime_free(mime_);
  if (header_list_ != nullptr) curl_slist_free_all(header_list_);
}

std::expected<std::unique_ptr<Transfer>, HttpError> Transfer::make(Request request,
                                                                   const ClientOptions& options) {
  std::unique_ptr<Transfer> transfer(new Transfer(std::move(request)));
  if (auto ready = transfer->set_up(options); !ready) return std::unexpected(ready.error());
  return transfer;
}

std::expected<void, HttpError> Transfer::set_up(const ClientOptions& options) {
  if (request_.time_limit.count() <= 0)
    return std::unexpected(invalid("a request needs a time limit"));
  easy_ = curl_easy_init();
  if (easy_ == nullptr) return std::unexpected(invalid("libcurl could not make a handle"));

  // Set on every handle: Debian's libcurl speaks file, ftp, smb, ldap... too, and a
  // file:// address would read or write a local file.
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Without it a time-out may raise SIGALRM in this threaded program.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // Verbose output would print authorization headers.
  curl_easy_setopt(easy_, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_buffer_);
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.time_limit.count()));
  curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::on_header);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);

  if (request_.redirects == Redirects::follow_few) {
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kFewRedirects);
  } else {
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  }
  if (!request_.verify_tls) {
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 0L);
  } else if (options.ca_file) {
    curl_easy_setopt(easy_, CURLOPT_CAINFO, options.ca_file->c_str());
  }
  if (request_.proxy == Proxy::none) curl_easy_setopt(easy_, CURLOPT_PROXY, "");
  if (request_.connect_time_limit) {
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request_.connect_time_limit->count()));
  }
  if (request_.low_speed) {
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, request_.low_speed->bytes_per_second);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(request_.low_speed->period.count()));
  }
  if (request_.max_body) {
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*request_.max_body));
  }

  if (curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str()) != CURLE_OK) {
    return std::unexpected(invalid("the address cannot be used"));
  }
  if (auto headers = set_headers(options); !headers) return headers;
  return set_body();
}

std::expected<void, HttpError> Transfer::set_headers(const ClientOptions& options) {
  auto append = [this](const std::string& line) {
    auto* list = curl_slist_append(header_list_, line.c_str());
    if (list == nullptr) return false;
    header_list_ = list;
    return true;
  };
  for (const auto& header : request_.headers) {
    if (!valid_header_name(header.name))
      return std::unexpected(invalid("a header name that is not a token"));
    // The value is never shown: it may be a token.
    if (!valid_header_value(header.value)) {
      return std::unexpected(invalid(fmt::format(
          "the header {} holds a character that cannot stand in a header", header.name)));
    }
    // "Name;" is libcurl's way to send a header with an empty value; "Name:" would remove it.
    auto line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    if (!append(line)) return std::unexpected(invalid("out of memory for the headers"));
  }
  const bool multipart = std::holds_alternative<Multipart>(request_.body);
  if (multipart && has_header(request_.headers, "Content-Type")) {
    return std::unexpected(invalid("a multipart body sets its own Content-Type"));
  }
  // Nothing the caller did not ask for: libcurl would add Accept, a form Content-Type to a
  // POST body and Expect: 100-continue to large bodies.
  std::vector<std::string> removed{"Expect:"};
  if (!has_header(request_.headers, "Accept")) removed.push_back("Accept:");
  if (!multipart && !has_header(request_.headers, "Content-Type"))
    removed.push_back("Content-Type:");
  for (const auto& line : removed) {
    if (!append(line)) return std::unexpected(invalid("out of memory for the headers"));
  }
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, header_list_);
  if (!options.user_agent.empty() && !has_header(request_.headers, "User-Agent")) {
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, options.user_agent.c_str());
  }
  return {};
}

std::expected<void, HttpError> Transfer::set_body() {
  const auto method = request_.method;
  const bool custom = method != Method::get && method != Method::post && method != Method::head;
  if (custom) curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method_name(method).data());

  if (method == Method::head) {
    if (!std::holds_alternative<std::monostate>(request_.body)) {
      return std::unexpected(invalid("a HEAD request carries no body"));
    }
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    return {};
  }
  if (auto* form = std::get_if<Multipart>(&request_.body)) return set_multipart(*form);

  const std::string* bytes = std::get_if<std::string>(&request_.body);
  static const std::string no_bytes;
  if (bytes == nullptr) {
    if (method == Method::get || method == Method::delete_) {
      curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
      return {};
    }
    // An empty body, sent with Content-Length: 0 (a POST without fields would read stdin).
    bytes = &no_bytes;
  }
  curl_easy_setopt(easy_, CURLOPT_POST, 1L);
  curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes->size()));
  curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, bytes->data());
  if (custom || method == Method::get) {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method_name(method).data());
  }
  return {};
}

std::expected<void, HttpError> Transfer::set_multipart(Multipart& form) {
  mime_ = curl_mime_init(easy_);
  if (mime_ == nullptr) return std::unexpected(invalid("libcurl could not make a form"));
  for (auto& part : form.parts) {
    if (part.content_type) {
      if (auto checked = check_mime_type(*part.content_type); !checked) {
        return std::unexpected(
            invalid(fmt::format("content type {}", *part.content_type), checked.error()));
      }
    }
    auto name = disposition_text(part.name);
    if (!name) return std::unexpected(name.error());
    // The disposition is written here rather than by curl_mime_filename: libcurl would guess
    // a Content-Type from the file name ("pic.png" -> image/png) for a part given none.
    std::string disposition = fmt::format("Content-Disposition: form-data; name=\"{}\"", *name);
    if (part.file_name) {
      auto file_name = disposition_text(*part.file_name);
      if (!file_name) return std::unexpected(file_name.error());
      disposition += fmt::format("; filename=\"{}\"", *file_name);
    }
    curl_mimepart* mime_part = curl_mime_addpart(mime_);
    curl_slist* part_headers = curl_slist_append(nullptr, disposition.c_str());
    if (mime_part == nullptr || part_headers == nullptr) {
      if (part_headers != nullptr) curl_slist_free_all(part_headers);
      return std::unexpected(invalid("libcurl could not make a form part"));
    }
    curl_mime_headers(mime_part, part_headers, 1);
    if (part.content_type) curl_mime_type(mime_part, part.content_type->c_str());
    auto& source =
        part_sources_.emplace_back(std::make_unique<PartSource>(PartSource{&part.bytes}));
    curl_mime_data_cb(mime_part, static_cast<curl_off_t>(part.bytes.size()), &PartSource::read,
                      &PartSource::seek, nullptr, source.get());
  }
  curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
  return {};
}

std::size_t Transfer::on_header(char* data, std::size_t size, std::size_t count, void* arg) {
  auto* self = static_cast<Transfer*>(arg);
  const std::size_t total = size * count;
  std::string_view line(data, total);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  auto& headers = self->response_.headers;
  if (line.starts_with("HTTP/")) {
    // A new answer begins (after 1xx or a redirect followed): only the last one's headers count.
    headers.clear();
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    if (!headers.empty()) {
      headers.back().value += ' ';
      headers.back().value += trim_blanks(line);
    }
  } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    headers.push_back(Header{std::string(line.substr(0, colon)),
                             std::string(trim_blanks(line.substr(colon + 1)))});
  }
  return total;
}

std::size_t Transfer::on_body(char* data, std::size_t size, std::size_t count, void* arg) {
  auto* self = static_cast<Transfer*>(arg);
  const std::size_t total = size * count;
  auto& body = self->response_.body;
  if (self->request_.max_body && body.size() + total > *self->request_.max_body) {
    self->over_cap_ = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  body.append(data, total);
  return total;
}

std::expected<Response, HttpError> Transfer::finish(CURLcode code) {
  if (code != CURLE_OK) {
    if (over_cap_ || code == CURLE_FILESIZE_EXCEEDED) {
      return std::unexpected(
          HttpError{HttpError::Kind::too_large, "the answer is too large",
                    fmt::format("more than {} bytes", request_.max_body.value_or(0))});
    }
    return std::unexpected(HttpError{kind_of(code), curl_easy_strerror(code), error_buffer_});
  }
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
  char* url = nullptr;
  if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url != nullptr) {
    response_.url = url;
  }
  return std::move(response_);
}

}  // namespace tivak::api::http
