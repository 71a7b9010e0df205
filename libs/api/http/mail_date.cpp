#include "api/http/mail_date.hpp"

#include <array>
#include <cctype>

namespace tivak::api::http {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays{"sun", "mon", "tue", "wed",
                                                    "thu", "fri", "sat"};
constexpr std::array<std::string_view, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                   "jul", "aug", "sep", "oct", "nov", "dec"};

struct Zone {
  std::string_view name;
  int hours;
};
// The obsolete names; every other single letter (the military zones) counts as +0000.
constexpr std::array<Zone, 10> kZones{{{"ut", 0},
                                       {"gmt", 0},
                                       {"est", -5},
                                       {"edt", -4},
                                       {"cst", -6},
                                       {"cdt", -5},
                                       {"mst", -7},
                                       {"mdt", -6},
                                       {"pst", -8},
                                       {"pdt", -7}}};

class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : text_(text) {}

  void skip_space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
      ++pos_;
  }
  bool at_end() const { return pos_ >= text_.size(); }
  bool take(char c) {
    if (at_end() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // A run of letters, lower-cased; empty when none.
  std::string word() {
    std::string out;
    while (!at_end() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_]))));
      ++pos_;
    }
    return out;
  }
  // A run of `min` to `max` digits.
  std::optional<int> number(std::size_t min, std::size_t max) {
    std::size_t start = pos_;
    int value = 0;
    while (!at_end() && pos_ - start < max &&
           std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    std::size_t count = pos_ - start;
    if (count < min || (!at_end() && std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
      return std::nullopt;
    }
    digits_ = count;
    return value;
  }
  std::size_t last_digit_count() const { return digits_; }
  std::size_t position() const { return pos_; }
  void rewind(std::size_t pos) { pos_ = pos; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t digits_ = 0;
};

template <std::size_t N>
std::optional<int> index_of(const std::array<std::string_view, N>& names, std::string_view word) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == word) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The zone's offset east of UTC in minutes.
std::optional<int> read_zone(DateScanner& in) {
  auto name = in.word();
  if (name.size() == 1 && name != "j") return 0;
  for (const auto& zone : kZones) {
    if (zone.name == name) return zone.hours * 60;
  }
  return std::nullopt;
}

// "hhmm" after the sign, in minutes.
std::optional<int> read_offset(DateScanner& in) {
  auto hhmm = in.number(4, 4);
  if (!hhmm || *hhmm % 100 >= 60) return std::nullopt;
  return (*hhmm / 100) * 60 + *hhmm % 100;
}

}  // namespace

std::optional<std::chrono::sys_seconds> parse_mail_date(std::string_view text) {
  using namespace std::chrono;
  DateScanner in(text);
  in.skip_space();

  std::optional<int> weekday;
  auto before_word = in.position();
  if (auto name = in.word(); !name.empty()) {
    weekday = index_of(kWeekdays, name);
    if (!weekday) return std::nullopt;
    in.skip_space();
    if (!in.take(',')) return std::nullopt;
    in.skip_space();
  } else {
    in.rewind(before_word);
  }

  auto day_number = in.number(1, 2);
  if (!day_number) return std::nullopt;
  in.skip_space();
  auto month_number = index_of(kMonths, in.word());
  if (!month_number) return std::nullopt;
  in.skip_space();
  auto year_number = in.number(2, 4);
  if (!year_number) return std::nullopt;
  if (in.last_digit_count() == 2) {
    *year_number += *year_number < 50 ? 2000 : 1900;
  } else if (in.last_digit_count() == 3) {
    *year_number += 1900;
  }
  in.skip_space();

  auto hour = in.number(2, 2);
  if (!hour || !in.take(':')) return std::nullopt;
  auto minute = in.number(2, 2);
  if (!minute) return std::nullopt;
  int second = 0;
  if (in.take(':')) {
    auto s = in.number(2, 2);
    if (!s) return std::nullopt;
    second = *s;
  }
  in.skip_space();

  int offset_minutes = 0;
  if (in.take('+')) {
    auto offset = read_offset(in);
    if (!offset) return std::nullopt;
    offset_minutes = *offset;
  } else if (in.take('-')) {
    auto offset = read_offset(in);
    if (!offset) return std::nullopt;
    offset_minutes = -*offset;
  } else {
    auto zone = read_zone(in);
    if (!zone) return std::nullopt;
    offset_minutes = *zone;
  }
  in.skip_space();
  if (!in.at_end()) return std::nullopt;

  if (*hour > 23 || *minute > 59 || second > 60) return std::nullopt;
  year_month_day date{year{*year_number}, month{static_cast<unsigned>(*month_number + 1)},
                      day{static_cast<unsigned>(*day_number)}};
  if (!date.ok()) return std::nullopt;
  sys_days days(date);
  if (weekday && static_cast<int>(std::chrono::weekday(days).c_encoding()) != *weekday)
    return std::nullopt;
  return sys_seconds(days) + hours(*hour) + minutes(*minute) + seconds(second) -
         minutes(offset_minutes);
}

}  // namespace tivak::api::http
