#pragma once

// A map from text keys that keeps the order in which keys were first put: replacing a value
// keeps its place, a new key goes to the end, and removing keeps the order of the rest.
// Lookups go through a hash index of positions.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tivak::core {

// Hashing for maps keyed by text that are looked up with views.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
template <class V>
using TextHashMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

template <class V>
class OrderedTextMap {
 public:
  using Entry = std::pair<std::string, V>;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  const Entry& at(std::size_t position) const { return entries_[position]; }
  Entry& at(std::size_t position) { return entries_[position]; }

  std::optional<std::size_t> index_of(std::string_view key) const {
    const auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    return it->second;
  }
  const V* find(std::string_view key) const {
    const auto at = index_of(key);
    return at ? &entries_[*at].second : nullptr;
  }
  V* find(std::string_view key) {
    const auto at = index_of(key);
    return at ? &entries_[*at].second : nullptr;
  }
  bool contains(std::string_view key) const { return index_of(key).has_value(); }

  // Puts the value under the key; answers its position and the value it replaced, if any.
  std::pair<std::size_t, std::optional<V>> put(std::string key, V value) {
    if (const auto at = index_of(key)) {
      std::optional<V> old(std::exchange(entries_[*at].second, std::move(value)));
      return {*at, std::move(old)};
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return {entries_.size() - 1, std::nullopt};
  }

  // Removes the key; answers the value it held.
  std::optional<V> remove(std::string_view key) {
    const auto at = index_of(key);
    if (!at) return std::nullopt;
    std::optional<V> old(std::move(entries_[*at].second));
    index_.erase(index_.find(key));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*at));
    reindex_from(*at);
    return old;
  }

  // Removes every entry the predicate picks, in one pass; answers how many went.
  template <class Pred>
  std::size_t remove_if(Pred pred) {
    std::size_t kept = 0;
    const std::size_t before = entries_.size();
    for (std::size_t i = 0; i < before; ++i) {
      if (pred(std::as_const(entries_[i]))) continue;
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
    entries_.resize(kept);
    if (kept != before) {
      index_.clear();
      reindex_from(0);
    }
    return before - kept;
  }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  friend bool operator==(const OrderedTextMap& a, const OrderedTextMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  void reindex_from(std::size_t first) {
    for (std::size_t i = first; i < entries_.size(); ++i)
      index_[entries_[i].first] = i;
  }

  std::vector<Entry> entries_;
  TextHashMap<std::size_t> index_;
};

}  // namespace tivak::core
