// The map the community stores hold: id to value, in insertion order, with
// hashed look-up. Replacing a value keeps its place. States are replaced as a
// whole, so a map is copied, changed and set; it is never shared mutably.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvella::bl {

template <class V>
class IdMap {
 public:
  using Entry = std::pair<std::string, V>;

  void reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }
  void put(const std::string& id, V value) {
    auto [it, inserted] = index_.try_emplace(id, entries_.size());
    if (inserted)
      entries_.emplace_back(id, std::move(value));
    else
      entries_[it->second].second = std::move(value);
  }
  // True when the id was held.
  bool erase(const std::string& id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  const V* find(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const std::string& id) const { return index_.contains(id); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

  // Same ids in the same order with equal values (pointers compare by identity).
  bool operator==(const IdMap& o) const { return entries_ == o.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace korvella::bl
