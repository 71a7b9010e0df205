#include "api/api/blob_blocks/block_upload.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include <fmt/format.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/experimental/channel.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/detail/base64.hpp>

#include "api/api/blob_blocks/blob_put.hpp"
#include "api/api/blob_blocks/block_list.hpp"
#include "api/api/blob_blocks/read_range.hpp"
#include "api/http/percent_encoding.hpp"

namespace tivak::api::blob_blocks {
namespace {

namespace asio = boost::asio;
using Outcome = std::expected<void, ApiFailure>;

constexpr std::string_view kPartsForm = "s3-parts";
constexpr std::string_view kLabel = "net.uploads.block";
constexpr std::string_view kDefaultContentType = "application/octet-stream";
constexpr double kMostBeforeDone = 0.99;

// Progress shared by the parts in flight: bytes sent, and the last fraction reported.
class Progress {
 public:
  Progress(std::uint64_t size, UploadProgress callback)
      : total_(size == 0 ? 1.0 : static_cast<double>(size)), callback_(std::move(callback)) {}

  void sent(std::uint64_t bytes) {
    const std::uint64_t done = sent_.fetch_add(bytes) + bytes;
    const double fraction = std::min(static_cast<double>(done) / total_, kMostBeforeDone);
    std::lock_guard guard(lock_);
    if (fraction <= last_) return;
    last_ = fraction;
    if (callback_) callback_(fraction);
  }
  void finished() {
    if (callback_) callback_(1.0);
  }

 private:
  const double total_;
  UploadProgress callback_;
  std::atomic<std::uint64_t> sent_{0};
  std::mutex lock_;
  double last_ = 0;
};

struct PartDone {
  std::size_t index = 0;
  std::optional<Outcome> outcome;  // none: the part was abandoned
};

using DoneChannel = asio::experimental::channel<void(boost::system::error_code, PartDone)>;

// What the parts share with the upload; kept alive by each part until it has ended.
struct Shared {
  Shared(asio::any_io_executor executor, std::size_t parts)
      : done(std::move(executor), kMostInFlight) {
    stops.resize(parts);
  }
  UploadSource source;
  std::vector<ByteRange> ranges;
  std::vector<std::string> links;
  std::unique_ptr<Progress> progress;
  DoneChannel done;
  std::vector<std::unique_ptr<asio::cancellation_signal>> stops;
};

ApiFailure read_failure(const std::string& text) {
  return ApiFailure{
      ApiFailure::Network{fmt::format("direct upload: reading the file: {}", text), std::nullopt}};
}

asio::awaitable<Outcome> send_part(std::shared_ptr<Shared> shared, ApiClient client,
                                   std::size_t index) {
  const ByteRange range = shared->ranges[index];
  auto reading = read_range(shared->source, range.start, range.end);
  auto bytes = co_await std::move(reading);
  if (!bytes) co_return std::unexpected(read_failure(bytes.error()));
  auto putting = put(std::move(*bytes), std::move(client), shared->links[index], {});
  auto sent = co_await std::move(putting);
  if (!sent) co_return std::unexpected(std::move(sent.error()));
  shared->progress->sent(range.end - range.start);
  co_return Outcome{};
}

asio::awaitable<void> run_part(std::shared_ptr<Shared> shared, ApiClient client,
                               std::size_t index) {
  PartDone done{index, std::nullopt};
  try {
    auto sending = send_part(shared, std::move(client), index);
    done.outcome = co_await std::move(sending);
  } catch (const boost::system::system_error&) {
    // Abandoned: the upload stopped.
  }
  shared->done.try_send(boost::system::error_code{}, std::move(done));
}

void start_part(const std::shared_ptr<Shared>& shared, ApiClient client, std::size_t index) {
  auto& stop = shared->stops[index];
  stop = std::make_unique<asio::cancellation_signal>();
  asio::co_spawn(shared->done.get_executor(), run_part(shared, std::move(client), index),
                 asio::bind_cancellation_slot(stop->slot(), [](std::exception_ptr) {}));
}

void stop_parts(Shared& shared) {
  for (auto& stop : shared.stops) {
    if (stop) stop->emit(asio::cancellation_type::terminal);
  }
}

std::vector<std::string> block_links(const std::string& upload_url, std::size_t count) {
  std::vector<std::string> links;
  links.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    links.push_back(with_query(
        upload_url, fmt::format("comp=block&blockid={}", http::encode_component(block_id(i)))));
  }
  return links;
}

// Sends every range, at most four at a time; the first failure stops the rest.
asio::awaitable<Outcome> send_ranges(std::shared_ptr<Shared> shared, ApiClient client) {
  const std::size_t count = shared->ranges.size();
  std::size_t next = 0;
  std::size_t in_flight = 0;
  std::optional<ApiFailure> failure;
  try {
    while (true) {
      while (!failure && in_flight < kMostInFlight && next < count) {
        start_part(shared, client, next++);
        ++in_flight;
      }
      if (in_flight == 0) break;
      auto [error, done] = co_await shared->done.async_receive(asio::as_tuple(asio::use_awaitable));
      if (error) throw boost::system::system_error(error);
      --in_flight;
      shared->stops[done.index].reset();
      if (failure) continue;
      if (!done.outcome) {
        failure = ApiFailure{
            ApiFailure::Network{"direct upload: a part was abandoned", std::string(kLabel)}};
      } else if (!*done.outcome) {
        failure = std::move(done.outcome->error());
      }
      if (failure) stop_parts(*shared);
    }
  } catch (...) {
    // The upload itself was given up: its parts go with it.
    stop_parts(*shared);
    throw;
  }
  if (failure) co_return std::unexpected(std::move(*failure));
  co_return Outcome{};
}

asio::awaitable<Outcome> run_upload(ApiClient client, UploadTarget target, UploadSource source,
                                    std::string content_type, UploadProgress progress) {
  const bool parts = parts_mode(target);
  auto ranges = cut_ranges(source.size, parts ? *target.part_size : kBlockSize);
  if (parts && ranges.size() > target.part_urls->size()) {
    co_return std::unexpected(ApiFailure{ApiFailure::Status{
        "direct upload: more parts than links", std::string(kLabel), std::nullopt, 413}});
  }
  auto executor = co_await asio::this_coro::executor;
  auto shared = std::make_shared<Shared>(executor, ranges.size());
  shared->source = std::move(source);
  shared->progress = std::make_unique<Progress>(shared->source.size, std::move(progress));
  if (parts) {
    shared->links.assign(target.part_urls->begin(),
                         target.part_urls->begin() + static_cast<std::ptrdiff_t>(ranges.size()));
  } else {
    shared->links = block_links(target.upload_url, ranges.size());
  }
  shared->ranges = std::move(ranges);

  auto sending = send_ranges(shared, client);
  auto sent = co_await std::move(sending);
  if (!sent) co_return std::unexpected(std::move(sent.error()));

  if (!parts) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < shared->ranges.size(); ++i)
      ids.push_back(block_id(i));
    std::vector<http::Header> headers{
        {"x-ms-blob-content-type",
         content_type.empty() ? std::string(kDefaultContentType) : content_type}};
    auto committing = put(block_list_body(ids), client,
                          with_query(target.upload_url, "comp=blocklist"), std::move(headers));
    auto committed = co_await std::move(committing);
    if (!committed) co_return std::unexpected(std::move(committed.error()));
  }
  shared->progress->finished();
  co_return Outcome{};
}

}  // namespace

std::vector<ByteRange> cut_ranges(std::uint64_t size, std::uint64_t step) {
  std::vector<ByteRange> ranges;
  for (std::uint64_t start = 0; start < size; start += step) {
    ranges.push_back(ByteRange{start, std::min(start + step, size)});
  }
  return ranges;
}

std::string block_id(std::size_t index) {
  const std::string plain = fmt::format("block-{:06}", index);
  std::string out(boost::beast::detail::base64::encoded_size(plain.size()), '\0');
  out.resize(boost::beast::detail::base64::encode(out.data(), plain.data(), plain.size()));
  return out;
}

bool parts_mode(const UploadTarget& target) {
  return target.form && *target.form == kPartsForm && target.part_urls && target.part_size &&
         *target.part_size != 0;
}

boost::asio::awaitable<std::expected<void, ApiFailure>> upload(ApiClient client,
                                                               UploadTarget target,
                                                               UploadSource source,
                                                               std::string content_type,
                                                               UploadProgress progress) {
  // The parts and the upload share their state on one strand, whatever runtime calls this.
  auto strand = asio::make_strand(co_await asio::this_coro::executor);
  auto running = asio::co_spawn(strand,
                                run_upload(std::move(client), std::move(target), std::move(source),
                                           std::move(content_type), std::move(progress)),
                                asio::use_awaitable);
  co_return co_await std::move(running);
}

}  // namespace tivak::api::blob_blocks
