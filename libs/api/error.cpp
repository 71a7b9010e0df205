#include "api/error.hpp"

#include <utility>

#include "base/log/logger.hpp"

namespace tivak::api {

std::optional<Problem> Problem::from_body(std::string_view body) {
  base::json::TextReader probe(body);
  if (probe.peek() != '{') return std::nullopt;
  auto problem = base::json::from_text_counting_all<Problem>(body);
  if (!problem) return std::nullopt;
  return std::move(*problem);
}

ApiFailure ApiFailure::status(std::uint16_t status, std::string_view body, std::string request) {
  return ApiFailure{Status{std::move(request), std::nullopt, Problem::from_body(body), status}};
}

ApiFailure ApiError::decode(std::string_view label, const base::json::Error& error) {
  const std::string why = error.text();
  base::log::debug("tivak_api::error", "{} does not read: {}", label, why);
  return ApiFailure{ApiFailure::Decode{fmt::format("{}: {}", label, why)}};
}

ApiFailure& ApiFailure::label(std::string_view call) {
  if (auto* status = std::get_if<Status>(&kind)) status->call = std::string(call);
  return *this;
}

ApiError ApiError::from_failure(ApiFailure failure) {
  struct Convert {
    ApiError operator()(ApiFailure::Network& f) const {
      if (f.call) return ApiError{Unreached{std::move(*f.call)}};
      return ApiError{Offline{}};
    }
    ApiError operator()(ApiFailure::Status& f) const {
      std::optional<Over> over;
      if (f.problem) over = std::move(f.problem->over);
      return ApiError{Status{f.status, std::move(f.call), std::move(f.request), std::move(over)}};
    }
    ApiError operator()(ApiFailure::Decode& f) const { return ApiError{Decode{std::move(f.text)}}; }
    ApiError operator()(ApiFailure::SignedOut&) const { return ApiError{SignedOut{}}; }
  };
  return std::visit(Convert{}, failure.kind);
}

std::string ApiError::text() const {
  struct Show {
    std::string operator()(const Status& e) const {
      return fmt::format("status {}: {}", e.status, e.request);
    }
    std::string operator()(const Offline&) const { return "offline"; }
    std::string operator()(const Unreached& e) const {
      return fmt::format("{}: no answer", e.call);
    }
    std::string operator()(const SignedOut&) const { return "signed out"; }
    std::string operator()(const Decode& e) const { return fmt::format("decode: {}", e.text); }
    std::string operator()(const Unsupported&) const { return "unsupported"; }
  };
  return std::visit(Show{}, kind);
}

}  // namespace tivak::api
