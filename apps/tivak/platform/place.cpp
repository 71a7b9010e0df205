#include "tivak/platform/place.hpp"

#include <type_traits>
#include <utility>

namespace tivak::app {
namespace {

namespace json = base::json;

constexpr std::string_view kExpected = "internally tagged enum Place";

// Reads the fields that were held back, from their own text, as the tagged alternative.
// Failures are placed where the reader stands: at the end of the place.
template <class Alternative>
bool read_held(json::TextReader& r, std::string_view held, Place& out) {
  json::TextReader fields(held, /*buffered=*/true);
  Alternative value{};
  if (!json::Codec<Alternative>::read(fields, value)) return r.fail(fields.take_error().message);
  out = std::move(value);
  return true;
}

// `held` is an object or array text of the keys or elements after the tag.
bool read_fields(json::TextReader& r, place::Tag tag, std::string_view held, std::size_t elements,
                 bool array_form, Place& out) {
  switch (tag) {
    case place::Tag::home:
      if (array_form && elements > 0) {
        return r.fail(json::invalid_length(elements, json::elements_in_sequence(0)));
      }
      out = place::Home{};
      return true;
    case place::Tag::clips:
      return read_held<place::Clips>(r, held, out);
    case place::Tag::dm:
      return read_held<place::Dm>(r, held, out);
    case place::Tag::server:
      return read_held<place::Server>(r, held, out);
    case place::Tag::server_clips:
      return read_held<place::ServerClips>(r, held, out);
  }
  return false;
}

bool read_object(json::TextReader& r, Place& out) {
  if (!r.enter()) return false;
  r.bump();
  std::optional<place::Tag> tag;
  std::string held = "{";
  std::size_t count = 0;
  if (r.peek() == '}') {
    r.bump();
  } else {
    std::string scratch;
    bool more = true;
    while (more) {
      r.peek();
      const std::size_t key_start = r.offset();
      std::string_view key;
      if (!r.read_key(key, scratch)) return false;
      if (key == "at") {
        if (tag) return r.fail(json::duplicate_field("at"));
        if (!r.expect_colon()) return false;
        place::Tag word{};
        if (!json::Codec<place::Tag>::read(r, word)) return false;
        tag = word;
      } else {
        // The key as written, escapes and all: it is read again with the fields.
        const std::string_view raw_key = r.text().substr(key_start, r.offset() - key_start);
        if (!r.expect_colon()) return false;
        std::string_view value;
        if (!r.skip_counted(&value)) return false;
        if (count++ > 0) held += ',';
        held.append(raw_key).append(":").append(value);
      }
      if (!r.next_in_object(more)) return false;
    }
  }
  r.leave();
  held += '}';
  if (!tag) return r.fail(json::missing_field("at"));
  return read_fields(r, *tag, held, count, false, out);
}

bool read_array(json::TextReader& r, Place& out) {
  if (!r.enter()) return false;
  r.bump();
  const int first = r.peek();
  if (first == ']') {
    r.bump();
    return r.fail(json::missing_field("at"));
  }
  if (first < 0) return r.fail(json::msg::eof_list);
  place::Tag tag{};
  if (!json::Codec<place::Tag>::read(r, tag)) return false;
  std::string held = "[";
  std::size_t count = 0;
  bool more = false;
  if (!r.next_in_array(more)) return false;
  while (more) {
    std::string_view value;
    if (!r.skip_counted(&value)) return false;
    if (count++ > 0) held += ',';
    held.append(value);
    if (!r.next_in_array(more)) return false;
  }
  r.leave();
  held += ']';
  return read_fields(r, tag, held, count, true, out);
}

}  // namespace

bool PlaceCodec::read(json::TextReader& r, Place& out) {
  const int c = r.peek();
  if (c == '{') return read_object(r, out);
  if (c == '[') return read_array(r, out);
  if (c < 0) return r.eof_value();
  return r.invalid_type(kExpected);
}

json::Value PlaceCodec::to_value(const Place& place) {
  json::Value out = json::Value::object();
  auto& object = out.get_ref<json::Object&>();
  json::append_new_key(object, "at", std::string(json::word_text(place.tag())));
  std::visit(
      [&](const auto& alternative) {
        using A = std::decay_t<decltype(alternative)>;
        if constexpr (!std::is_same_v<A, place::Home>) {
          json::Value fields = json::Codec<A>::to_value(alternative);
          for (auto& [key, value] : fields.get_ref<json::Object&>()) {
            json::append_new_key(object, key, std::move(value));
          }
        }
      },
      place.as_variant());
  return out;
}

void PlaceCodec::write(json::Writer& w, const Place& place) {
  w.value(to_value(place));
}

}  // namespace tivak::app
