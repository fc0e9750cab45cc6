// The hashed index of the id maps: entry positions by hash, open addressing with linear probing, at most half
// full. The maps are asked mostly about ids they do not hold, so a miss should cost the hash and a slot or two
// in one array, not a bucket's chain of nodes. The index holds positions only; the map that owns the entries
// says whether the entry at a position has the id asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvella::bl {

class ProbeIndex {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // Slots for n entries: a power of two, at most half full.
  static size_t slotsFor(size_t n) {
    size_t count = 16;
    while (count < 2 * n) count *= 2;
    return count;
  }

  size_t slotCount() const { return slots_.size(); }

  // The position whose entry `isAt(position)` accepts, among those indexed under `hash`; npos if none. Only on
  // an index with slots: the maps already know when they have none, and the look-up is their hot path.
  template <class IsAt>
  size_t find(size_t hash, IsAt&& isAt) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.at == 0) return npos;
      if (s.hash == static_cast<uint32_t>(hash) && isAt(s.at - 1)) return s.at - 1;
    }
  }

  // The caller keeps the index under half full (slotsFor), so a free slot is always found.
  void insert(size_t hash, size_t position) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask)
      if (slots_[i].at == 0) {
        slots_[i] = Slot{static_cast<uint32_t>(position + 1), static_cast<uint32_t>(hash)};
        return;
      }
  }

  // Indexes positions 0 .. count-1 afresh in `slotCount` slots; `hashAt(position)` gives each one's hash.
  template <class HashAt>
  void rebuild(size_t slotCount, size_t count, HashAt&& hashAt) {
    slots_.assign(slotCount, Slot{});
    for (size_t p = 0; p < count; ++p) insert(hashAt(p), p);
  }

 private:
  // `at` is the position + 1, so 0 marks a free slot; the hash's low bits skip most id comparisons.
  struct Slot {
    uint32_t at = 0;
    uint32_t hash = 0;
  };
  std::vector<Slot> slots_;
};

}  // namespace korvella::bl
