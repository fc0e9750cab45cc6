/*
 * Lets stores call each other through one shared set of function slots, so that none has to depend
 * on another directly. The free functions look up their slot at each call and fall back to a
 * neutral result, or for the last message to the database, while the slot is empty. Channel
 * clean-ups are a list instead, because several parties can register one for the same event.
 */
#include "business_layer/src/providers/store_links.h"

#include <algorithm>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"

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
  // An id that is unknown or already removed matches nothing, so removing twice does no harm.
  std::erase_if(cleanups_, [id](const Cleanup& c) { return c.id == id; });
}

void StoreLinks::runChannelCleanups(const std::string& channelId) const {
  const auto snapshot = cleanups_;  // a clean-up may change the list
  // Because the copy is walked, a clean-up removed during the run is still called this time, and
  // one added during it waits for the next run.
  for (const auto& c : snapshot)
    if (c.fn) c.fn(channelId);
}

void StoreLinks::reset() {
  isViewingChannelLatest = nullptr;
  isViewingDmLatest = nullptr;
  updateCallState = nullptr;
  invalidateGroupMemberPrivacy = nullptr;
  initCommunityGuideQuests = nullptr;
  fetchCommunityOfflineMessages = nullptr;
  invalidateQuickCommand = nullptr;
  deleteRecentCommands = nullptr;
  invalidateMemberCount = nullptr;
  userAddCommunity = nullptr;
  updateCommunityChannels = nullptr;
  extractInvitationCode = nullptr;
  channelOf = nullptr;
  dmChannelOf = nullptr;
  getLastMsg = nullptr;
  windowLastMessage = nullptr;
  triggerSelfDestructIfNeeded = nullptr;
  message2text = nullptr;
  agreePrivateConversation = nullptr;
  fetchDmOfflineMessages = nullptr;
  isInCall = nullptr;
  isDmInCall = nullptr;
  fetchMediaUsers = nullptr;
  stopLocalShareIfHostOnly = nullptr;
  hangUpIfCurrentRoom = nullptr;
  openChannel = nullptr;
  getPostDetail = nullptr;
  inCommunityList = nullptr;
  setMemberRolesFromMessage = nullptr;
  fetchMediaUsersIfNoAttendees = nullptr;
  chatPinExists = nullptr;
  chatPinRemove = nullptr;
  chatPinEdit = nullptr;
  confirmSentMessageFromWs = nullptr;
  // lastId_ is kept, so an id handed out before the reset cannot remove a clean-up added after it.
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

bool isDmChannel(const std::string& channelId) {
  // The callback's answer is constant; only the presence of a result counts.
  return readDmChannel(channelId, [](const models::DmChannelStruct&) { return true; }).has_value();
}

bool isCryptoConversation(const std::string& channelId) {
  return readDmChannel(channelId,
                       [](const models::DmChannelStruct& dm) { return dm.type == models::ChannelType::crypto; })
      .value_or(false);
}

// The id is taken by value because a coroutine may outlive its caller's string.
QCoro::Task<models::MessagePtr> getLastMsg(std::string channelId) {
  if (const auto& slot = storeLinks().getLastMsg) co_return co_await slot(std::move(channelId));
  co_return co_await db::currentDatabase().messageDao().getLastMessage(std::move(channelId));
}

models::MessagePtr windowLastMessage(const std::string& channelId) {
  const auto& slot = storeLinks().windowLastMessage;
  return slot ? slot(channelId) : nullptr;
}

models::MessagePtr confirmSentMessageFromWs(const std::string& channelId, const models::MessageStruct& message) {
  const auto& slot = storeLinks().confirmSentMessageFromWs;
  return slot ? slot(channelId, message) : nullptr;
}

void triggerSelfDestructIfNeeded(const std::string& channelId, std::vector<models::MessagePtr> messages, bool outside) {
  // With no slot set, the messages are simply dropped.
  if (const auto& slot = storeLinks().triggerSelfDestructIfNeeded) slot(channelId, std::move(messages), outside);
}

std::string message2text(const models::MessageStruct& message) {
  const auto& slot = storeLinks().message2text;
  // Without a converter the raw content serves as the text.
  return slot ? slot(message) : message.content;
}

}  // namespace korvella::bl
