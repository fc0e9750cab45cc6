// The conversation map of the direct-message list: channel id to record, in
// insertion order. Replacing an entry keeps its place. Activity times are
// held in UTC (the same instants), so ordering never converts local times.
#pragma once

#include <string>
#include <unordered_map>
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
    auto it = index_.find(channelId);
    return it == index_.end() ? nullptr : &entries_[it->second];
  }
  bool contains(const std::string& channelId) const { return index_.contains(channelId); }
  void put(models::DmChannelStruct channel) {
    if (channel.lastUpdateTime && channel.lastUpdateTime->timeSpec() != Qt::UTC)
      channel.lastUpdateTime = channel.lastUpdateTime->toUTC();
    if (auto it = index_.find(channel.channelId); it != index_.end()) {
      entries_[it->second] = std::move(channel);
      return;
    }
    index_.emplace(channel.channelId, entries_.size());
    entries_.push_back(std::move(channel));
  }
  // The one entry's activity time, changed in place; false without the entry.
  bool setLastUpdateTime(const std::string& channelId, const QDateTime& time) {
    auto it = index_.find(channelId);
    if (it == index_.end()) return false;
    entries_[it->second].lastUpdateTime = time.timeSpec() == Qt::UTC ? time : time.toUTC();
    return true;
  }
  bool erase(const std::string& channelId) {
    auto it = index_.find(channelId);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].channelId] = i;
    return true;
  }
  void reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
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
  std::vector<models::DmChannelStruct> entries_;
  // Asked about every community channel's id, which it mostly does not hold: the hash is most of a miss.
  std::unordered_map<std::string, size_t, IdHash> index_;
};

}  // namespace korvella::bl
