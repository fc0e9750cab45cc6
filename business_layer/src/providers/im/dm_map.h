// The conversation map of the direct-message list: channel id to record, in
// insertion order. Replacing an entry keeps its place. Activity times are
// held in UTC (the same instants), so ordering never converts local times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "business_layer/src/providers/id_hash.h"
#include "data_access_layer/src/models/dm_channel.h"

namespace korvella::bl {

// The conversation kinds that carry messages.
inline bool isDmTextType(models::ChannelType t) {
  return t == models::ChannelType::directMessage || t == models::ChannelType::crypto ||
         t == models::ChannelType::groupChat;
}

class DmMap {
 public:
  const models::DmChannelStruct* find(const std::string& channelId) const {
    const size_t at = positionOf(channelId, IdHash{}(channelId));
    return at == npos ? nullptr : &entries_[at];
  }
  bool contains(const std::string& channelId) const { return find(channelId) != nullptr; }
  void put(models::DmChannelStruct channel) {
    if (channel.lastUpdateTime && channel.lastUpdateTime->timeSpec() != Qt::UTC)
      channel.lastUpdateTime = channel.lastUpdateTime->toUTC();
    const size_t hash = IdHash{}(channel.channelId);
    if (const size_t at = positionOf(channel.channelId, hash); at != npos) {
      entries_[at] = std::move(channel);
      return;
    }
    entries_.push_back(std::move(channel));
    if (slotsFor(entries_.size()) > index_.size())
      rebuildIndex(slotsFor(entries_.size()));
    else
      insertSlot(hash, entries_.size() - 1);
  }
  // The one entry's activity time, changed in place; false without the entry.
  bool setLastUpdateTime(const std::string& channelId, const QDateTime& time) {
    const size_t at = positionOf(channelId, IdHash{}(channelId));
    if (at == npos) return false;
    entries_[at].lastUpdateTime = time.timeSpec() == Qt::UTC ? time : time.toUTC();
    return true;
  }
  bool erase(const std::string& channelId) {
    const size_t at = positionOf(channelId, IdHash{}(channelId));
    if (at == npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    rebuildIndex(index_.size());  // every later entry moved up one place
    return true;
  }
  void reserve(size_t n) {
    entries_.reserve(n);
    if (slotsFor(n) > index_.size()) rebuildIndex(slotsFor(n));
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.channelId);
    return out;
  }
  bool operator==(const DmMap& o) const { return entries_ == o.entries_; }

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  // Asked about every community channel's id, which it mostly does not hold: a miss should cost the hash and a
  // slot or two in one array, not a bucket's chain of nodes. Open addressing with linear probing, at most half
  // full; `at` is the entry's position + 1 (0 marks a free slot), and the hash's low bits skip most id compares.
  struct Slot {
    uint32_t at = 0;
    uint32_t hash = 0;
  };

  static size_t slotsFor(size_t n) {
    size_t count = 16;
    while (count < 2 * n) count *= 2;
    return count;
  }
  size_t positionOf(const std::string& channelId, size_t hash) const {
    if (index_.empty()) return npos;
    const size_t mask = index_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = index_[i];
      if (s.at == 0) return npos;
      if (s.hash == static_cast<uint32_t>(hash) && entries_[s.at - 1].channelId == channelId) return s.at - 1;
    }
  }
  void insertSlot(size_t hash, size_t position) {
    const size_t mask = index_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask)
      if (index_[i].at == 0) {
        index_[i] = Slot{static_cast<uint32_t>(position + 1), static_cast<uint32_t>(hash)};
        return;
      }
  }
  void rebuildIndex(size_t slotCount) {
    index_.assign(slotCount, Slot{});
    for (size_t p = 0; p < entries_.size(); ++p) insertSlot(IdHash{}(entries_[p].channelId), p);
  }

  std::vector<models::DmChannelStruct> entries_;
  std::vector<Slot> index_;
};

}  // namespace korvella::bl
