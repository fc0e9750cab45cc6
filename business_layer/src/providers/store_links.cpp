#include "business_layer/src/providers/store_links.h"

#include <algorithm>

namespace korvella::bl {

StoreLinks& storeLinks() {
  static StoreLinks links;
  return links;
}

StoreLinks::CleanupId StoreLinks::addChannelCleanup(std::function<void(const std::string&)> cleanup) {
  cleanups_.push_back({++lastId_, std::move(cleanup)});
  return lastId_;
}

void StoreLinks::removeChannelCleanup(CleanupId id) {
  std::erase_if(cleanups_, [id](const Cleanup& c) { return c.id == id; });
}

void StoreLinks::runChannelCleanups(const std::string& channelId) const {
  const auto snapshot = cleanups_;  // a clean-up may change the list
  for (const auto& c : snapshot)
    if (c.fn) c.fn(channelId);
}

void StoreLinks::reset() {
  channelOf = nullptr;
  dmChannelOf = nullptr;
  initCommunityGuideQuests = nullptr;
  fetchCommunityOfflineMessages = nullptr;
  invalidateQuickCommand = nullptr;
  deleteRecentCommands = nullptr;
  invalidateMemberCount = nullptr;
  userAddCommunity = nullptr;
  updateCommunityChannels = nullptr;
  extractInvitationCode = nullptr;
  cancelReadStateSyncQueue = nullptr;
  setReadState = nullptr;
  clearReadState = nullptr;
  deleteReadState = nullptr;
  setLastMessageIdComplete = nullptr;
  deleteLastMessageId = nullptr;
  deleteLastMessage = nullptr;
  cleanups_.clear();
}

models::ChannelPtr channelOf(const std::string& channelId) {
  const auto& slot = storeLinks().channelOf;
  return slot ? slot(channelId) : nullptr;
}

std::optional<models::DmChannelStruct> dmChannelOf(const std::string& channelId) {
  const auto& slot = storeLinks().dmChannelOf;
  return slot ? slot(channelId) : std::nullopt;
}

}  // namespace korvella::bl
