// Fuzzes the JSON reader: parsing, skipping, counting, and reading records from text and from
// the parsed value. The two record roads must agree wherever the text holds no repeated key
// (a parsed value keeps one of them, so there they may differ by design), written values must
// read back, and any fault must stay a failure value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "fuzz_records.hpp"

namespace tivak::base::json::fuzzing {
namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// Members written in the text: one colon outside strings per member. Compared with the members
// of the parsed value, it tells whether any key was repeated. Called on text that parsed.
std::size_t members_in_text(std::string_view text) {
  std::size_t count = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == ':') {
      ++count;
    }
  }
  return count;
}

std::size_t members_in_value(const Value& v) {
  std::size_t count = v.is_object() ? v.size() : 0;
  if (v.is_object() || v.is_array()) {
    for (const auto& element : v)
      count += members_in_value(element);
  }
  return count;
}

// A text road failure that parsing may meet while the record reading does not: the record road
// spends no nesting budget on what it skips and does not convert skipped numbers.
bool parse_only_failure(const Error& e) {
  return e.message == msg::recursion_limit || e.message == msg::number_out_of_range;
}

// Written text in one form: reparsed and dumped, so raw text kept verbatim compares with the
// same value dumped from the parsed road.
std::string normalized(const std::string& written) {
  auto v = parse(written);
  require(v.has_value(), "written record text parses");
  return dump(*v);
}

template <class T>
void check_write_read_back(const T& record) {
  const std::string written = to_text(record);
  auto again = from_text<T>(written);
  require(again.has_value(), "a written record reads back");
  require(to_text(*again) == written, "a written record reads back the same");
}

template <class T>
void check_record(std::string_view text, const Result<Value>& parsed, bool repeated_keys) {
  auto by_text = from_text<T>(text);
  if (!by_text) require(by_text.error().has_position(), "text failures carry a position");
  if (by_text && !parsed) {
    require(parse_only_failure(parsed.error()), "text the record road reads parses");
  }
  if (!parsed) return;

  auto by_value = from_value<T>(*parsed);
  if (!by_value) require(!by_value.error().has_position(), "value failures carry no position");
  if (repeated_keys) return;
  require(by_text.has_value() == by_value.has_value(), "both roads agree on reading");
  if (by_text) {
    require(normalized(to_text(*by_text)) == normalized(to_text(*by_value)),
            "both roads read the same record");
  }
}

void check_value(std::string_view text, const Result<Value>& parsed) {
  TextReader skipper(text);
  std::string_view span;
  const bool skipped = skipper.skip_value(&span);
  if (!parsed) {
    // Only budget and number range are beyond skipping; a syntax fault fails both.
    if (!parse_only_failure(parsed.error()) && skipped) {
      require(skipper.peek() >= 0, "a skip that takes all the text parses");
    }
    return;
  }
  require(skipped, "parsed text skips");
  require(skipper.peek() < 0, "a skip spans the whole value");

  const std::string dumped = dump(*parsed);
  auto again = parse(dumped);
  require(again.has_value(), "dumped text parses");
  require(*again == *parsed, "dumped text parses to the same value");
  require(dump(*again) == dumped, "dumped text is stable");

  if (parsed->is_array() || parsed->is_object()) {
    TextReader counter(text);
    counter.peek();
    if (parsed->is_array() || members_in_text(span) == members_in_value(*parsed)) {
      require(counter.count_elements() == parsed->size(), "elements are counted exactly");
    }
  }
}

}  // namespace
}  // namespace tivak::base::json::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivak::base::json;
  using namespace tivak::base::json::fuzzing;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto parsed = parse(text);
  check_value(text, parsed);
  const bool repeated_keys = parsed && members_in_text(text) != members_in_value(*parsed);

  check_record<Room>(text, parsed, repeated_keys);
  check_record<Gauges>(text, parsed, repeated_keys);
  check_record<Settings>(text, parsed, repeated_keys);
  check_record<Piece>(text, parsed, repeated_keys);

  if (auto room = from_text<Room>(text)) check_write_read_back(*room);
  if (auto settings = from_text<Settings>(text)) check_write_read_back(*settings);
  if (auto piece = from_text<Piece>(text)) check_write_read_back(*piece);
  if (auto gauges = from_text<Gauges>(text); gauges && std::isfinite(gauges->f32)) {
    check_write_read_back(*gauges);
  }
  return 0;
}
