// Reading events from parsed payloads, for lines that compose their frames as values.

#include <utility>

#include "core/line/event.hpp"

namespace tivak::core::line {
namespace {

using ValueRead = json::Result<Event> (*)(json::Value&);

template <std::size_t I>
json::Result<Event> read_named(json::Value& payload) {
  using R = std::variant_alternative_t<I, Event::Kinds>;
  json::ValueReader reader;
  Event event{Event::Kinds(std::in_place_index<I>)};
  if (!json::Codec<R>::read(reader, payload, std::get<I>(event.kind))) {
    return std::unexpected(reader.take_error());
  }
  return event;
}

template <std::size_t... I>
constexpr std::array<ValueRead, sizeof...(I)> value_readers(std::index_sequence<I...>) {
  return {&read_named<I>...};
}

constexpr auto kReaders = value_readers(std::make_index_sequence<Event::kNamedCount>{});

}  // namespace

json::Result<Event> Event::from_value(std::string_view name, json::Value payload) {
  const std::size_t position = position_of(name);
  if (position < kNamedCount) return kReaders[position](payload);
  return Event{Other{std::string(name), std::move(payload)}};
}

}  // namespace tivak::core::line
