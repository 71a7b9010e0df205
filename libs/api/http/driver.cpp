#include "api/http/driver.hpp"

#include <pthread.h>

#include <mutex>

#include "api/http/transfer.hpp"

namespace tivak::api::http {
namespace {

// The longest wait for socket activity; a wake-up or libcurl's own timers cut it short.
constexpr int kPollMs = 1000;

std::expected<void, HttpError> init_libcurl_once() {
  static std::once_flag once;
  static CURLcode code = CURLE_OK;
  std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (code != CURLE_OK) {
    return std::unexpected(
        HttpError{HttpError::Kind::transport, "libcurl did not start", curl_easy_strerror(code)});
  }
  return {};
}

}  // namespace

std::expected<std::shared_ptr<Driver>, HttpError> Driver::start(ClientOptions options) {
  if (auto ready = init_libcurl_once(); !ready) return std::unexpected(ready.error());
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) {
    return std::unexpected(
        HttpError{HttpError::Kind::transport, "libcurl could not make a multi handle", ""});
  }
  std::shared_ptr<Driver> driver(new Driver(std::move(options), multi));
  try {
    driver->thread_ = std::thread([raw = driver.get()] { raw->run(); });
  } catch (const std::system_error& error) {
    return std::unexpected(
        HttpError{HttpError::Kind::transport, "the HTTP thread did not start", error.what()});
  }
  return driver;
}

Driver::Driver(ClientOptions options, CURLM* multi) : options_(std::move(options)), multi_(multi) {}

Driver::~Driver() {
  if (thread_.joinable()) {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }
  curl_multi_cleanup(multi_);
}

void Driver::submit(std::uint64_t id, Request request, Completion completion) {
  in_flight_.fetch_add(1);
  {
    std::lock_guard guard(lock_);
    submissions_.push_back(Submission{id, std::move(request), std::move(completion)});
  }
  curl_multi_wakeup(multi_);
}

void Driver::cancel(std::uint64_t id) {
  {
    std::lock_guard guard(lock_);
    cancellations_.push_back(id);
  }
  curl_multi_wakeup(multi_);
}

void Driver::complete(Completion& completion, Result result) {
  in_flight_.fetch_sub(1);
  completion(std::move(result));
}

void Driver::run() {
  ::pthread_setname_np(::pthread_self(), "tivak-http");
  while (true) {
    std::vector<Submission> submissions;
    std::vector<std::uint64_t> cancellations;
    bool stopping = false;
    {
      std::lock_guard guard(lock_);
      submissions.swap(submissions_);
      cancellations.swap(cancellations_);
      stopping = stopping_;
    }
    take_submissions(std::move(submissions));
    take_cancellations(cancellations);
    if (stopping) {
      for (auto& [id, active] : active_) {
        curl_multi_remove_handle(multi_, active.transfer->easy());
        complete(active.completion, std::unexpected(HttpError{HttpError::Kind::closed,
                                                              "the HTTP client shut down", ""}));
      }
      active_.clear();
      return;
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    take_finished();
    curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
  }
}

void Driver::take_submissions(std::vector<Submission> submissions) {
  for (auto& submission : submissions) {
    auto transfer = Transfer::make(std::move(submission.request), options_);
    if (!transfer) {
      complete(submission.completion, std::unexpected(transfer.error()));
      continue;
    }
    if (curl_multi_add_handle(multi_, (*transfer)->easy()) != CURLM_OK) {
      complete(submission.completion,
               std::unexpected(
                   HttpError{HttpError::Kind::transport, "libcurl did not take the request", ""}));
      continue;
    }
    curl_easy_setopt((*transfer)->easy(), CURLOPT_PRIVATE, reinterpret_cast<char*>(submission.id));
    active_.emplace(submission.id, Active{std::move(*transfer), std::move(submission.completion)});
  }
}

void Driver::take_cancellations(const std::vector<std::uint64_t>& ids) {
  for (auto id : ids) {
    auto found = active_.find(id);
    if (found == active_.end()) continue;
    curl_multi_remove_handle(multi_, found->second.transfer->easy());
    auto active = std::move(found->second);
    active_.erase(found);
    complete(active.completion, std::unexpected(HttpError{HttpError::Kind::cancelled,
                                                          "the request was cancelled", ""}));
  }
}

void Driver::take_finished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* tag = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
    auto found = active_.find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(tag)));
    const CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_, message->easy_handle);
    if (found == active_.end()) continue;
    auto active = std::move(found->second);
    active_.erase(found);
    complete(active.completion, active.transfer->finish(code));
  }
}

}  // namespace tivak::api::http
