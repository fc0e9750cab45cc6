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
#include "business_layer/src/providers/probe_index.h"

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
      mutableIndex().insert(hash, position);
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
  static constexpr size_t npos = ProbeIndex::npos;

  static size_t hashOf(const std::string& id) { return IdHash{}(id); }
  static size_t slotsFor(size_t n) { return ProbeIndex::slotsFor(n); }
  size_t slotCount() const { return index_ ? index_->slotCount() : 0; }
  size_t findPosition(const std::string& id, size_t hash) const {
    if (!index_) return npos;
    return index_->find(hash, [&](size_t p) { return (*entries_)[p].first == id; });
  }
  void rehash(size_t tableSize) {
    auto index = std::make_shared<ProbeIndex>();
    const auto& entries = this->entries();
    index->rebuild(tableSize, entries.size(), [&](size_t p) { return hashOf(entries[p].first); });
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
  ProbeIndex& mutableIndex() {
    if (index_.use_count() > 1) index_ = std::make_shared<ProbeIndex>(*index_);
    return *index_;
  }

  // Null while empty (also after a move).
  std::shared_ptr<std::vector<Entry>> entries_;
  std::shared_ptr<ProbeIndex> index_;
};

}  // namespace korvella::bl
