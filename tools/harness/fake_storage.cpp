#include "harness/fake_storage.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "harness/service.hpp"

namespace tivak::harness {
namespace {

constexpr std::string_view kPartPrefix = "/storage/parts/";

std::string percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::optional<std::string> query_value(std::string_view target, std::string_view key) {
  const auto question = target.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    const auto eq = pair.find('=');
    if (pair.substr(0, eq) == key) {
      return std::string(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

std::vector<std::string> latest_ids(std::string_view body) {
  std::vector<std::string> ids;
  constexpr std::string_view open = "<Latest>";
  constexpr std::string_view close = "</Latest>";
  std::size_t at = 0;
  while ((at = body.find(open, at)) != std::string_view::npos) {
    const auto start = at + open.size();
    const auto end = body.find(close, start);
    if (end == std::string_view::npos) break;
    ids.emplace_back(body.substr(start, end - start));
    at = end + close.size();
  }
  return ids;
}

}  // namespace

std::function<void(const LoggedRequest&, unsigned)> FakeStorage::observer() {
  return [this](const LoggedRequest& request, unsigned) {
    if (request.method != "PUT") return;
    std::lock_guard guard(lock_);
    if (open_ > 0) --open_;
  };
}

void FakeStorage::serve(Service& service) {
  {
    std::lock_guard guard(lock_);
    service_ = &service;
  }
  service.respond("PUT", kBlobPath, [this](const LoggedRequest& r) { return on_put(r); });
}

std::string FakeStorage::blob_url(std::string_view query) const {
  std::lock_guard guard(lock_);
  return fmt::format("{}{}{}", service_->base(), kBlobPath, query);
}

std::vector<std::string> FakeStorage::part_urls(std::size_t count) {
  std::vector<std::string> urls;
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string path = fmt::format("{}{}", kPartPrefix, i);
    service_->respond("PUT", path, [this](const LoggedRequest& r) { return on_put(r); });
    urls.push_back(fmt::format("{}{}", service_->base(), path));
  }
  return urls;
}

void FakeStorage::fail_next(std::vector<unsigned> statuses) {
  std::lock_guard guard(lock_);
  failures_ = std::move(statuses);
}

void FakeStorage::delay_answers(std::chrono::milliseconds delay) {
  std::lock_guard guard(lock_);
  delay_ = delay;
}

Answer FakeStorage::on_put(const LoggedRequest& request) {
  std::lock_guard guard(lock_);
  puts_.push_back(request);
  ++open_;
  most_open_ = std::max(most_open_, open_);
  Answer answer = Answer::empty(201);
  answer.delay = delay_;
  if (!failures_.empty()) {
    answer.status = failures_.front();
    failures_.erase(failures_.begin());
    return answer;
  }
  const std::string_view path = request.path();
  if (path.starts_with(kPartPrefix)) {
    parts_[std::stoul(std::string(path.substr(kPartPrefix.size())))] = request.body;
  } else if (auto comp = query_value(request.target, "comp"); comp && *comp == "block") {
    blocks_[percent_decoded(query_value(request.target, "blockid").value_or(""))] = request.body;
  } else if (comp && *comp == "blocklist") {
    block_list_ = latest_ids(request.body);
  } else {
    answer.status = 400;
  }
  return answer;
}

std::vector<LoggedRequest> FakeStorage::puts() const {
  std::lock_guard guard(lock_);
  return puts_;
}

std::size_t FakeStorage::most_open() const {
  std::lock_guard guard(lock_);
  return most_open_;
}

std::map<std::string, std::string> FakeStorage::blocks() const {
  std::lock_guard guard(lock_);
  return blocks_;
}

std::vector<std::string> FakeStorage::block_list() const {
  std::lock_guard guard(lock_);
  return block_list_;
}

std::string FakeStorage::stored() const {
  std::lock_guard guard(lock_);
  std::string out;
  if (!parts_.empty()) {
    for (const auto& [number, bytes] : parts_)
      out += bytes;
    return out;
  }
  for (const auto& id : block_list_) {
    auto found = blocks_.find(id);
    if (found != blocks_.end()) out += found->second;
  }
  return out;
}

}  // namespace tivak::harness
