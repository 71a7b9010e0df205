// Reading events from payload text: one reader per named kind, picked by position.

#include <utility>

#include "core/line/event.hpp"

namespace tivak::core::line {
namespace {

using TextRead = json::Result<Event> (*)(std::string_view);

template <std::size_t I>
json::Result<Event> read_named(std::string_view payload) {
  using R = std::variant_alternative_t<I, Event::Kinds>;
  json::TextReader reader(payload);
  Event event{Event::Kinds(std::in_place_index<I>)};
  if (!json::Codec<R>::read(reader, std::get<I>(event.kind))) {
    return std::unexpected(reader.take_error());
  }
  return event;
}

template <std::size_t... I>
constexpr std::array<TextRead, sizeof...(I)> text_readers(std::index_sequence<I...>) {
  return {&read_named<I>...};
}

constexpr auto kReaders = text_readers(std::make_index_sequence<Event::kNamedCount>{});

}  // namespace

json::Result<Event> Event::from_text(std::string_view name, std::string_view payload) {
  const std::size_t position = position_of(name);
  if (position < kNamedCount) return kReaders[position](payload);
  json::TextReader reader(payload);
  Other other{std::string(name), {}};
  if (!reader.read_value(other.payload)) return std::unexpected(reader.take_error());
  return Event{std::move(other)};
}

}  // namespace tivak::core::line
