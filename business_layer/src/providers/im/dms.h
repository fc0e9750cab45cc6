// Every conversation outside the communities: one-to-one and group chats,
// encrypted conversations and the notice conversations of the same list.
// The map starts from the preloaded database rows, is merged with the
// service's list each time the event socket reports it is ready, and every
// change is written back to the database.
//
// Operations that the service can refuse change nothing locally when it
// does: the refusal is shown as a toast and raised as HttpBusinessError.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/im/dm_map.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::ws {
class ObservableFlag;
}

namespace korvella::bl {

// The flags whose fall to "down" starts a connection's catch-up bookkeeping
// afresh. Empty: the event socket's connected flag and the network flag.
struct DmsHooks {
  ws::ObservableFlag* socketConnected = nullptr;
  ws::ObservableFlag* network = nullptr;
};
DmsHooks& dmsHooks();

class Dms : public provider::Notifier<DmMap> {
 public:
  DmMap build(provider::Ref& ref) override;

  void add(models::DmChannelStruct channel);
  // Merges a changed channel; its activity time never goes back.
  void updateChannel(models::DmChannelStruct channel);
  // Puts the conversation on top of the unpinned ones (the service-aligned now).
  void setLastUpdateTime(const std::string& channelId);
  QCoro::Task<> activePrivateDm(std::string channelId);
  // The one-to-one conversation with the user, opened on the service when needed.
  QCoro::Task<std::string> activeDirectMessage(std::string userId);
  QCoro::Task<> preStoreDirectMessageData(std::string channelId, api::GetDirectMessageResult result);
  // Removes a conversation and everything kept for it.
  void _remove(const std::string& channelId);
  void checkPrivateConversation(const models::DmChannelStruct& channel);
  QCoro::Task<> saveDmListTimeAndFetchOffline(std::vector<std::string> channelIds, int64_t time);
  // The refresh run on every GlobalEventReady; a newer one cancels it.
  QCoro::Task<> refresh();

  QCoro::Task<> activeDmByChannelId(std::string channelId, bool top = true);
  QCoro::Task<> closeDm(std::string channelId);
  QCoro::Task<> favorite(std::string channelId, bool pin);
  QCoro::Task<> deleteChannel(std::string channelId);
  void deleteChannelById(const std::string& channelId);
  QCoro::Task<> deleteAndClearHistory(std::string channelId);
  // Page numbers from 1, 20 per page, newest first.
  QCoro::Task<std::vector<models::MessagePtr>> searchMessage(std::string text, int page);
  // The burn time of an encrypted conversation's messages; nothing for an
  // unknown channel or an unchanged duration. The local copy changes at once;
  // with `request` the service is told too, and a refusal is toasted and puts
  // the previous duration back. Without a security record nothing is kept.
  void setSelfDestructDuration(const std::string& channelId, std::chrono::microseconds duration, bool request = false);
  // Mirrors the companion's security column into the map and writes the row.
  void patchDirectMessage(const std::string& channelId, db::DmChannelsCompanion companion);
  // Voice messages of the conversation may be forwarded or not.
  QCoro::Task<> allowForwardVoice(bool allow, std::string channelId);

  // ---- group chats ----
  struct GroupChatChanges {
    std::optional<std::string> name, icon;
    std::optional<models::InviteMode> inviteMode;
    std::optional<bool> hostOnlyShare, preemptiveDisabled;
    std::optional<int64_t> applyCount, applyCountChange;
    std::optional<std::vector<models::UserStruct>> admins;
  };
  // Local merge of changed settings; no service call.
  QCoro::Task<> modifyGroupChat(std::string channelId, GroupChatChanges changes = {});
  // Applies one group system message (name, icon, join, quit, owner transfer).
  QCoro::Task<> updateGroupChatInfo(std::string channelId, models::MessagePtr message);
  // Refreshes one group; an answer saying the user is no longer a member
  // removes it after the departure event.
  QCoro::Task<> getGroupChatInfo(std::string channelId);
  QCoro::Task<> setAdmins(std::string channelId, bool add, std::vector<std::string> newsAdminIds = {},
                          std::optional<std::string> deleteAdminId = std::nullopt);
  QCoro::Task<> kickInGroupChat(std::string channelId, std::string userId);
  QCoro::Task<> joinGroupChat(std::string channelId, std::string code);
  QCoro::Task<> quitOrDisbandGroupChat(std::string channelId, bool fromWs = false, bool isDisband = false,
                                       std::optional<std::string> owner = std::nullopt);
  QCoro::Task<> updateGroupShareSettings(std::string channelId, std::optional<bool> allowSharePreemption,
                                         std::optional<bool> hostOnlyShare);
  // How long a departed group stays before it is removed.
  static constexpr std::chrono::milliseconds kDepartedGroupRemoval{500};
  // One-to-one peers that are loaded, not deleted and not blocked, in map order.
  std::vector<models::UserStruct> dmUserList();

  static constexpr int kSearchPageSize = 20;

  // One listed conversation into the map, in place: the later activity time wins.
  static void mergeListedChannel(DmMap& map, models::DmChannelStruct channel);

 private:
  QCoro::Task<> closeDmHeld(std::string channelId);
  QCoro::Task<> favoriteHeld(std::string channelId, bool pin);
  QCoro::Task<> deleteChannelHeld(std::string channelId);
  QCoro::Task<> deleteAndClearHistoryHeld(std::string channelId);
  QCoro::Task<> fetch(std::shared_ptr<dal::CancelToken> cancel);
  QCoro::Task<> getGroupApplyCounts();
  void getGroupCallInfo();
  static void insertChannelToDb(const models::DmChannelStruct& channel);
  void mergeUser(const models::UserStruct& user);

  std::shared_ptr<dal::CancelToken> cancel_;
};

extern const provider::NotifierProvider<Dms> dmsProvider;
// One conversation, or none; changes only when that entry changes.
extern const provider::ProviderFamily<std::optional<models::DmChannelStruct>, std::string> dmProvider;
// Conversations that can receive forwarded content, in list order.
extern const provider::Provider<std::vector<models::DmChannelStruct>> dmSendableChannelProvider;
extern const provider::StateProvider<bool> desktopGroupMemberExpandedProvider;

// Points StoreLinks.dmChannelOf at the conversation map of `container`.
void installImStoreLinks(provider::Container& container);

// The channel a call with the peer runs in: an encrypted conversation's
// calls run in the plain one-to-one conversation with the same user.
QCoro::Task<std::string> resolveDirectMessageCallChannelId(
    std::string channelId, std::optional<models::DmChannelStruct> dm,
    std::function<QCoro::Task<std::string>(std::string userId)> resolver);

// The desktop shortcuts that open a conversation.
namespace web_dm_navigator {
void openByChannelId(provider::Container& container, const std::string& channelId);
QCoro::Task<> openByUserId(provider::Container& container, std::string userId);
}  // namespace web_dm_navigator

}  // namespace korvella::bl
