// Calls from the helpers into stores that are set up later (community,
// conversations, messages). Each slot is a plain function the owning store
// fills at set-up; until then the default stated beside it answers, so a
// helper called early degrades to "not known" instead of failing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/dm_channel.h"

namespace korvella::dal {
class CancelToken;
}

namespace korvella::bl {

struct StoreLinks {
  // Community channel by id from the community state's channel map.
  // Default: none (every id reads as "not a community channel").
  std::function<models::ChannelPtr(const std::string& channelId)> channelOf;
  // Direct-message or group conversation by id from the conversation list.
  // Default: none.
  std::function<std::optional<models::DmChannelStruct>(const std::string& channelId)> dmChannelOf;

  // ---- community state: calls into stores built later ----
  // Each answers "nothing to do" until its owner fills it.
  using Communities = std::vector<models::CommunityStruct>;
  // Onboarding-guide quests of the joined communities; `previous` is absent
  // at start-up.
  std::function<void(const Communities& joined, const std::optional<Communities>& previous)> initCommunityGuideQuests;
  // The offline catch-up of the joined communities; cancelled with `token`.
  std::function<QCoro::Task<>(Communities joined, std::shared_ptr<dal::CancelToken> token)>
      fetchCommunityOfflineMessages;
  // Bot commands of a community, reloaded.
  std::function<void(const std::string& communityId)> invalidateQuickCommand;
  // The community's recent bot commands, forgotten.
  std::function<void(const std::string& communityId)> deleteRecentCommands;
  // The member count of a community, fetched again.
  std::function<void(const std::string& communityId)> invalidateMemberCount;
  // A newly joined community first in the user's community order, sent to the service.
  std::function<void(const std::string& communityId)> userAddCommunity;
  // The channel list of a community, rebuilt.
  std::function<void(const std::string& communityId)> updateCommunityChannels;
  // The invitation code inside an invitation link of this environment; none
  // when the text is not such a link (the text is then the code).
  std::function<std::optional<std::string>(const std::string& link)> extractInvitationCode;

  // ---- conversation state: read state and last-message ids ----
  std::function<void()> cancelReadStateSyncQueue;
  // Read up to `readId` with `count` unread, synced at once when asked.
  std::function<void(const std::string& channelId, int64_t readId, int64_t count, bool immediateSync)> setReadState;
  std::function<void(const std::string& channelId)> clearReadState;
  // The stored read state deleted and its notifier rebuilt.
  std::function<void(const std::string& channelId)> deleteReadState;
  // The channel's last message id recorded as complete, the box set to `id`.
  std::function<void(const std::string& channelId, int64_t id)> setLastMessageIdComplete;
  // Forgotten: the completed mark and the box entry.
  std::function<void(const std::string& channelId)> deleteLastMessageId;
  std::function<void(const std::string& channelId)> deleteLastMessage;

  using CleanupId = std::uint64_t;
  // Per-channel clean-up run when a channel's state is dropped (leaving a
  // community, deleting a channel). Returns an id for removeChannelCleanup.
  CleanupId addChannelCleanup(std::function<void(const std::string& channelId)> cleanup);
  void removeChannelCleanup(CleanupId id);
  // Runs every registered clean-up, in registration order, for `channelId`.
  // A clean-up may add or remove clean-ups; those take effect next time.
  void runChannelCleanups(const std::string& channelId) const;

  // Puts every slot back to its default and drops the clean-ups (tests, sign-out).
  void reset();

 private:
  struct Cleanup {
    CleanupId id;
    std::function<void(const std::string&)> fn;
  };
  std::vector<Cleanup> cleanups_;
  CleanupId lastId_ = 0;
};

// The one process-wide set of links.
StoreLinks& storeLinks();

// The slots with their defaults applied.
models::ChannelPtr channelOf(const std::string& channelId);
std::optional<models::DmChannelStruct> dmChannelOf(const std::string& channelId);

}  // namespace korvella::bl
