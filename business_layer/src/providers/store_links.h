// Calls from the helpers into stores that are set up later (community,
// conversations, messages). Each slot is a plain function the owning store
// fills at set-up; until then the default stated beside it answers, so a
// helper called early degrades to "not known" instead of failing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::dal {
class CancelToken;
}

namespace korvella::bl {

// The conversation list's look-up as the IM store installs it in
// dmChannelOf. A caller asking only whether an id is a conversation finds
// the entry where it lies instead of taking a copy of it.
struct DmChannelLookup {
  const models::DmChannelStruct* (*find)(void* store, const std::string& channelId) = nullptr;
  void* store = nullptr;
  std::optional<models::DmChannelStruct> operator()(const std::string& channelId) const {
    if (const auto* dm = find(store, channelId)) return *dm;
    return std::nullopt;
  }
};

class DmChannelSlot;
// What the slot takes as a function of its own: anything callable as the look-up is, but the look-up itself,
// nothing or another slot, which have their own ways in.
template <class F>
concept OtherDmChannelFunction =
    !std::is_same_v<std::remove_cvref_t<F>, DmChannelSlot> &&
    !std::is_same_v<std::remove_cvref_t<F>, DmChannelLookup> &&
    !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
    std::is_constructible_v<std::function<std::optional<models::DmChannelStruct>(const std::string&)>, F>;

// The dmChannelOf slot: the installed look-up, any other function (tests put their own), or nothing. The look-up
// is held as itself, not inside the function, so the in-place readers reach it without asking the function what
// it holds; every assignment replaces the whole slot, so a function put in later is never shadowed by it.
class DmChannelSlot {
 public:
  using Function = std::function<std::optional<models::DmChannelStruct>(const std::string& channelId)>;

  DmChannelSlot() = default;
  DmChannelSlot(std::nullptr_t) {}
  DmChannelSlot(DmChannelLookup lookup) : lookup_(lookup) {}
  template <OtherDmChannelFunction F>
  DmChannelSlot(F&& function) : function_(std::forward<F>(function)) {}

  explicit operator bool() const { return lookup_.find != nullptr || static_cast<bool>(function_); }
  std::optional<models::DmChannelStruct> operator()(const std::string& channelId) const {
    return lookup_.find ? lookup_(channelId) : function_(channelId);
  }
  // The installed look-up, or null when the slot holds a function or nothing.
  const DmChannelLookup* lookup() const { return lookup_.find ? &lookup_ : nullptr; }

 private:
  DmChannelLookup lookup_;
  Function function_;
};

struct StoreLinks {
  // Community channel by id from the community state's channel map.
  // Default: none (every id reads as "not a community channel").
  std::function<models::ChannelPtr(const std::string& channelId)> channelOf;
  // Direct-message or group conversation by id from the conversation list.
  // Default: none.
  DmChannelSlot dmChannelOf;

  // ---- conversation state: what it calls of later owners ----
  // The channel's newest message for "read all" (the message store's
  // getLastMsg). Default: the newest stored message (MessageDao.getLastMessage).
  std::function<QCoro::Task<models::MessagePtr>(std::string channelId)> getLastMsg;
  // The newest message of the channel's loaded window. Default: none.
  std::function<models::MessagePtr(const std::string& channelId)> windowLastMessage;
  // Hands stored self-destructing messages to the message store. Default: nothing.
  std::function<void(const std::string& channelId, std::vector<models::MessagePtr> messages, bool outside)>
      triggerSelfDestructIfNeeded;
  // The one-line display text of a message. Default: its content.
  std::function<std::string(const models::MessageStruct& message)> message2text;
  // Answers a peer's request to open an encrypted conversation with the
  // requester's public key stored on the channel. Default: false.
  std::function<QCoro::Task<bool>(std::string channelId, std::string peerUserId, std::string peerPublicKey)>
      agreePrivateConversation;
  // The offline catch-up of direct-message channels. Default: nothing.
  std::function<QCoro::Task<>(std::vector<std::string> channelIds, std::shared_ptr<dal::CancelToken> cancel)>
      fetchDmOfflineMessages;
  // Call state: whether a group chat has an active call (default false), and
  // the fetch of its media users (default nothing).
  // Whether a call runs in the channel (community voice channels by their
  // attendees or activity flag, others by attendees or a remembered call).
  std::function<bool(const std::string& channelId)> isInCall;
  std::function<bool(const std::string& channelId)> isDmInCall;
  std::function<void(const std::string& channelId)> fetchMediaUsers;
  // Host-only sharing was turned on in a group chat: stop this device's
  // screen sharing when it is in that call and not its owner. Default: nothing.
  std::function<void(const std::string& channelId)> stopLocalShareIfHostOnly;
  // Leaves the current call when its room is the channel. Default: nothing.
  std::function<void(const std::string& channelId)> hangUpIfCurrentRoom;
  // Shows a conversation in the desktop layout. Default: nothing.
  std::function<void(const std::string& channelId)> openChannel;
  // The author's user id of a circle post, none when unknown. Default: none.
  std::function<QCoro::Task<std::optional<std::string>>(std::string circleId, std::string postId)> getPostDetail;

  // ---- message store: what it calls of stores in layers above ----
  // Whether the community is joined and not only visited. Default: false.
  std::function<bool(const std::string& communityId)> inCommunityList;
  // A member's roles (and nickname, when given) learned from a message author.
  // Default: nothing.
  std::function<void(const std::string& communityId, const std::string& userId, const std::vector<std::string>& roles,
                     const std::optional<std::string>& nickname)>
      setMemberRolesFromMessage;
  // Fetches the media users of a conversation's running call when no attendee
  // is known yet. Default: nothing.
  std::function<void(const std::string& channelId)> fetchMediaUsersIfNoAttendees;
  // Pinned messages of a channel: whether the store exists, and a removal.
  // Default: false / nothing.
  std::function<bool(const std::string& channelId)> chatPinExists;
  std::function<void(const std::string& channelId, int64_t messageId)> chatPinRemove;
  std::function<void(const std::string& channelId, const models::MessageStruct& message)> chatPinEdit;
  // The server copy of one's own message offered to the channel's pending
  // entry; answers the entry that now stands for it, or none when not
  // claimed. Default: none.
  std::function<models::MessagePtr(const std::string& channelId, const models::MessageStruct& message)>
      confirmSentMessageFromWs;

  // ---- community state: calls into stores built later ----
  // Each does nothing until its owner fills it.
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

  // ---- live message events: what they call of stores built later ----
  // Filled by the open message list: whether it shows the channel at its
  // newest message (community channels / direct-style channels). Default:
  // not viewing.
  std::function<bool(const std::string& channelId)> isViewingChannelLatest;
  std::function<bool(const std::string& channelId)> isViewingDmLatest;
  // The call shown for a channel (owner, message id, camera). Default: nothing.
  std::function<void(const std::string& channelId, const std::string& ownerId, const std::string& messageId,
                     bool cameraOn)>
      updateCallState;

  // Whether a group chat hides its members' profiles from the user, computed
  // again (its administrators changed). Default: nothing.
  std::function<void(const std::string& channelId)> invalidateGroupMemberPrivacy;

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
// Whether dmChannelOf would give a conversation, without copying it.
bool isDmChannel(const std::string& channelId);
// What `read` takes from the conversation dmChannelOf would give, or none
// when it gives none. The installed look-up hands `read` the entry where the
// list holds it; any other function in the slot is asked for its copy.
// `read` must not keep the reference.
template <class Read>
auto readDmChannel(const std::string& channelId, Read&& read)
    -> std::optional<std::invoke_result_t<Read&, const models::DmChannelStruct&>> {
  const auto& slot = storeLinks().dmChannelOf;
  if (const auto* lookup = slot.lookup()) {
    if (const auto* dm = lookup->find(lookup->store, channelId)) return read(*dm);
    return std::nullopt;
  }
  if (!slot) return std::nullopt;
  if (const auto dm = slot(channelId)) return read(*dm);
  return std::nullopt;
}
// An end-to-end encrypted conversation.
bool isCryptoConversation(const std::string& channelId);
QCoro::Task<models::MessagePtr> getLastMsg(std::string channelId);
models::MessagePtr windowLastMessage(const std::string& channelId);
models::MessagePtr confirmSentMessageFromWs(const std::string& channelId, const models::MessageStruct& message);
void triggerSelfDestructIfNeeded(const std::string& channelId, std::vector<models::MessagePtr> messages, bool outside);
std::string message2text(const models::MessageStruct& message);

}  // namespace korvella::bl
