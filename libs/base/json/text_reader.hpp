#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/json/error.hpp"
#include "base/json/value.hpp"

namespace tivak::base::json {

// Arrays and objects that may be open inside one another in one payload read into records.
inline constexpr int kDepthLimit = 127;

// A number as the reader sorts it: non-negative integers that fit 64 bits, negative integers
// that fit 64 bits, and every other number (fraction, exponent, -0, beyond 64 bits) as a double.
struct Number {
  enum class Kind : std::uint8_t { unsigned_int, negative_int, floating };
  Kind kind = Kind::unsigned_int;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
};

// A pull reader over borrowed JSON text. Every operation returns false on failure and keeps
// the first failure; the caller stops at once. White space is the four JSON characters only.
//
// A buffered reader re-reads a span that an ordinary reader has already validated, once per
// shape of an untagged value: it spends no nesting budget, its failures carry no position,
// and a record array with surplus elements fails the way a buffered copy words it.
class TextReader {
 public:
  explicit TextReader(std::string_view text, bool buffered = false)
      : text_(text), buffered_(buffered) {}

  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool buffered() const { return buffered_; }
  std::size_t offset() const { return pos_; }
  std::string_view text() const { return text_; }

  // The next byte after white space, or -1 at the end of the text.
  int peek() {
    skip_ws();
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1;
  }
  void skip_ws() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') break;
      ++pos_;
    }
  }
  void bump() { ++pos_; }  // consume the byte that peek() returned

  // Failure at the bytes read so far, or including the byte that peek() returned.
  bool fail(std::string message) { return fail_after(pos_, std::move(message)); }
  bool fail_at_peek(std::string message) { return fail_after(pos_ + 1, std::move(message)); }
  bool fail(std::string_view message) { return fail(std::string(message)); }
  bool fail_at_peek(std::string_view message) { return fail_at_peek(std::string(message)); }
  bool fail_after(std::size_t consumed, std::string message);
  bool eof_value() { return fail(msg::eof_value); }

  bool failed() const { return failed_; }
  const Error& error() const { return error_; }
  Error take_error() { return std::move(error_); }

  // Nesting budget: opening a level beyond the limit fails with "recursion limit exceeded".
  bool enter(int levels = 1);
  void leave(int levels = 1) {
    if (!buffered_) depth_ -= levels;
  }
  int depth() const { return depth_; }

  // Literals and tokens; each expects the reader at the token's first byte.
  bool read_string(std::string& out);
  // Reads a string into a view: the text itself when it holds no escape, else `scratch`.
  bool read_string_view(std::string_view& out, std::string& scratch);
  bool read_number(Number& out);
  bool read_literal(std::string_view word);  // true, false, null

  // Validates one value and passes over it without recursion. `span` receives the exact text
  // the value spans. Skipped values spend no nesting budget, unless the reader was made to
  // count them (the REST answers and saved files: deep nesting anywhere refuses the text).
  bool skip_value(std::string_view* span = nullptr) { return skip(span, count_skipped_); }
  void count_skipped_values() { count_skipped_ = true; }
  // The same, but the value's nesting counts against the budget (a buffered copy is made).
  bool skip_counted(std::string_view* span) { return skip(span, true); }

  // At an array's '[' or an object's '{': how many elements or members it holds, counted
  // without validating them, as a hint for reserving room. Costs a pass over its text.
  std::size_t count_elements() const;

  // Reads any value as a generic JSON value; its arrays and objects spend nesting budget.
  bool read_value(Value& out);

  // Reads the value that stands next and fails "invalid type: <it>, expected <expected>".
  bool invalid_type(std::string_view expected);
  // Describes the next value for a failure text and passes over it (containers are not read).
  bool describe_next(std::string& found);

  // Container punctuation after an element: true with `more` set when a further element
  // follows, true with `more` clear at the closing bracket (consumed).
  bool next_in_array(bool& more);
  bool next_in_object(bool& more);
  // Reads `"key":` at the start of an object member.
  bool read_key(std::string_view& key, std::string& scratch);
  bool expect_colon();

 private:
  bool skip(std::string_view* span, bool counted);
  bool skip_string();
  bool skip_number();
  bool read_escape(std::string& out);
  bool read_hex4(std::uint32_t& out);
  bool check_utf8(std::size_t& at);

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool buffered_ = false;
  bool count_skipped_ = false;
  bool failed_ = false;
  Error error_;
};

// Parses one JSON text into a generic value: white space around it is allowed, anything else
// after it fails with "trailing characters"; nesting is limited as for records.
Result<Value> parse(std::string_view text);

}  // namespace tivak::base::json
