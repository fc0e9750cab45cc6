/*
 * Turns plain fact structs into the bottom bar, title bar, header buttons and tap results of a
 * conversation. dmPageFacts flattens a stored record into DmPageFacts, and dmPageState then picks
 * one bottom bar from them; the title bar and the header each have their own facts and do not pass
 * through that pair. Nothing is kept between calls, so a caller has to ask again whenever a fact
 * changes.
 */
#include "app/pages/direct_message_page/src/dm_page_rules.h"

#include "app/utils/format/mixins.h"

#include "business_layer/src/extensions/channel_extension.h"

namespace korvella::dm_page {

using models::RelationType;

DmPageState dmPageState(const DmPageFacts& f) {
  DmPageState s;
  // Blocking and multi-select play no part here: a blocked plain conversation keeps its actions,
  // while a deleted partner or an unfinished key exchange turns them off.
  s.actionsEnabled = !f.recipientDeleted && (!f.crypto || f.cryptoReady);
  s.conversationRemoved = f.removed;
  const bool composerReady = !f.crypto || f.cryptoReady;
  // The order is the priority, first match wins. An encrypted conversation that is blocked and not
  // ready shows the blocked bar, not the waiting one.
  if (f.multiSelect)
    s.bottom = DmBottomBar::multiSelect;
  else if (f.blocked)
    s.bottom = DmBottomBar::blocked;
  else if (composerReady)
    s.bottom = DmBottomBar::composer;
  else
    s.bottom = DmBottomBar::waiting;
  // Reads the bar chosen above, so it has to follow the chain. A deleted partner in an encrypted
  // conversation that is not ready stays on waiting, with this flag false.
  s.showAccountDeleted = s.bottom == DmBottomBar::composer && f.recipientDeleted;
  return s;
}

DmPageFacts dmPageFacts(const models::DmChannelStruct& dm, bool recipientDeleted, bool blocked, bool multiSelect) {
  DmPageFacts f;
  f.multiSelect = multiSelect;
  f.blocked = blocked;
  f.recipientDeleted = recipientDeleted;
  f.crypto = dm.type == models::ChannelType::crypto;
  // For a plain conversation the left side stops both checks, so cryptoReady is false there;
  // readers must test crypto first, as dmPageState does.
  f.cryptoReady = f.crypto && bl::dm_ext::isCryptoChatReady(dm);
  f.removed = f.crypto && bl::dm_ext::isDeletePrivateConversation(dm);
  return f;
}

models::DmChannelStruct withSecurity(models::DmChannelStruct current, models::SecurityInfo security) {
  current.security = std::move(security);
  return current;
}

bool shouldShowDmAddFriendAction(bool groupChat, RelationType relation, const std::optional<models::UserStruct>& user) {
  return utils::UserInfoMixin::shouldShowDmAddFriendAction(groupChat, relation, user);
}

DmAppBarState dmAppBarState(const DmAppBarFacts& f) {
  DmAppBarState s;
  s.addFriend = shouldShowDmAddFriendAction(f.groupChat, f.relation, f.partner);
  s.search = !f.mobileBrowser;
  s.titleTappable = f.enabled;
  s.chevron = f.enabled;
  s.applyDot = f.enabled && f.groupChat && f.applyCount > 0;
  // An unknown partner counts as no bot, so the phone still shows while the partner loads.
  const bool bot = !f.groupChat && f.partner && f.partner->bot;
  if (f.mobileBrowser || bot) {
    s.phone = DmPhoneControl::none;
  } else if (f.currentRoomId && *f.currentRoomId == f.channelId && !f.immediateHangupClosing) {
    // blockedByMe is not consulted, so a running call can still be left after a block.
    s.phone = DmPhoneControl::hangUp;
    s.phoneEnabled = f.enabled;
  } else {
    s.phone = DmPhoneControl::phone;
    s.phoneEnabled = f.enabled && (f.groupChat || !f.blockedByMe);
  }
  return s;
}

DmPhoneAction dmPhoneAction(bool groupChat, bool groupHasCall, bool blockedMe,
                            const std::string& runningCallMessageId) {
  if (groupChat) return groupHasCall ? DmPhoneAction::showCallMembers : DmPhoneAction::createGroupCall;
  // Comes before the running call: a blocked user is refused even when there is a call to join.
  if (blockedMe) return DmPhoneAction::refuseNotFriend;
  return runningCallMessageId.empty() ? DmPhoneAction::selectCallMode : DmPhoneAction::joinCall;
}

DmAddFriendAction dmAddFriendAction(RelationType relation) {
  return relation == RelationType::friendRequestSent ? DmAddFriendAction::refuseRepeated
                                                     : DmAddFriendAction::openVerification;
}

std::vector<DmHeaderButton> dmHeaderButtons(const DmHeaderFacts& f) {
  using A = DmHeaderAction;
  // The font has no call glyph (U+F121): its phone stands in.
  constexpr int kAddFriend = 61804, kCall = 0xF19D, kInvite = 0xF23F, kExpand = 61792, kCollapse = 61747;
  // The group call and member list buttons test banned alone, since accountDeleted describes a
  // single partner.
  const bool open = !f.banned && !f.accountDeleted;
  std::vector<DmHeaderButton> out;
  if (f.showAddFriend) out.push_back({A::addFriend, kAddFriend, open});
  if (!f.crypto) out.push_back({A::pin, 0, open});
  if (f.groupChat) out.push_back({A::groupVoiceCall, kCall, !f.banned});
  if (!f.groupChat && !f.bot)
    out.push_back({A::voiceCall, kCall, !f.blockedByMe && !(f.crypto && !f.cryptoReady) && !f.accountDeleted});
  if (!f.bot) out.push_back({A::inviteFriends, kInvite, open && (f.groupChat || f.partnerKnown)});
  if (f.groupChat) out.push_back({A::memberList, f.memberListShown ? kCollapse : kExpand, !f.banned});
  return out;
}

}  // namespace korvella::dm_page
