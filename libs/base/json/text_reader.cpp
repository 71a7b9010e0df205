#include "base/json/text_reader.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/json/describe.hpp"
#include "base/json/position_index.hpp"

namespace tivak::base::json {
namespace {

// Bytes that end a plain run inside a string: the quote, the backslash, control characters
// and every byte of a multi-byte UTF-8 sequence (which is checked separately).
constexpr std::array<bool, 256> kStringStop = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = true;
  table['\\'] = true;
  for (int c = 0x80; c < 0x100; ++c) table[c] = true;
  return table;
}();

// The first byte at or after `i` that ends a plain run inside a string (see kStringStop).
std::size_t plain_run_end(std::string_view text, std::size_t i) {
#if defined(__SSE2__)
  // Sixteen bytes at a time. Compared as signed bytes, those from 0x80 up are negative, so one
  // comparison finds them together with the control characters.
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(0x20);
  while (i + 16 <= text.size()) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
                     _mm_cmplt_epi8(chunk, space));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
    i += 16;
  }
#endif
  while (i < text.size() && !kStringStop[static_cast<unsigned char>(text[i])])
    ++i;
  return i;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Where the string whose text starts at `start` ends (its closing quote, or the end of the
// text), looking from `from` on; no backslash stands between `start` and `from`.
std::size_t raw_string_end(std::string_view text, std::size_t start, std::size_t from) {
  for (std::size_t quote = text.find('"', from); quote != std::string_view::npos;
       quote = text.find('"', quote + 1)) {
    std::size_t backslashes = 0;
    while (quote - backslashes > start && text[quote - backslashes - 1] == '\\')
      ++backslashes;
    if (backslashes % 2 == 0) return quote;
  }
  return text.size();
}

// A small stack of open containers for the iterative skip: inline for ordinary depths.
class OpenStack {
 public:
  void push(char c) {
    if (size_ < inline_.size()) {
      inline_[size_] = c;
    } else {
      spill_.push_back(c);
    }
    ++size_;
  }
  void pop() {
    --size_;
    if (size_ >= inline_.size()) spill_.pop_back();
  }
  char top() const { return size_ > inline_.size() ? spill_.back() : inline_[size_ - 1]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<char, 256> inline_{};
  std::vector<char> spill_;
  std::size_t size_ = 0;
};

}  // namespace

bool TextReader::fail_after(std::size_t consumed, std::string message) {
  if (failed_) return false;
  failed_ = true;
  error_.message = std::move(message);
  if (buffered_) return false;
  consumed = std::min(consumed, text_.size());
  std::uint32_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < consumed; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  error_.line = line;
  error_.column = static_cast<std::uint32_t>(consumed - line_start);
  return false;
}

bool TextReader::enter(int levels) {
  if (buffered_) return true;
  depth_ += levels;
  if (depth_ > kDepthLimit) return fail_at_peek(msg::recursion_limit);
  return true;
}

bool TextReader::read_literal(std::string_view word) {
  // The caller has seen the first byte.
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (pos_ >= text_.size()) return fail(msg::eof_value);
    if (text_[pos_] != word[i]) return fail_at_peek(msg::expected_ident);
    ++pos_;
  }
  return true;
}

bool TextReader::check_utf8(std::size_t& at) {
  const auto byte = [&](std::size_t i) -> unsigned {
    return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0u;
  };
  const unsigned b0 = byte(at);
  std::size_t length;
  std::uint32_t cp;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
  } else {
    return fail_after(at + 1, std::string(msg::invalid_unicode));
  }
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned b = byte(at + k);
    if ((b & 0xC0) != 0x80) return fail_after(at + k + 1, std::string(msg::invalid_unicode));
    cp = (cp << 6) | (b & 0x3F);
  }
  if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
    return fail_after(at + length, std::string(msg::invalid_unicode));
  }
  at += length;
  return true;
}

bool TextReader::read_hex4(std::uint32_t& out) {
  out = 0;
  for (int k = 0; k < 4; ++k) {
    if (pos_ >= text_.size()) return fail(msg::eof_string);
    const char c = text_[pos_];
    int v;
    if (c >= '0' && c <= '9') {
      v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      v = c - 'A' + 10;
    } else {
      return fail_at_peek(msg::invalid_escape);
    }
    out = (out << 4) | static_cast<std::uint32_t>(v);
    ++pos_;
  }
  return true;
}

// At the byte after a backslash.
bool TextReader::read_escape(std::string& out) {
  if (pos_ >= text_.size()) return fail(msg::eof_string);
  const char c = text_[pos_++];
  switch (c) {
    case '"': out.push_back('"'); return true;
    case '\\': out.push_back('\\'); return true;
    case '/': out.push_back('/'); return true;
    case 'b': out.push_back('\b'); return true;
    case 'f': out.push_back('\f'); return true;
    case 'n': out.push_back('\n'); return true;
    case 'r': out.push_back('\r'); return true;
    case 't': out.push_back('\t'); return true;
    case 'u': break;
    default: return fail(msg::invalid_escape);
  }
  std::uint32_t cp;
  if (!read_hex4(cp)) return false;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(msg::lone_surrogate);
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    if (pos_ + 1 >= text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') {
      if (pos_ >= text_.size()) return fail(msg::eof_string);
      return fail_at_peek(msg::unexpected_end_of_hex);
    }
    pos_ += 2;
    std::uint32_t low;
    if (!read_hex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail(msg::lone_surrogate);
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  append_utf8(out, cp);
  return true;
}

bool TextReader::read_string_view(std::string_view& out, std::string& scratch) {
  ++pos_;  // opening quote
  const std::size_t start = pos_;
  bool escaped = false;  // once an escape is met, the decoded text collects in `scratch`
  while (true) {
    const std::size_t run = pos_;
    pos_ = plain_run_end(text_, pos_);
    if (escaped) scratch.append(text_.substr(run, pos_ - run));
    if (pos_ >= text_.size()) return fail(msg::eof_string);
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      out = escaped ? std::string_view(scratch) : text_.substr(start, pos_ - start);
      ++pos_;
      return true;
    }
    if (c == '\\') {
      if (!escaped) {
        // Decoded text is never longer than its raw text: one block up to the closing quote.
        scratch.reserve(raw_string_end(text_, start, pos_) - start);
        scratch.assign(text_.substr(start, pos_ - start));
        escaped = true;
      }
      ++pos_;
      if (!read_escape(scratch)) return false;
      continue;
    }
    if (c < 0x20) return fail_at_peek(msg::control_character);
    const std::size_t from = pos_;
    if (!check_utf8(pos_)) return false;
    if (escaped) scratch.append(text_.substr(from, pos_ - from));
  }
}

bool TextReader::read_string(std::string& out) {
  std::string_view view;
  std::string scratch;
  if (!read_string_view(view, scratch)) return false;
  if (view.data() == scratch.data()) {
    out = std::move(scratch);
  } else {
    out.assign(view);
  }
  return true;
}

bool TextReader::skip_string() {
  ++pos_;
  std::string sink;
  while (true) {
    pos_ = plain_run_end(text_, pos_);
    if (pos_ >= text_.size()) return fail(msg::eof_string);
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      ++pos_;
      return true;
    }
    if (c == '\\') {
      ++pos_;
      sink.clear();
      if (!read_escape(sink)) return false;
      continue;
    }
    if (c < 0x20) return fail_at_peek(msg::control_character);
    if (!check_utf8(pos_)) return false;
  }
}

// Validates the number grammar; at its first byte.
bool TextReader::skip_number() {
  if (text_[pos_] == '-') ++pos_;
  if (pos_ >= text_.size()) return fail(msg::eof_value);
  if (text_[pos_] == '0') {
    ++pos_;
    if (pos_ < text_.size() && is_digit(text_[pos_])) return fail_at_peek(msg::invalid_number);
  } else if (is_digit(text_[pos_])) {
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
  } else {
    return fail_at_peek(msg::invalid_number);
  }
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    if (pos_ >= text_.size()) return fail(msg::eof_value);
    if (!is_digit(text_[pos_])) return fail_at_peek(msg::invalid_number);
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (pos_ >= text_.size()) return fail(msg::eof_value);
    if (!is_digit(text_[pos_])) return fail_at_peek(msg::invalid_number);
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
  }
  return true;
}

bool TextReader::read_number(Number& out) {
  const std::size_t start = pos_;
  if (!skip_number()) return false;
  const std::string_view token = text_.substr(start, pos_ - start);
  const bool negative = token.front() == '-';
  const bool integral = token.find_first_of(".eE") == std::string_view::npos;
  if (integral && !(negative && token == "-0")) {
    if (!negative) {
      auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), out.u);
      if (ec == std::errc() && p == token.data() + token.size()) {
        out.kind = Number::Kind::unsigned_int;
        return true;
      }
    } else {
      auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), out.i);
      if (ec == std::errc() && p == token.data() + token.size()) {
        out.kind = Number::Kind::negative_int;
        return true;
      }
    }
  }
  out.kind = Number::Kind::floating;
  auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), out.f);
  if (ec == std::errc::result_out_of_range) {
    // Decide between overflow (refused) and underflow (zero) from the decimal magnitude.
    const std::size_t e = token.find_first_of("eE");
    const std::string_view mantissa = token.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view digits = token.substr(e + 1);
      const bool minus = !digits.empty() && digits.front() == '-';
      if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
      for (char c : digits) {
        exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000LL);
      }
      if (minus) exponent = -exponent;
    }
    // Position of the first significant digit relative to the decimal point.
    const std::size_t dot = mantissa.find('.');
    const std::size_t int_end = dot == std::string_view::npos ? mantissa.size() : dot;
    long long magnitude = 0;
    bool found = false;
    for (std::size_t i = negative ? 1 : 0; i < mantissa.size(); ++i) {
      if (mantissa[i] == '.' || mantissa[i] == '0') continue;
      magnitude = i < int_end ? static_cast<long long>(int_end - i)
                              : -static_cast<long long>(i - int_end) + 1;
      found = true;
      break;
    }
    if (found && magnitude + exponent > 0) return fail(msg::number_out_of_range);
    out.f = negative ? -0.0 : 0.0;
    return true;
  }
  return true;
}

bool TextReader::expect_colon() {
  const int c = peek();
  if (c == ':') {
    ++pos_;
    return true;
  }
  if (c < 0) return fail(msg::eof_object);
  return fail_at_peek(msg::expected_colon);
}

bool TextReader::read_key(std::string_view& key, std::string& scratch) {
  const int c = peek();
  if (c == '"') return read_string_view(key, scratch);
  if (c < 0) return fail(msg::eof_object);
  return fail_at_peek(msg::key_must_be_string);
}

bool TextReader::next_in_array(bool& more) {
  const int c = peek();
  if (c == ',') {
    ++pos_;
    const int d = peek();
    if (d == ']') return fail_at_peek(msg::trailing_comma);
    if (d < 0) return fail(msg::eof_value);
    more = true;
    return true;
  }
  if (c == ']') {
    ++pos_;
    more = false;
    return true;
  }
  if (c < 0) return fail(msg::eof_list);
  return fail_at_peek(msg::expected_list_comma);
}

bool TextReader::next_in_object(bool& more) {
  const int c = peek();
  if (c == ',') {
    ++pos_;
    const int d = peek();
    if (d == '}') return fail_at_peek(msg::trailing_comma);
    if (d < 0) return fail(msg::eof_object);
    more = true;
    return true;
  }
  if (c == '}') {
    ++pos_;
    more = false;
    return true;
  }
  if (c < 0) return fail(msg::eof_object);
  return fail_at_peek(msg::expected_object_comma);
}

bool TextReader::skip(std::string_view* span, bool counted) {
  OpenStack open;
  const int first = peek();
  if (first < 0) return fail(msg::eof_value);
  const std::size_t start = pos_;
  const int budget = kDepthLimit - depth_;
  while (true) {
    // A value is expected here.
    const int c = peek();
    switch (c) {
      case '{':
      case '[': {
        if (counted && !buffered_ && static_cast<int>(open.size()) + 1 > budget) {
          return fail_at_peek(msg::recursion_limit);
        }
        ++pos_;
        const int d = peek();
        if ((c == '{' && d == '}') || (c == '[' && d == ']')) {
          ++pos_;
          break;
        }
        open.push(static_cast<char>(c));
        if (c == '{') {
          std::string_view key;
          std::string scratch;
          if (!read_key(key, scratch) || !expect_colon()) return false;
        } else if (d < 0) {
          return fail(msg::eof_list);
        }
        continue;
      }
      case '"':
        if (!skip_string()) return false;
        break;
      case 't':
        if (!read_literal("true")) return false;
        break;
      case 'f':
        if (!read_literal("false")) return false;
        break;
      case 'n':
        if (!read_literal("null")) return false;
        break;
      case -1:
        return fail(msg::eof_value);
      default:
        if (c == '-' || is_digit(static_cast<char>(c))) {
          if (!skip_number()) return false;
          break;
        }
        return fail_at_peek(msg::expected_value);
    }
    // After a value: close containers until one expects a further element.
    bool more = false;
    while (!open.empty() && !more) {
      if (open.top() == '[') {
        if (!next_in_array(more)) return false;
      } else {
        if (!next_in_object(more)) return false;
        if (more) {
          std::string_view key;
          std::string scratch;
          if (!read_key(key, scratch) || !expect_colon()) return false;
        }
      }
      if (!more) open.pop();
    }
    if (open.empty()) {
      if (span) *span = text_.substr(start, pos_ - start);
      return true;
    }
  }
}

std::size_t TextReader::count_elements() const {
  std::size_t depth = 0;
  std::size_t commas = 0;
  bool any = false;
  for (std::size_t i = pos_ + 1; i < text_.size(); ++i) {
    switch (text_[i]) {
      case '"':
        i = raw_string_end(text_, i + 1, i + 1);
        any = true;
        break;
      case '[':
      case '{':
        ++depth;
        any = true;
        break;
      case ']':
      case '}':
        if (depth == 0) return any ? commas + 1 : 0;
        --depth;
        break;
      case ',':
        if (depth == 0) ++commas;
        break;
      case ' ':
      case '\n':
      case '\t':
      case '\r':
        break;
      default:
        any = true;
    }
  }
  return any ? commas + 1 : 0;
}

bool TextReader::describe_next(std::string& found) {
  const int c = peek();
  switch (c) {
    case '[':
      found = "sequence";
      return true;
    case '{':
      found = "map";
      return true;
    case 'n':
      if (!read_literal("null")) return false;
      found = "null";
      return true;
    case 't':
      if (!read_literal("true")) return false;
      found = describe_bool(true);
      return true;
    case 'f':
      if (!read_literal("false")) return false;
      found = describe_bool(false);
      return true;
    case '"': {
      std::string s;
      if (!read_string(s)) return false;
      found = describe_string(s);
      return true;
    }
    case -1:
      return fail(msg::eof_value);
    default:
      if (c == '-' || is_digit(static_cast<char>(c))) {
        Number n;
        if (!read_number(n)) return false;
        found = describe_number(n);
        return true;
      }
      return fail_at_peek(msg::expected_value);
  }
}

bool TextReader::invalid_type(std::string_view expected) {
  std::string found;
  const int c = peek();
  if (!describe_next(found)) return false;
  const std::string message = json::invalid_type(found, expected);
  return (c == '[' || c == '{') ? fail_at_peek(message) : fail(message);
}

bool TextReader::read_value(Value& out) {
  const int c = peek();
  switch (c) {
    case '{': {
      if (!enter()) return false;
      ++pos_;
      out = Value::object();
      auto& object = out.get_ref<Object&>();
      PositionIndex<std::string_view> index;  // large objects only
      const auto key_at = [&object](std::size_t i) -> std::string_view {
        return object.begin()[i].first;
      };
      constexpr std::size_t kLinearLimit = 16;
      if (peek() == '}') {
        ++pos_;
        leave();
        return true;
      }
      std::string scratch;
      bool more = true;
      while (more) {
        std::string_view key;
        if (!read_key(key, scratch) || !expect_colon()) return false;
        Value element;
        if (!read_value(element)) return false;
        // A repeated key keeps its first place and takes the later value.
        std::size_t found = object.size();
        if (object.size() <= kLinearLimit) {
          for (std::size_t i = 0; i < object.size(); ++i) {
            if (object.begin()[i].first == key) {
              found = i;
              break;
            }
          }
        } else {
          if (index.empty()) index.add_all(object.size(), key_at);
          if (const std::size_t at = index.find(key, key_at); at != index.npos) found = at;
        }
        if (found < object.size()) {
          object.begin()[found].second = std::move(element);
        } else {
          append_new_key(object, std::string(key), std::move(element));
          if (!index.empty()) index.add(object.size() - 1, key_at);
        }
        if (!next_in_object(more)) return false;
      }
      leave();
      return true;
    }
    case '[': {
      if (!enter()) return false;
      ++pos_;
      out = Value::array();
      auto& array = out.get_ref<Array&>();
      const int d = peek();
      if (d == ']') {
        ++pos_;
        leave();
        return true;
      }
      if (d < 0) return fail(msg::eof_list);
      bool more = true;
      while (more) {
        if (!read_value(array.emplace_back())) return false;
        if (!next_in_array(more)) return false;
      }
      leave();
      return true;
    }
    case '"': {
      std::string s;
      if (!read_string(s)) return false;
      out = std::move(s);
      return true;
    }
    case 't':
      if (!read_literal("true")) return false;
      out = true;
      return true;
    case 'f':
      if (!read_literal("false")) return false;
      out = false;
      return true;
    case 'n':
      if (!read_literal("null")) return false;
      out = nullptr;
      return true;
    case -1:
      return fail(msg::eof_value);
    default:
      if (c == '-' || is_digit(static_cast<char>(c))) {
        Number n;
        if (!read_number(n)) return false;
        switch (n.kind) {
          case Number::Kind::unsigned_int: out = n.u; break;
          case Number::Kind::negative_int: out = n.i; break;
          case Number::Kind::floating: out = n.f; break;
        }
        return true;
      }
      return fail_at_peek(msg::expected_value);
  }
}

Result<Value> parse(std::string_view text) {
  TextReader reader(text);
  Value value;
  if (!reader.read_value(value)) return std::unexpected(reader.take_error());
  if (reader.peek() >= 0) {
    reader.fail_at_peek(msg::trailing_characters);
    return std::unexpected(reader.take_error());
  }
  return value;
}

}  // namespace tivak::base::json
