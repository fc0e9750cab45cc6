// The offline catch-up: after each load of the community list and of the
// direct-message list, one digest per community (and one for the changed
// direct messages) tells what the client missed while its socket was away.
// The digest is applied as placeholder rows (content fetched when a list
// shows them), recalls, deletions and resets, read positions, unread and
// mention counts, last known ids and latest-message previews.
//
// Decoding runs on a worker thread; everything else on the GUI thread. Each
// channel's processing is started without waiting for the previous one, so
// callers that need the outcome wait for `idle()`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace message {
class PullOffline;
class ChannelMessageData;
class MessageInfo;
}  // namespace message

namespace korvella::dal {
class CancelToken;
}

namespace korvella::bl {

using ChannelIdMap = std::map<std::string, std::optional<std::string>>;
using ReadChannelMap = std::map<std::string, std::vector<std::string>>;

struct FetchOfflineArgs {
  std::optional<std::vector<std::string>> nonTextChannelIds;
  std::function<void(int64_t pullTimeSeconds)> onUpdateServerTime;
};

// "OfflineSyncType.community" / "OfflineSyncType.dm", as the log lines print it.
std::string offlineSyncTypeName(api::OfflineSyncType type);

class OfflineUtils {
 public:
  static QCoro::Task<> fetchCommunityOfflineMessages(provider::Container& c,
                                                     std::vector<models::CommunityStruct> communities,
                                                     std::shared_ptr<dal::CancelToken> token);
  static QCoro::Task<> fetchDmOfflineMessages(provider::Container& c, std::vector<std::string> channelIds,
                                              std::shared_ptr<dal::CancelToken> token);
  static QCoro::Task<> fetchOfflineMessages(provider::Container& c, api::OfflineSyncType type, ChannelIdMap channel,
                                            ReadChannelMap readChannel, std::shared_ptr<dal::CancelToken> token,
                                            FetchOfflineArgs args = {});

  // The request body of one community: its viewable text and announcement
  // channels with their last known ids, circle and forum channels as
  // descriptions. Seeds a missing last known id from the read position.
  static api::OfflineMessagesBody communityBody(provider::Container& c, const models::CommunityStruct& community);
  static api::OfflineMessagesBody dmBody(provider::Container& c, const std::vector<std::string>& channelIds);

  // Hexadecimal text to a digest; throws std::runtime_error on bad hex or bytes.
  static std::shared_ptr<message::PullOffline> getPullOffline(std::string_view hex);
  // Applies a decoded digest (steps after the decode); never throws.
  static void dispatch(provider::Container& c, api::OfflineSyncType type, const message::PullOffline& digest,
                       const std::function<void(int64_t)>& onUpdateServerTime);

  static int64_t getLastId(provider::Container& c, const std::string& channelId);
  static bool hasAtMe(provider::Container& c, const message::MessageInfo& record, const std::string& communityId);

  static QCoro::Task<> processChannelData(provider::Container& c, std::string channelId,
                                          std::optional<std::string> description, bool isDm, int64_t threshold,
                                          std::shared_ptr<const message::ChannelMessageData> data);
  static QCoro::Task<> processDescriptionData(provider::Container& c, std::string channelId, std::string bytes,
                                              bool isDm);

  // No channel processing is still running.
  static bool idle();
  // Community channels trimmed (or found small enough) during this run.
  static std::set<std::string>& deleteMessageChannelIdSet();

 private:
  static void checkResetReadId(provider::Container& c, const std::string& channelId,
                               const std::vector<models::MessagePtr>& stored);
  static void handleBackupMessages(provider::Container& c, const std::vector<models::MessagePtr>& stored,
                                   bool overThreshold, const std::optional<std::string>& communityId,
                                   const std::string& channelId, bool isNotice);
};


// Fills the store links' catch-up slots with the catch-up on `container`.
void installOfflineLinks(provider::Container& container);

}  // namespace korvella::bl
