#include "base/log/line_format.hpp"

#include <cmath>

#include <fmt/format.h>

#include "base/json/number_format.hpp"
#include "base/json/time_text.hpp"

namespace tivak::base::log {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kItalic = "\x1b[3m";

std::string_view level_colour(Level level) {
  switch (level) {
    case Level::error:
      return "\x1b[31m";
    case Level::warn:
      return "\x1b[33m";
    case Level::info:
      return "\x1b[32m";
    case Level::debug:
      return "\x1b[34m";
    case Level::trace:
      return "\x1b[35m";
  }
  return "";
}

void styled(std::string& out, bool colour, std::string_view style, std::string_view text) {
  if (colour) out.append(style);
  out.append(text);
  if (colour) out.append(kReset);
}

void append_quoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      case '\0':
        out.append("\\0");
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", c);
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
}

void append_fields(std::string& out, std::span<const Field> fields, bool colour, bool first) {
  for (const auto& field : fields) {
    // Fields of records bridged from other logging code carry their origin; lines leave it out.
    if (field.name.starts_with("log.")) continue;
    if (!first) out.push_back(' ');
    first = false;
    styled(out, colour, kItalic, field.name);
    styled(out, colour, kDim, "=");
    append_field_value(out, field.value);
  }
}

}  // namespace

void append_field_value(std::string& out, const FieldValue& value) {
  struct Visitor {
    std::string& out;
    void operator()(const std::string& text) const { append_quoted(out, text); }
    void operator()(std::int64_t n) const { json::append_i64(out, n); }
    void operator()(std::uint64_t n) const { json::append_u64(out, n); }
    void operator()(bool b) const { out.append(b ? "true" : "false"); }
    void operator()(double d) const {
      if (std::isnan(d)) {
        out.append("NaN");
      } else if (std::isinf(d)) {
        out.append(d > 0 ? "inf" : "-inf");
      } else {
        json::append_f64(out, d);
      }
    }
  };
  std::visit(Visitor{out}, value.get());
}

void format_line(std::string& out, const Event& event, std::chrono::system_clock::time_point now,
                 bool colour) {
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  // Four-digit years only; beyond them the clock is not to be believed.
  constexpr std::int64_t kYear10000 = 253402300800000000;
  std::string time;
  if (micros >= 0 && micros < kYear10000) {
    json::append_time(time, micros);
  } else {
    time = "<unknown time>";
  }
  styled(out, colour, kDim, time);
  out.push_back(' ');

  styled(out, colour, level_colour(event.level), level_column(event.level));
  out.push_back(' ');

  if (!event.spans.empty()) {
    for (const auto& span : event.spans) {
      styled(out, colour, kBold, span.name);
      if (!span.fields.empty()) {
        styled(out, colour, kBold, "{");
        append_fields(out, span.fields, colour, true);
        styled(out, colour, kBold, "}");
      }
      out.push_back(':');
    }
    out.push_back(' ');
  }

  if (colour) out.append(kDim);
  out.append(event.target);
  out.push_back(':');
  if (colour) out.append(kReset);
  out.push_back(' ');

  out.append(event.message);
  append_fields(out, event.fields, colour, event.message.empty());
  out.push_back('\n');
}

}  // namespace tivak::base::log
