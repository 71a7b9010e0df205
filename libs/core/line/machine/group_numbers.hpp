#pragma once

// The last sequence number taken per event group, in the order the groups were first seen
// (the hello sends them back in that order). Group ids come from the service, so lookups are
// hashed with a key drawn per map.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;

class GroupNumbers {
 public:
  GroupNumbers();

  std::optional<std::uint64_t> get(std::uint64_t group) const;
  // Sets the group's number; the previous one, if any. A new group goes last.
  std::optional<std::uint64_t> insert(std::uint64_t group, std::uint64_t number);
  // Drops the group (the others keep their order); the number it had, if any.
  std::optional<std::uint64_t> remove(std::uint64_t group);
  void clear();

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  // Groups and numbers in insertion order: the hello's resume map.
  const json::OrderedMap<std::uint64_t, std::uint64_t>& entries() const { return entries_; }

  friend bool operator==(const GroupNumbers& a, const GroupNumbers& b) {
    return a.entries_ == b.entries_;
  }

 private:
  struct KeyedHash {
    std::uint64_t key = 0;
    std::size_t operator()(std::uint64_t group) const;
  };

  json::OrderedMap<std::uint64_t, std::uint64_t> entries_;
  std::unordered_map<std::uint64_t, std::size_t, KeyedHash> index_;
};

}  // namespace tivak::core::line
