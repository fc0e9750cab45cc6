/*
 * Decides whether a message raises a desktop notification. pushLocalNotificationIfNeeded gathers
 * preferences, mute state and roles into a PushDecisionInput, shouldPush sends it through the
 * direct or the community rules, and a positive answer is fired as a global event. The rules read
 * nothing but that input, so any new condition must be gathered there first.
 */
#include "business_layer/src/providers/online_handler/notification_decision.h"

#include <algorithm>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/message_notification_util.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/providers/preferences/user_prefs.h"

namespace korvella::bl {

namespace {

using models::ChannelType;
using models::MessageType;

bool isCall(const models::MessageStruct& m) { return m.type == MessageType::call || m.type == MessageType::awsCall; }

bool callListsUser(const models::MessageStruct& m, const std::string& me) {
  // A missing call record or list counts as not listing the user, which makes callGroupNotUser
  // true for a group call.
  if (!m.callData || !m.callData->userIds) return false;
  const auto& ids = *m.callData->userIds;
  return std::find(ids.begin(), ids.end(), me) != ids.end();
}

// The order of the checks sets the priority: notice channels follow their account switch alone,
// even when muted; group mentions come next and override the mute; then come the calls that are
// never pushed; the mute decides the rest.
bool directStylePush(const PushDecisionInput& in, bool mentionsMe) {
  const auto& m = *in.message;
  const ChannelType kind = m.channelType.value_or(ChannelType::unknown);
  switch (kind) {
    case ChannelType::circleNotice:
      // With flags 10 (8 + 2), circle notices and system messages are pushed and community notices
      // are not.
      return (in.appNoticeFlags & 8) != 0;
    case ChannelType::communityNotice:
      return (in.appNoticeFlags & 4) != 0;
    case ChannelType::systemMessage:
      return (in.appNoticeFlags & 2) != 0;
    default:
      break;
  }
  if (kind == ChannelType::groupChat) {
    // The group's own id among the mentioned roles counts as a mention, as the community's id does
    // in communityPush.
    if (mentionsMe || in.mentionedRoles.count(m.channelId) || callGroupNotUser(m, in.me)) return true;
  }
  // Group calls that get this far list the user, since the others returned true above. They and
  // one-to-one calls are not pushed, muted or not.
  if (isCall(m)) {
    if (kind == ChannelType::groupChat && callListsUser(m, in.me)) return false;
    if (kind == ChannelType::directMessage || kind == ChannelType::crypto) return false;
  }
  return !in.muted;
}

bool communityPush(const PushDecisionInput& in, bool mentionsMe) {
  if (!in.communityStored || !in.communityId) return false;
  const bool everyone = in.mentionedRoles.count(*in.communityId) != 0;
  const bool roleMention = std::any_of(in.myRoles.begin(), in.myRoles.end(),
                                       [&](const std::string& r) { return in.mentionedRoles.count(r) != 0; });
  const bool anyMention = everyone || roleMention || mentionsMe;
  // One suppressed kind of mention is enough to set this, even if another kind is present too.
  // While muted it also outweighs a personal mention; at the onlyAtMentions level a personal
  // mention is tested first and wins.
  const bool suppressed = (everyone && in.suppressEveryone) || (in.suppressAllMentions && roleMention);
  if (in.muted) return anyMention && !suppressed;
  switch (in.level) {
    case models::NotificationSettingType::allMessage:
      return true;
    case models::NotificationSettingType::onlyAtMentions:
      if (mentionsMe) return true;
      if (everyone || roleMention) return !suppressed;
      return false;
    default:
      return false;
  }
}

}  // namespace

bool callGroupNotUser(const models::MessageStruct& m, const std::string& me) {
  return m.channelType == ChannelType::groupChat && isCall(m) && !callListsUser(m, me);
}

// The direct or community rules are chosen by directStyle, not by whether a community id is
// present.
bool shouldPush(const PushDecisionInput& in) {
  if (!in.message) return false;
  const bool mentionsMe = in.mentionedUsers.count(in.me) != 0;
  return in.directStyle ? directStylePush(in, mentionsMe) : communityPush(in, mentionsMe);
}

void pushLocalNotificationIfNeeded(provider::Ref& ref, const std::optional<std::string>& communityId, bool directStyle,
                                   const std::set<std::string>& mentionedRoles,
                                   const std::set<std::string>& mentionedUsers, const models::MessagePtr& message) {
  auto& c = ref.container();
  PushDecisionInput in;
  in.communityId = communityId;
  in.directStyle = directStyle;
  in.mentionedRoles = mentionedRoles;
  in.mentionedUsers = mentionedUsers;
  // Borrowed pointer: the caller's shared pointer keeps the message alive until the decision is
  // made.
  in.message = message.get();
  in.me = loggedInUserId();
  in.appNoticeFlags = UserPrefsSelector::appNotice(c.read(userPrefsProvider)).flags;
  if (directStyle) {
    in.muted = MessageNotificationUtil::isMuted(c, std::nullopt, message->channelId);
  } else if (communityId) {
    in.communityStored = inCommunityList(QString::fromStdString(*communityId));
    // Preferences and roles are read only for a community the user holds. Otherwise
    // communityStored stays false and communityPush refuses.
    if (in.communityStored) {
      const auto& prefs = c.read(userCommunityPrefsProvider(*communityId));
      in.suppressEveryone = prefs.suppressEveryone;
      in.suppressAllMentions = prefs.suppressAllMentions;
      in.muted = MessageNotificationUtil::isMuted(c, communityId, message->channelId);
      in.level = MessageNotificationUtil::getFinalNotificationSettings(c, *communityId, message->channelId);
      in.myRoles = c.notifier(communityUserProvider(CommunityUserKey{in.me, *communityId})).getUserRoles();
    }
  }
  if (!shouldPush(in)) return;
  GlobalEventIMSendNotification event;
  event.isDm = !communityId.has_value();
  event.message = message;
  GlobalEvents::instance().fire(std::move(event));
}

}  // namespace korvella::bl
