#pragma once

// One request as a libcurl easy handle, with the buffers the handle reads from and writes to.
// Lives on the HTTP thread from its start to its end.

#include <curl/curl.h>

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "api/http/client_options.hpp"
#include "api/http/error.hpp"
#include "api/http/request.hpp"
#include "api/http/response.hpp"

namespace tivak::api::http {

class Transfer {
 public:
  // The handle set up for `request`; an error when the request cannot be sent as given.
  static std::expected<std::unique_ptr<Transfer>, HttpError> make(Request request,
                                                                  const ClientOptions& options);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* easy() const { return easy_; }

  // The outcome once libcurl reports the transfer done with `code`.
  std::expected<Response, HttpError> finish(CURLcode code);

 private:
  struct PartSource;

  explicit Transfer(Request request);
  std::expected<void, HttpError> set_up(const ClientOptions& options);
  std::expected<void, HttpError> set_headers(const ClientOptions& options);
  std::expected<void, HttpError> set_body();
  std::expected<void, HttpError> set_multipart(Multipart& form);

  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);

  Request request_;
  CURL* easy_ = nullptr;
  curl_slist* header_list_ = nullptr;
  curl_mime* mime_ = nullptr;
  std::vector<std::unique_ptr<PartSource>> part_sources_;
  char error_buffer_[CURL_ERROR_SIZE] = {};
  Response response_;
  bool over_cap_ = false;
};

}  // namespace tivak::api::http
