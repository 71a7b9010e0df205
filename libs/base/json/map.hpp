#pragma once

#include <utility>
#include <vector>

#include "base/json/codec.hpp"
#include "base/json/position_index.hpp"

namespace tivak::base::json {

// A map that keeps its entries in the order their keys first appeared.
template <class K, class V>
struct OrderedMap : std::vector<std::pair<K, V>> {
  using std::vector<std::pair<K, V>>::vector;

  template <class Key>
  V* find_value(const Key& key) {
    for (auto& [k, v] : *this) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  template <class Key>
  const V* find_value(const Key& key) const {
    for (const auto& [k, v] : *this) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  // A key already present keeps its place and takes the new value.
  void put(K key, V value) {
    if (V* existing = find_value(key)) {
      *existing = std::move(value);
    } else {
      this->emplace_back(std::move(key), std::move(value));
    }
  }
};

// Map keys: texts as they are, UUIDs and integers from their text forms.
template <class K>
struct MapKey;

template <>
struct MapKey<std::string> {
  static std::optional<std::string> from(std::string_view text, std::string& out) {
    out.assign(text);
    return std::nullopt;
  }
  static std::string text(const std::string& key) { return key; }
};

template <>
struct MapKey<Uuid> {
  static std::optional<std::string> from(std::string_view text, Uuid& out) {
    auto id = Uuid::parse(text);
    if (!id) return uuid_failure(id.error());
    out = *id;
    return std::nullopt;
  }
  static std::string text(const Uuid& key) { return key.to_string(); }
};

template <class I>
  requires std::is_integral_v<I>
struct MapKey<I> {
  static std::optional<std::string> from(std::string_view text, I& out) {
    TextReader r(text, true);
    Number n;
    if (text.empty() || !starts_number(static_cast<unsigned char>(text[0])) || !r.read_number(n) ||
        r.offset() != text.size()) {
      return invalid_type(describe_string(text), integer_name<I>());
    }
    return integer_from(n, out);
  }
  static std::string text(I key) { return std::to_string(key); }
};

// Inserts while reading: a repeated key keeps its first place and takes the later value.
// Small maps are searched in place; larger ones through an index of positions.
template <class K, class V>
class MapBuilder {
 public:
  explicit MapBuilder(OrderedMap<K, V>& map) : map_(map) {}
  V& slot(K key) {
    constexpr std::size_t kLinearLimit = 16;
    const auto key_at = [this](std::size_t i) -> const K& { return map_[i].first; };
    if (map_.size() <= kLinearLimit) {
      if (V* existing = map_.find_value(key)) return *existing = V{};
    } else {
      if (index_.empty()) index_.add_all(map_.size(), key_at);
      if (const std::size_t at = index_.find(key, key_at); at != index_.npos) {
        return map_[at].second = V{};
      }
    }
    V& added = map_.emplace_back(std::move(key), V{}).second;
    if (!index_.empty()) index_.add(map_.size() - 1, key_at);
    return added;
  }

 private:
  OrderedMap<K, V>& map_;
  PositionIndex<K> index_;
};

template <class K, class V>
struct Codec<OrderedMap<K, V>> {
  static constexpr std::string_view expected = "a map";
  static bool read(TextReader& r, OrderedMap<K, V>& out) {
    if (r.peek() != '{') return r.invalid_type(expected);
    if (!r.enter()) return false;
    out.clear();
    if constexpr (is_flat<V>::value) {
      constexpr std::size_t kMaxReserve = (1u << 20) / sizeof(std::pair<K, V>);
      out.reserve(std::min(r.count_elements(), kMaxReserve));
    }
    r.bump();
    MapBuilder<K, V> builder(out);
    if (r.peek() == '}') {
      r.bump();
    } else {
      std::string scratch;
      bool more = true;
      while (more) {
        std::string_view key_text;
        if (!r.read_key(key_text, scratch)) return false;
        K key{};
        if (auto failure = MapKey<K>::from(key_text, key)) return r.fail(std::move(*failure));
        if (!r.expect_colon()) return false;
        if (!Codec<V>::read(r, builder.slot(std::move(key)))) return false;
        if (!r.next_in_object(more)) return false;
      }
    }
    r.leave();
    return true;
  }
  static bool read(ValueReader& r, Value& v, OrderedMap<K, V>& out) {
    if (!v.is_object()) return r.invalid_type(v, expected);
    out.clear();
    out.reserve(v.size());
    MapBuilder<K, V> builder(out);
    for (auto& [key_text, element] : v.get_ref<Object&>()) {
      K key{};
      if (auto failure = MapKey<K>::from(key_text, key)) return r.fail(std::move(*failure));
      if (!Codec<V>::read(r, element, builder.slot(std::move(key)))) return false;
    }
    return true;
  }
  static void write(Writer& w, const OrderedMap<K, V>& v) {
    w.begin_object();
    for (const auto& [key, element] : v) {
      w.key(MapKey<K>::text(key));
      Codec<V>::write(w, element);
    }
    w.end_object();
  }
  static Value to_value(const OrderedMap<K, V>& v) {
    Value out = Value::object();
    auto& object = out.get_ref<Object&>();
    for (const auto& [key, element] : v) {
      append_new_key(object, MapKey<K>::text(key), Codec<V>::to_value(element));
    }
    return out;
  }
};

}  // namespace tivak::base::json
