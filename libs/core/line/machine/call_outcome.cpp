#include "core/line/machine/call_outcome.hpp"

namespace tivak::core::line {
namespace {

// The text of a word when it is one of the known words.
template <class E>
std::optional<std::string> known_text(const std::optional<json::Open<E>>& word) {
  if (!word || !word->is_known()) return std::nullopt;
  return std::string(word->text());
}

}  // namespace

CallError CallError::from_frame(const ErrorFrame& frame) {
  CallError error;
  // Any kind word this build does not know counts as a refusal.
  error.kind = frame.e.word().value_or(ErrorKind::refused);
  switch (error.kind) {
    case ErrorKind::failed:
    case ErrorKind::blocked:
      break;
    case ErrorKind::refused:
      if (frame.why)
        error.reason = frame.why->is_known() ? std::string(frame.why->text()) : "invalid";
      if (error.reason == "field") {
        error.limit = frame.limit;
        error.field = frame.field;
        error.rule = known_text(frame.rule);
      }
      break;
    case ErrorKind::limited:
      error.budget = known_text(frame.budget);
      error.wait = frame.wait.value_or(0);
      break;
  }
  error.w = frame.w;
  return error;
}

}  // namespace tivak::core::line
