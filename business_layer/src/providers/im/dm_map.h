// The conversation map of the direct-message list: channel id to record, in
// insertion order. Replacing an entry keeps its place. Activity times are
// held in UTC (the same instants), so ordering never converts local times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "business_layer/src/providers/id_hash.h"
#include "business_layer/src/providers/probe_index.h"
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
    if (ProbeIndex::slotsFor(entries_.size()) > index_.slotCount())
      rebuildIndex(ProbeIndex::slotsFor(entries_.size()));
    else
      index_.insert(hash, entries_.size() - 1);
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
    rebuildIndex(index_.slotCount());  // every later entry moved up one place
    return true;
  }
  void reserve(size_t n) {
    entries_.reserve(n);
    if (ProbeIndex::slotsFor(n) > index_.slotCount()) rebuildIndex(ProbeIndex::slotsFor(n));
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
  static constexpr size_t npos = ProbeIndex::npos;
  // Asked about every community channel's id, which it mostly does not hold.
  size_t positionOf(const std::string& channelId, size_t hash) const {
    if (index_.slotCount() == 0) return npos;
    return index_.find(hash, [&](size_t p) { return entries_[p].channelId == channelId; });
  }
  void rebuildIndex(size_t slotCount) {
    index_.rebuild(slotCount, entries_.size(), [&](size_t p) { return IdHash{}(entries_[p].channelId); });
  }

  std::vector<models::DmChannelStruct> entries_;
  ProbeIndex index_;
};

}  // namespace korvella::bl
