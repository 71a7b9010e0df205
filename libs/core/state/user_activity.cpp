#include "core/state/user_activity.hpp"

#include <array>
#include <utility>
#include <vector>

namespace tivak::core {
namespace {

namespace json = base::json;

constexpr std::array<std::string_view, 3> kKinds = {"music", "game", "words"};

// Reads the kind's record from text rebuilt out of the spans set aside, so that the record
// layer's own rules apply: duplicate and missing keys, null for optional fields, value types.
template <class Record>
bool read_kind(json::TextReader& r, const std::string& text, UserActivity& out) {
  auto fields = json::from_text<Record>(text);
  if (!fields) return r.fail(fields.error().message);
  out.kind = std::move(*fields);
  return true;
}

bool read_kind_word(json::TextReader& r, std::string_view word, const std::string& text,
                    UserActivity& out) {
  if (word == kKinds[0]) return read_kind<MusicActivity>(r, text, out);
  if (word == kKinds[1]) return read_kind<GameActivity>(r, text, out);
  if (word == kKinds[2]) return read_kind<WordsActivity>(r, text, out);
  return r.fail(
      fmt::format("unknown variant `{}`, expected one of `music`, `game`, `words`", word));
}

bool read_kind_text(json::TextReader& r, std::string& word) {
  if (r.peek() != '"') return r.invalid_type("variant identifier");
  return r.read_string(word);
}

bool read_object(json::TextReader& r, UserActivity& out) {
  if (!r.enter()) return false;
  r.bump();
  std::optional<std::string> word;
  std::string rebuilt;
  json::Writer writer(rebuilt);
  writer.begin_object();
  if (r.peek() == '}') {
    r.bump();
  } else {
    std::string scratch;
    bool more = true;
    while (more) {
      std::string_view key;
      if (!r.read_key(key, scratch)) return false;
      if (!r.expect_colon()) return false;
      if (key == "kind") {
        if (word) return r.fail(std::string("duplicate field `kind`"));
        if (!read_kind_text(r, word.emplace())) return false;
      } else {
        writer.key(key);  // copied before the reader moves on: `key` may live in `scratch`
        std::string_view span;
        if (!r.skip_counted(&span)) return false;
        writer.raw(span);
      }
      if (!r.next_in_object(more)) return false;
    }
  }
  writer.end_object();
  r.leave();
  if (!word) return r.fail(std::string("missing field `kind`"));
  return read_kind_word(r, *word, rebuilt, out);
}

bool read_array(json::TextReader& r, UserActivity& out) {
  if (!r.enter()) return false;
  r.bump();
  if (r.peek() == ']')
    return r.fail(std::string("invalid length 0, expected a kind and its fields"));
  std::string word;
  if (!read_kind_text(r, word)) return false;
  std::string rebuilt;
  json::Writer writer(rebuilt);
  writer.begin_array();
  bool more = true;
  if (!r.next_in_array(more)) return false;
  while (more) {
    std::string_view span;
    if (!r.skip_counted(&span)) return false;
    writer.raw(span);
    if (!r.next_in_array(more)) return false;
  }
  writer.end_array();
  r.leave();
  return read_kind_word(r, word, rebuilt, out);
}

}  // namespace

bool UserActivityCodec::read(json::TextReader& r, UserActivity& out) {
  const int c = r.peek();
  if (c == '{') return read_object(r, out);
  if (c == '[') return read_array(r, out);
  return r.invalid_type("internally tagged enum UserActivity");
}

std::optional<UserActivity> UserActivity::from_json(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  auto activity = json::from_text<UserActivity, UserActivityCodec>(*text);
  if (!activity) return std::nullopt;
  return std::move(*activity);
}

}  // namespace tivak::core
