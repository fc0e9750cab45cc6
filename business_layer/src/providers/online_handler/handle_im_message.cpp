/*
 * Takes one incoming message through the stores in a fixed order: author profile, decryption,
 * notification, read state, call overlay, preview, conversation list, then the message store and
 * the new-message event. Most steps branch on whether the message is treated as direct or as
 * belonging to a community, which is settled once the conversation is known. The read state has to
 * be updated before the preview, because it takes its starting point from the previous preview.
 * After each wait the mount token is checked before the stores are used again.
 */
#include "business_layer/src/providers/online_handler/handle_im_message.h"

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <exception>

#include "boxes/src/boxes.h"
#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/online_handler/channel_message_ext.h"
#include "business_layer/src/providers/online_handler/live_store_ops.h"
#include "business_layer/src/providers/online_handler/notification_decision.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/database/mapper/user_mapper.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

using models::ChannelType;
using models::MessageType;

// Channels of these kinds are treated like direct conversations even when the message names a
// community: any message from somebody else counts as addressed to the user.
bool isNoticeKind(ChannelType t) {
  return t == ChannelType::systemMessage || t == ChannelType::communityNotice || t == ChannelType::circleNotice ||
         t == ChannelType::circle;
}

// These messages change the group's own record. They raise no notification, and in group chats
// they lead to updateGroupChatInfo.
bool isGroupOperation(MessageType t) {
  return t == MessageType::groupJoin || t == MessageType::groupQuit || t == MessageType::groupName ||
         t == MessageType::groupTransferOwner || t == MessageType::groupIcon;
}

bool isCall(MessageType t) { return t == MessageType::call || t == MessageType::awsCall; }

// Gives a copy, or nothing when the conversation list does not hold the channel. A change to the
// copy takes effect only once it is handed back through updateChannel.
std::optional<models::DmChannelStruct> dmOf(provider::Ref& ref, const std::string& channelId) {
  return ref.read(dmProvider(channelId));
}

void setSelfDestructDuration(provider::Ref& ref, const std::string& channelId,
                             std::optional<korvella::Duration> duration) {
  if (!duration) {
    log::warning("imMessage selfDestructDurationChanged without ttl in " + channelId + "; duration kept");
    return;
  }
  auto dm = dmOf(ref, channelId);
  // The duration is part of the security data, so a conversation without that data is left
  // untouched.
  if (!dm || !dm->security) return;
  dm->security->destructDuration = *duration;
  ref.notifier(dmsProvider).updateChannel(*dm);
}

// The group's record after one of its operation messages: the store applies it and tells the group's pages
// (joins and departures); the member count is kept here.
QCoro::Task<> updateGroupChatInfo(provider::Ref& ref, std::string channelId, models::MessagePtr message) {
  // A group missing from the list has no record to change, so the caller has to activate it first.
  if (!dmOf(ref, channelId) || !message) co_return;
  auto token = ref.mounted();
  if (message->type == MessageType::groupIcon) {
    // The new icon is not in the message: fetch the group again.
    co_await ref.notifier(dmsProvider).activeDmByChannelId(channelId, false);
    co_return;
  }
  co_await ref.notifier(dmsProvider).updateGroupChatInfo(channelId, message);
  if (!token || (message->type != MessageType::groupJoin && message->type != MessageType::groupQuit)) co_return;
  // Read anew after the wait: a copy from before it would write back over what the store has just
  // applied.
  auto dm = dmOf(ref, channelId);
  if (!dm) co_return;
  // With 5 members a join gives 6 and a departure 4. An unknown count becomes 1 on a join and 0 on
  // a departure, and the count does not fall below 0.
  dm->groupCount = message->type == MessageType::groupJoin ? dm->groupCount.value_or(0) + 1
                                                            : std::max<int64_t>(0, dm->groupCount.value_or(1) - 1);
  ref.notifier(dmsProvider).updateChannel(*dm);
}

// True when the conversation is known (now); a failed fetch is logged and the
// conversation list picks the channel up at its next load.
QCoro::Task<bool> activateDm(provider::Ref& ref, std::string channelId) {
  try {
    co_await ref.notifier(dmsProvider).activeDmByChannelId(channelId);
    co_return true;
  } catch (const std::exception& e) {
    log::warning("imMessage activeDmByChannelId failed for " + channelId + ": " + e.what());
    co_return false;
  }
}

}  // namespace

// Empty until somebody assigns a function; the handler then uses the real timer.
ImMessageDelay& imMessageDelay() {
  static ImMessageDelay delay;
  return delay;
}

void updateUserFromMessage(provider::Ref& ref, const user::UserMessage& author,
                           const std::optional<std::string>& communityId) {
  const std::string userId = std::to_string(author.user_id());
  // The row is written only when all three fields are present, as an absent one would read as
  // empty text and blank the stored value.
  if (author.has_username() && author.has_nickname() && author.has_avatar()) {
    db::UsersCompanion row;
    row.userId = userId;
    row.username = author.username();
    row.nickname = author.nickname();
    row.avatar = author.avatar();
    row.bot = author.bot() == 1;
    if (author.has_flags()) row.flags = int64_t(author.flags());
    (void)ref.notifier(userProvider(userId)).patchUser(std::move(row));
  }
  // Independent of the check above: a message with an incomplete author can still bring a new
  // community nickname.
  if (author.has_community_nickname() && communityId)
    ref.notifier(communityUserProvider(CommunityUserKey{userId, *communityId}))
        .setCommunityNickname(author.community_nickname());
}

bool messageHasAtMe(provider::Ref& ref, const models::MessageStruct& message, const std::string& communityId) {
  const auto mentions = message_struct_x::extractMentions(message);
  const std::string me = loggedInUserId();
  if (!mentions.users.empty() && mentions.users.count(me)) return true;
  if (mentions.roles.empty() || communityId.empty()) return false;
  // The role whose id equals the community's id stands for everybody, so no look at the user's own
  // roles is needed.
  if (mentions.roles.count(communityId)) return true;
  const auto roles = ref.notifier(communityUserProvider(CommunityUserKey{me, communityId})).getUserRoles();
  return std::any_of(roles.begin(), roles.end(), [&](const std::string& r) { return mentions.roles.count(r) != 0; });
}

bool doesMessageMentionMe(provider::Ref& ref, const models::MessageStruct& message,
                          const std::optional<std::string>& communityId, bool directStyle) {
  if (message.author == loggedInUserId()) return false;
  if (directStyle) return true;
  // In a community, a mention counts only for a channel the user may view and a community in the
  // user's list. Both are checked before the mentions are looked at.
  if ((PermissionCalculator::computeChannelPermission(message.channelId) & PermissionX::viewChannel) == 0) return false;
  if (!communityId || !inCommunityList(QString::fromStdString(*communityId))) return false;
  return messageHasAtMe(ref, message, *communityId);
}

bool updateReadState(provider::Ref& ref, const std::string& channelId, int64_t messageId, bool directStyle,
                     bool mentionsMe, const std::string& authorId, MessageType kind) {
  auto& readState = ref.notifier(readStateProvider(channelId));
  // A copy from before any change below, so the count tested later is the one from before this
  // message.
  const auto s = ref.read(readStateProvider(channelId));
  // No read position exists yet. It is set to the last message known before this one, first from
  // the preview and then from the stored id, so that older messages do not become unread.
  if (s.lastMessageId == 0) {
    const auto& last = ref.read(lastMessageProvider(channelId));
    int64_t previous = last ? last->messageId : 0;
    if (previous == 0) previous = LastMessageId::get(channelId).value_or(0);
    readState.setReadState({.readId = previous});
  }
  bool skip = kind == MessageType::start;
  if (authorId == loggedInUserId()) {
    // One's own message does not clear older unread ones: with 3 unread the state stays as it is.
    // With none unread, the read position moves on to the new message.
    if (s.count > 0) return true;
    skip = true;
  }
  if (!skip) {
    // An unset slot means the view cannot be asked, and the message then counts as not being seen.
    const auto& slot = directStyle ? storeLinks().isViewingDmLatest : storeLinks().isViewingChannelLatest;
    if (slot && slot(channelId)) skip = true;
  }
  log::info(std::string("imMessage dontIncreaseCount：") + (skip ? "true" : "false"));
  if (skip) {
    readState.setReadState({.readId = messageId});
    return true;
  }
  IncreaseCountArgs args;
  // Mention ids are recorded for community channels alone; in direct conversations the unread
  // count is enough.
  if (!directStyle && mentionsMe) args.atMessageIds = {messageId};
  readState.increaseCount(args);
  // The lambda captures nothing and gets the task and the id as parameters, which live in its
  // coroutine frame. Captures would be gone with the temporary lambda at the first wait.
  if (!directStyle)
    [](QCoro::Task<> unhide, std::string id) -> QCoro::Task<> {
      try {
        co_await std::move(unhide);
      } catch (const std::exception& e) {
        log::error("imMessage unhide error: " + id + ", " + e.what());
      }
    }(checkCommunityChannelDisplayIfUnread(ref.container(), channelId), channelId);
  return false;
}

// Has to run after the count was raised, since a count of 0 ends it. Unknown channels and those
// already displayed end it too.
QCoro::Task<> checkCommunityChannelDisplayIfUnread(provider::Container& c, std::string channelId) {
  if (!channelOf(channelId)) co_return;
  if (c.read(readStateProvider(channelId)).count <= 0) co_return;
  if (c.read(userChannelPrefsProvider(channelId)).displayInChannelList()) co_return;
  co_await c.notifier(userChannelPrefsProvider(channelId))
      .userUpdateFlags(models::UserChannelFlags::hideFromChannelList, true);
}

QCoro::Task<> handleImMessage(provider::Ref& ref, const channel_message::ChannelMessage& payload) {
  // A copy, because decryption replaces the content and type below and the rest of the handler
  // reads them after waits.
  channel_message::ChannelMessage c = payload;
  const std::string authorId = std::to_string(c.author().user_id());
  std::optional<std::string> communityId;
  if (c.community_id() != 0) communityId = std::to_string(c.community_id());
  const std::string channelId = std::to_string(c.channel_id());
  const ChannelType channelKind = models::channelTypeFromValue(c.channel_type());
  // An unknown channel kind is dropped before anything is stored, the author's profile included.
  if (channelKind == ChannelType::unknown) co_return;
  const std::string me = loggedInUserId();

  if (authorId != me) updateUserFromMessage(ref, c.author(), communityId);

  auto token = ref.mounted();
  auto dm = dmOf(ref, channelId);
  if (channelKind == ChannelType::crypto) {
    const bool isStart = models::messageTypeFromValue(c.type()) == MessageType::start;
    // The start message can arrive before the conversation is in the list, so the handler looks
    // again up to 5 times, at most about 2.5 s in all, and stops as soon as it is found. Other
    // encrypted messages do not wait.
    for (int i = 0; i < 5 && !dm && isStart; ++i) {
      const auto& delay = imMessageDelay();
      if (delay)
        co_await delay(std::chrono::milliseconds(500));
      else
        co_await QCoro::sleepFor(std::chrono::milliseconds(500));
      if (!token) co_return;
      dm = dmOf(ref, channelId);
    }
    if (!dm) co_return;
    // The start message itself passes on as received. For others the conversation must be ready,
    // and a successful decryption also reveals the real message type, which the steps below branch
    // on.
    if (!isStart) {
      if (!dm_ext::isCryptoChatReady(*dm)) co_return;
      if (auto plain = decryptMsgContent(channelId, c.content())) {
        c.set_content(plain->content);
        c.set_type(int32_t(plain->messageType));
      }
    }
  }

  // The listed conversation's type outranks the payload: a notice conversation loses its community
  // id and is handled as direct from here on.
  if (dm && isNoticeKind(dm->type)) communityId.reset();
  const bool directStyle = !communityId || isNoticeKind(channelKind);
  const bool isMine = authorId == me;

  // Built after decryption, so that it holds the plain content and type.
  models::MessagePtr m = toMessageStruct(c);
  // Marks somebody else's voice message as not yet played, keyed by message id.
  if (m->type == MessageType::audio && !isMine)
    (void)boxes::Boxes::unreadAudioMessages.put(std::to_string(m->messageId), true);

  if (m->type == MessageType::selfDestructDurationChanged) setSelfDestructDuration(ref, channelId, m->destructDuration);
  if (isCall(m->type) && storeLinks().updateCallState)
    storeLinks().updateCallState(channelId, authorId, std::to_string(m->messageId),
                                 m->callData && m->callData->cameraOn.value_or(false));

  const auto mentions = message_struct_x::extractMentions(*m);
  const bool mentionsMe = doesMessageMentionMe(ref, *m, communityId, directStyle);

  if (m->type != MessageType::start && !isGroupOperation(m->type) && !isMine) {
    bool known = true;
    // A failed activation skips only the notification; the badge, read state and storing still
    // follow.
    if (directStyle && !dmOf(ref, channelId)) {
      known = co_await activateDm(ref, channelId);
      if (!token) co_return;
    }
    // Without its conversation the notification could not be shown.
    if (known) pushLocalNotificationIfNeeded(ref, communityId, directStyle, mentions.roles, mentions.users, m);
    manualUpdateAppBadgeWhileAppInBackground(ref.container());
  }

  // Comes before the preview is set below. Otherwise a channel without a read position would take
  // this very message as its previous one.
  const bool countedAsRead = updateReadState(ref, channelId, m->messageId, directStyle, mentionsMe, authorId, m->type);

  bool concernsMe = false;
  // A direct or encrypted call from somebody else concerns the user by itself. Elsewhere, and for
  // one's own calls, the user has to be among the called ids.
  if ((channelKind == ChannelType::directMessage || channelKind == ChannelType::crypto) && !isMine) {
    concernsMe = true;
  } else if (m->callData && m->callData->userIds) {
    const auto& ids = *m->callData->userIds;
    concernsMe = std::find(ids.begin(), ids.end(), me) != ids.end();
  }
  if (isCall(m->type) && concernsMe) {
    // No overlay for the room the user is already in.
    if (ref.read(currentRoomIdProvider) != channelId)
      GlobalEvents::instance().fire(GlobalEventIMCallOverlay{
          .callerId = authorId, .channelId = channelId, .messageId = std::to_string(m->messageId)});
  }

  // The pending copy of one's own send takes the echo over.
  const bool confirmed = isMine && confirmSentMessageFromWs(channelId, *m) != nullptr;
  if (!confirmed) ref.notifier(lastMessageProvider(channelId)).setMessage(*m, true);

  if (channelKind == ChannelType::groupChat) {
    // The user left the group, perhaps on another device: the call ends, the conversation goes,
    // and the message is neither stored nor announced.
    if (m->type == MessageType::groupQuit && isMine) {
      GlobalEvents::instance().fire(
          GlobalEventHangUp{.roomId = channelId, .reason = LeavingReason::hangUp, .detail = {}});
      if (storeLinks().hangUpIfCurrentRoom) storeLinks().hangUpIfCurrentRoom(channelId);
      ref.notifier(dmsProvider)._remove(channelId);
      co_return;
    }
    if (!dmOf(ref, channelId)) {
      co_await activateDm(ref, channelId);
      if (!token) co_return;
    } else {
      ref.notifier(dmsProvider).setLastUpdateTime(channelId);
    }
    // Comes after the activation above, because updateGroupChatInfo does nothing for a group that
    // is not in the list.
    if (isGroupOperation(m->type)) {
      co_await updateGroupChatInfo(ref, channelId, m);
      if (!token) co_return;
    }
  } else if (directStyle) {
    // A known conversation moves up by its update time. An unknown one is fetched only for author
    // ids longer than three characters: \"1000\" qualifies, \"999\" does not. That fetch is not
    // awaited, as activateDm logs its own failure.
    if (dmOf(ref, channelId))
      ref.notifier(dmsProvider).setLastUpdateTime(channelId);
    else if (authorId.size() > 3)
      (void)activateDm(ref, channelId);
  }

  // The pending copy already stands for this message, so adding it again would duplicate it.
  if (confirmed) co_return;
  co_await live_store::addMessage(ref, m);
  if (!token) co_return;
  // Fired after the message is stored, so listeners can already find it.
  GlobalEvents::instance().fire(GlobalEventIMNewMessage{.message = m, .countsAsUnread = !countedAsRead});
}

}  // namespace korvella::bl
