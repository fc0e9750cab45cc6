// What the direct-message page and its title bar show for the facts they watch: which bar sits under the list,
// whether the controls may act, which call control the title bar carries and what a tap on it does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/relation_type.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::dm_page {

// The conversation's facts the bottom rules read.
struct DmPageFacts {
  bool multiSelect = false;
  bool blocked = false;           // the user blocked the partner
  bool recipientDeleted = false;  // the partner's account is deleted
  bool crypto = false;            // an end-to-end encrypted conversation
  bool cryptoReady = false;       // key exchange finished and the shared secret stored
  bool removed = false;           // an encrypted conversation removed on the other end
};

enum class DmBottomBar { multiSelect, blocked, composer, waiting };

struct DmPageState {
  DmBottomBar bottom = DmBottomBar::composer;
  bool actionsEnabled = true;
  bool conversationRemoved = false;
  // In the composer's place: the partner's account is gone.
  bool showAccountDeleted = false;
  bool operator==(const DmPageState&) const = default;
};

DmPageState dmPageState(const DmPageFacts& facts);
// The facts of a stored record (reads this device's conversation secret).
DmPageFacts dmPageFacts(const models::DmChannelStruct& dm, bool recipientDeleted, bool blocked, bool multiSelect);

// The record with the refreshed key-exchange state and nothing else changed: whatever else changed while the
// request ran (favourite flag, name) stays.
models::DmChannelStruct withSecurity(models::DmChannelStruct current, models::SecurityInfo security);

// Whether the title bar offers to add the partner as a friend.
bool shouldShowDmAddFriendAction(bool groupChat, models::RelationType relation,
                                 const std::optional<models::UserStruct>& user);

enum class DmPhoneControl { none, hangUp, phone };

struct DmAppBarFacts {
  std::string channelId;
  bool groupChat = false;
  std::optional<models::UserStruct> partner;  // none for a group chat or while unknown
  models::RelationType relation = models::RelationType::stranger;
  bool blockedByMe = false;
  bool enabled = true;
  bool mobileBrowser = false;
  std::optional<std::string> currentRoomId;
  bool immediateHangupClosing = false;
  int64_t applyCount = 0;
};

struct DmAppBarState {
  bool addFriend = false;
  bool search = false;
  DmPhoneControl phone = DmPhoneControl::none;
  bool phoneEnabled = false;
  bool titleTappable = false;
  bool chevron = false;
  bool applyDot = false;
  bool operator==(const DmAppBarState&) const = default;
};

DmAppBarState dmAppBarState(const DmAppBarFacts& facts);

enum class DmPhoneAction { refuseNotFriend, joinCall, selectCallMode, showCallMembers, createGroupCall };

// A tap on the enabled phone button.
DmPhoneAction dmPhoneAction(bool groupChat, bool groupHasCall, bool blockedMe, const std::string& runningCallMessageId);

// A tap on add friend: refused while the user's request is still pending.
enum class DmAddFriendAction { refuseRepeated, openVerification };
DmAddFriendAction dmAddFriendAction(models::RelationType relation);

// The buttons of the desktop pane's header, left to right, for the facts of its conversation.
struct DmHeaderFacts {
  bool groupChat = false;
  bool crypto = false;
  bool cryptoReady = false;
  bool banned = false;          // a group whose ban is still running
  bool accountDeleted = false;  // the partner's account
  bool bot = false;             // the partner
  bool blockedByMe = false;
  bool showAddFriend = false;
  bool partnerKnown = false;    // the partner's record has loaded (always true for a group)
  bool memberListShown = false;
};

enum class DmHeaderAction { addFriend, pin, groupVoiceCall, voiceCall, inviteFriends, memberList };

struct DmHeaderButton {
  DmHeaderAction action;
  int glyph = 0;  // 0: the pin button draws its own
  bool enabled = true;
  bool operator==(const DmHeaderButton&) const = default;
};

// Inviting from a one-to-one conversation starts a group with the partner: it waits for the partner to be known.
std::vector<DmHeaderButton> dmHeaderButtons(const DmHeaderFacts& f);

}  // namespace korvella::dm_page
