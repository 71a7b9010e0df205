#include "api/http/mime_type.hpp"

#include <fmt/format.h>

namespace tivak::api::http {
namespace {

bool token_char(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(ch) != std::string_view::npos;
}

bool quoted_char(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return c == '\t' || (c >= 0x20 && c != 0x7f && c != '"' && c != '\\');
}

class MimeReader {
 public:
  explicit MimeReader(std::string_view text) : text_(text) {}

  std::expected<void, std::string> read() {
    if (text_.empty()) return fail("the type is empty");
    auto type = token();
    if (type == 0) {
      return at_end() || peek() != '/' ? invalid_here() : fail("no type before the slash");
    }
    if (at_end() || peek() != '/') {
      return at_end() ? fail("no slash between the type and the subtype") : invalid_here();
    }
    ++pos_;
    if (token() == 0) return at_end() ? fail("no subtype after the slash") : invalid_here();
    while (true) {
      skip_blanks();
      if (at_end()) return {};
      if (peek() != ';') return invalid_here();
      ++pos_;
      skip_blanks();
      if (token() == 0) return at_end() ? fail("a parameter without a name") : invalid_here();
      if (at_end() || peek() != '=') {
        return at_end() ? fail("a parameter without a value") : invalid_here();
      }
      ++pos_;
      if (!at_end() && peek() == '"') {
        if (auto quoted = quoted_text(); !quoted) return quoted;
      } else if (token() == 0) {
        return at_end() ? fail("a parameter without a value") : invalid_here();
      }
    }
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  std::size_t token() {
    auto start = pos_;
    while (!at_end() && token_char(peek()))
      ++pos_;
    return pos_ - start;
  }

  void skip_blanks() {
    while (!at_end() && (peek() == ' ' || peek() == '\t'))
      ++pos_;
  }

  std::expected<void, std::string> quoted_text() {
    ++pos_;
    while (!at_end()) {
      char c = peek();
      if (c == '"') {
        ++pos_;
        return {};
      }
      if (c == '\\') {
        ++pos_;
        if (at_end()) break;
        if (!quoted_char(peek()) && peek() != '"' && peek() != '\\') return invalid_here();
      } else if (!quoted_char(c)) {
        return invalid_here();
      }
      ++pos_;
    }
    return fail("a quoted value without its closing quote");
  }

  std::expected<void, std::string> invalid_here() const {
    return fail(fmt::format("an invalid character at byte {}", pos_));
  }

  static std::expected<void, std::string> fail(std::string text) {
    return std::unexpected(std::move(text));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::expected<void, std::string> check_mime_type(std::string_view text) {
  return MimeReader(text).read();
}

}  // namespace tivak::api::http
