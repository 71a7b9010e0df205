#include "harness/answer.hpp"

#include <algorithm>
#include <cctype>

namespace tivak::harness {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view LoggedRequest::path() const {
  std::string_view t(target);
  return t.substr(0, t.find('?'));
}

std::optional<std::string_view> LoggedRequest::header(std::string_view name) const {
  for (const auto& h : headers) {
    if (same_name(h.name, name)) return std::string_view(h.value);
  }
  return std::nullopt;
}

std::optional<std::string_view> LoggedRequest::bearer() const {
  auto value = header("Authorization");
  constexpr std::string_view scheme = "Bearer ";
  if (!value || !value->starts_with(scheme)) return std::nullopt;
  return value->substr(scheme.size());
}

Answer Answer::json(unsigned status, std::string body) {
  Answer a;
  a.status = status;
  a.headers.push_back({"Content-Type", "application/json"});
  a.body = std::move(body);
  return a;
}

Answer Answer::text(unsigned status, std::string body, std::string content_type) {
  Answer a;
  a.status = status;
  a.headers.push_back({"Content-Type", std::move(content_type)});
  a.body = std::move(body);
  return a;
}

Answer Answer::empty(unsigned status) {
  Answer a;
  a.status = status;
  return a;
}

Answer Answer::retry_after(unsigned status, std::string value) {
  Answer a = empty(status);
  a.headers.push_back({"Retry-After", std::move(value)});
  return a;
}

Answer Answer::redirect(unsigned status, std::string location) {
  Answer a = empty(status);
  a.headers.push_back({"Location", std::move(location)});
  return a;
}

Answer& Answer::with_header(std::string name, std::string value) {
  headers.push_back({std::move(name), std::move(value)});
  return *this;
}

Answer& Answer::delayed(std::chrono::milliseconds by) {
  delay = by;
  return *this;
}

Answer& Answer::gzipped() {
  gzip = true;
  return *this;
}

Answer& Answer::with_token_check() {
  needs_token = true;
  return *this;
}

}  // namespace tivak::harness
