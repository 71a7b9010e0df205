#include "core/line/machine/group_numbers.hpp"

#include <random>

namespace tivak::core::line {
namespace {

std::uint64_t draw_hash_key() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

std::size_t GroupNumbers::KeyedHash::operator()(std::uint64_t group) const {
  // splitmix64 of the keyed group id.
  std::uint64_t z = group ^ key;
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<std::size_t>(z ^ (z >> 31));
}

GroupNumbers::GroupNumbers() : index_(0, KeyedHash{draw_hash_key()}) {}

std::optional<std::uint64_t> GroupNumbers::get(std::uint64_t group) const {
  const auto found = index_.find(group);
  if (found == index_.end()) return std::nullopt;
  return entries_[found->second].second;
}

std::optional<std::uint64_t> GroupNumbers::insert(std::uint64_t group, std::uint64_t number) {
  const auto [found, added] = index_.try_emplace(group, entries_.size());
  if (added) {
    entries_.emplace_back(group, number);
    return std::nullopt;
  }
  return std::exchange(entries_[found->second].second, number);
}

std::optional<std::uint64_t> GroupNumbers::remove(std::uint64_t group) {
  const auto found = index_.find(group);
  if (found == index_.end()) return std::nullopt;
  const std::size_t position = found->second;
  const std::uint64_t number = entries_[position].second;
  index_.erase(found);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  for (std::size_t i = position; i < entries_.size(); ++i)
    index_[entries_[i].first] = i;
  return number;
}

void GroupNumbers::clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace tivak::core::line
