#pragma once

// A stand-in for the storage that uploads go to, served by the test service: part links (one
// PUT per part) and a block blob (Put Block with "comp=block&blockid=…", then Put Block List
// with "comp=blocklist"). It keeps what arrived, answers 201 unless told otherwise, and counts
// how many PUTs were open at once.
//
//   auto storage = std::make_shared<FakeStorage>();
//   ServiceOptions options;
//   options.on_answer = storage->observer();
//   auto service = Service::start(options).value();
//   storage->serve(*service);
//   storage->fail_next({503, 503, 503});

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "harness/answer.hpp"

namespace tivak::harness {

class Service;

class FakeStorage {
 public:
  static constexpr std::string_view kBlobPath = "/storage/blob";

  // Told of every answer of the service, so that PUTs can be counted as closed.
  std::function<void(const LoggedRequest&, unsigned)> observer();

  // Serves the block blob at kBlobPath on `service`; part links come from part_urls().
  void serve(Service& service);
  // The block blob's address; `query` is appended as it is ("?sig=1" for a link with a query).
  std::string blob_url(std::string_view query = {}) const;
  // Links of `count` parts, each served.
  std::vector<std::string> part_urls(std::size_t count);

  // Statuses for the next PUTs, in arrival order; after them, 201.
  void fail_next(std::vector<unsigned> statuses);
  // Each answer goes out this much later (so that PUTs overlap).
  void delay_answers(std::chrono::milliseconds delay);

  std::vector<LoggedRequest> puts() const;
  std::size_t most_open() const;
  // Blocks accepted, by their id as sent (percent-decoded), and the ids of the last block
  // list in its order.
  std::map<std::string, std::string> blocks() const;
  std::vector<std::string> block_list() const;
  // The bytes the storage now holds: the listed blocks in order, or the parts in order.
  std::string stored() const;

 private:
  Answer on_put(const LoggedRequest& request);

  mutable std::mutex lock_;
  Service* service_ = nullptr;
  std::vector<LoggedRequest> puts_;
  std::vector<unsigned> failures_;
  std::chrono::milliseconds delay_{0};
  std::size_t open_ = 0;
  std::size_t most_open_ = 0;
  std::map<std::string, std::string> blocks_;
  std::vector<std::string> block_list_;
  std::map<std::size_t, std::string> parts_;
};

}  // namespace tivak::harness
