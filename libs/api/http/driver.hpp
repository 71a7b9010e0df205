#pragma once

// The HTTP thread: one libcurl multi handle driven by a thread of its own ("tivak-http").
// Requests come in from any thread; each completion is called on the HTTP thread exactly once
// (with the answer, a failure, or a cancellation), and must hand its result elsewhere at once.

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "api/http/client_options.hpp"
#include "api/http/error.hpp"
#include "api/http/request.hpp"
#include "api/http/response.hpp"

namespace tivak::api::http {

class Transfer;

using Result = std::expected<Response, HttpError>;
using Completion = std::move_only_function<void(Result)>;

class Driver {
 public:
  static std::expected<std::shared_ptr<Driver>, HttpError> start(ClientOptions options);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // A new id for submit() and cancel().
  std::uint64_t reserve_id() { return next_id_.fetch_add(1); }
  // Starts `request` under `id`.
  void submit(std::uint64_t id, Request request, Completion completion);
  // Removes the transfer and completes it as cancelled; nothing when it already ended.
  void cancel(std::uint64_t id);
  // Transfers started and not yet completed.
  std::size_t in_flight() const { return in_flight_.load(); }

 private:
  struct Submission {
    std::uint64_t id;
    Request request;
    Completion completion;
  };
  struct Active {
    std::unique_ptr<Transfer> transfer;
    Completion completion;
  };

  Driver(ClientOptions options, CURLM* multi);
  void run();
  void take_submissions(std::vector<Submission> submissions);
  void take_cancellations(const std::vector<std::uint64_t>& ids);
  void take_finished();
  void complete(Completion& completion, Result result);

  const ClientOptions options_;
  CURLM* const multi_;

  std::mutex lock_;
  std::vector<Submission> submissions_;
  std::vector<std::uint64_t> cancellations_;
  bool stopping_ = false;

  std::atomic<std::uint64_t> next_id_{1};
  std::atomic<std::size_t> in_flight_{0};
  // Owned by the HTTP thread.
  std::unordered_map<std::uint64_t, Active> active_;
  std::thread thread_;
};

}  // namespace tivak::api::http
