#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tivak::base::json {

// Finds entries of an insertion-ordered list by key without a search through the list: an
// open-addressing table of positions in the list. The keys stay in the list; the table holds
// positions only, so it costs one block however many entries are added.
//
// `key_at(position)` gives the key of the entry at a position of the list.
template <class Key, class Hash = std::hash<Key>>
class PositionIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  bool empty() const { return count_ == 0; }

  // The position of an entry whose key equals `key`, or npos.
  template <class Probe, class KeyAt>
  std::size_t find(const Probe& key, KeyAt&& key_at) const {
    if (slots_.empty()) return npos;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slot_of(key);; i = (i + 1) & mask) {
      const std::size_t held = slots_[i];
      if (held == 0) return npos;
      if (key_at(held - 1) == key) return held - 1;
    }
  }

  // Records the entry at `position`, whose key the index does not hold yet.
  template <class KeyAt>
  void add(std::size_t position, KeyAt&& key_at) {
    if ((count_ + 1) * 2 > slots_.size()) grow(key_at);
    place(position, key_at);
    ++count_;
  }

  // Records the entries at positions [0, count), whose keys are all different.
  template <class KeyAt>
  void add_all(std::size_t count, KeyAt&& key_at) {
    for (std::size_t i = 0; i < count; ++i)
      add(i, key_at);
  }

 private:
  template <class Probe>
  std::size_t slot_of(const Probe& key) const {
    // Fibonacci hashing spreads hashes that differ only in high bits (identity hashes of
    // integers) over the table.
    const std::uint64_t h = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h >> (64 - bits_));
  }

  template <class KeyAt>
  void place(std::size_t position, KeyAt& key_at) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot_of(key_at(position));
    while (slots_[i] != 0)
      i = (i + 1) & mask;
    slots_[i] = position + 1;
  }

  template <class KeyAt>
  void grow(KeyAt& key_at) {
    const std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
    std::vector<std::size_t> old = std::move(slots_);
    slots_.assign(size, 0);
    bits_ = static_cast<unsigned>(std::countr_zero(size));
    for (std::size_t held : old) {
      if (held != 0) place(held - 1, key_at);
    }
  }

  std::vector<std::size_t> slots_;  // position + 1; 0 is an empty slot
  std::size_t count_ = 0;
  unsigned bits_ = 0;
};

}  // namespace tivak::base::json
