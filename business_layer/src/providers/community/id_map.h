// The map the community stores hold: id to value, in insertion order, with
// hashed look-up. Replacing a value keeps its place. States are replaced as a
// whole, so a map is copied, changed and set; it is never shared mutably.
//
// A copy shares its entries and its index with the original; each is copied
// only when one side first changes it, and the index only when an id is added
// or removed. So the usual change (copy the state, replace some values) costs
// one copy of the entries and no rehashing.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "business_layer/src/providers/id_hash.h"

namespace korvella::bl {

template <class V>
class IdMap {
 public:
  using Entry = std::pair<std::string, V>;

  void reserve(size_t n) {
    mutableEntries().reserve(n);
    if (slotsFor(n) > slotCount()) rehash(slotsFor(n));
  }
  void put(const std::string& id, V value) {
    const size_t hash = hashOf(id);
    if (const size_t at = findPosition(id, hash); at != npos) {
      mutableEntries()[at].second = std::move(value);  // the index is not touched: replacing keeps the place
      return;
    }
    const size_t position = size();
    mutableEntries().emplace_back(id, std::move(value));
    if (slotsFor(position + 1) > slotCount())
      rehash(slotsFor(position + 1));
    else
      insertSlot(mutableIndex(), hash, position);
  }
  // True when the id was held.
  bool erase(const std::string& id) {
    const size_t at = findPosition(id, hashOf(id));
    if (at == npos) return false;
    auto& entries = mutableEntries();
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    rehash(slotCount());  // every later entry moved up one place
    return true;
  }
  void clear() {
    entries_.reset();
    index_.reset();
  }
  const V* find(const std::string& id) const {
    const size_t at = findPosition(id, hashOf(id));
    return at == npos ? nullptr : &(*entries_)[at].second;
  }
  bool contains(const std::string& id) const { return findPosition(id, hashOf(id)) != npos; }
  size_t size() const { return entries().size(); }
  bool empty() const { return entries().empty(); }
  auto begin() const { return entries().cbegin(); }
  auto end() const { return entries().cend(); }
  const std::vector<Entry>& entries() const {
    static const std::vector<Entry> none;
    return entries_ ? *entries_ : none;
  }

  // Same ids in the same order with equal values (pointers compare by identity).
  bool operator==(const IdMap& o) const { return entries_ == o.entries_ || entries() == o.entries(); }

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  // Open addressing with linear probing; `at` is the entry's position + 1, 0 marks a free slot. The low bits
  // of the hash are kept to skip most string comparisons.
  struct Slot {
    uint32_t at = 0;
    uint32_t hash = 0;
  };
  using Index = std::vector<Slot>;

  static size_t hashOf(const std::string& id) { return IdHash{}(id); }
  // At most half full, a power of two.
  static size_t slotsFor(size_t n) {
    size_t count = 16;
    while (count < 2 * n) count *= 2;
    return count;
  }
  size_t slotCount() const { return index_ ? index_->size() : 0; }
  static void insertSlot(Index& index, size_t hash, size_t position) {
    const size_t mask = index.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask)
      if (index[i].at == 0) {
        index[i] = Slot{static_cast<uint32_t>(position + 1), static_cast<uint32_t>(hash)};
        return;
      }
  }
  size_t findPosition(const std::string& id, size_t hash) const {
    if (!index_) return npos;
    const Index& table = *index_;
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = table[i];
      if (s.at == 0) return npos;
      if (s.hash == static_cast<uint32_t>(hash) && (*entries_)[s.at - 1].first == id) return s.at - 1;
    }
  }
  void rehash(size_t tableSize) {
    auto index = std::make_shared<Index>(tableSize);
    const auto& entries = this->entries();
    for (size_t p = 0; p < entries.size(); ++p) insertSlot(*index, hashOf(entries[p].first), p);
    index_ = std::move(index);
  }
  // Copy-on-write: a part shared with another map is copied before it changes.
  std::vector<Entry>& mutableEntries() {
    if (!entries_)
      entries_ = std::make_shared<std::vector<Entry>>();
    else if (entries_.use_count() > 1)
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    return *entries_;
  }
  Index& mutableIndex() {
    if (index_.use_count() > 1) index_ = std::make_shared<Index>(*index_);
    return *index_;
  }

  // Null while empty (also after a move).
  std::shared_ptr<std::vector<Entry>> entries_;
  std::shared_ptr<Index> index_;
};

}  // namespace korvella::bl
