/*
 * Checks which entries a user's context menu, profile card and call tile offer, by turning each
 * returned list into one short string and comparing it with the expected text. A table row holds a
 * lambda that fills in facts about the user and the place; the loop after the table starts from
 * default facts, runs the lambda and calls the menu function. Because the string keeps order,
 * dividers, disabled marks and ticks, a single comparison covers them together. The danger flag is
 * not part of that string, so it has checks of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/pages/home/windows/member_list/src/user_context_menu.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::home {
namespace {

using bl::PermissionX;
using models::RelationType;

// "a,b|c": entries by key, "|" for a divider, "!" before a disabled entry, "+" after a ticked checkbox.
std::string shape(const std::vector<UserMenuItem>& items) {
  // Dividers are written as they come, so a doubled, leading or trailing one shows up as an extra
  // "|" and fails the comparison. For example profile, divider, disabled call, mention gives
  // "profile|!call,mention".
  std::string out;
  // Starts as true so that the first entry gets no comma; a divider sets it again for the first
  // entry of the next group.
  bool afterDivider = true;
  for (const auto& e : items) {
    if (e.kind == UserMenuItemKind::divider) {
      out += "|";
      afterDivider = true;
      continue;
    }
    if (!afterDivider) out += ",";
    afterDivider = false;
    if (!e.enabled) out += "!";
    out += userMenuItemKey(e.kind);
    // A checkbox without a tick reads like a plain entry, so these strings cannot tell the two
    // apart.
    if (e.checkable && e.checked) out += "+";
  }
  return out;
}

// The lambdas assign this result over the whole struct, so the assignment has to come before they
// set single facts; placed later it would wipe them.
UserMenuFacts inCommunity() {
  UserMenuFacts f;
  f.communityId = "c1";
  f.channelId = "ch1";
  return f;
}

// communityId keeps its default here, and none of the menus expected for conversations contains
// "profile".
UserMenuFacts inConversation(UserMenuConversation kind) {
  UserMenuFacts f;
  f.channelId = "dm1";
  f.conversation = kind;
  return f;
}

// The name is only printed when a comparison fails; it takes no part in building the menu.
struct UserMenuCase {
  const char* name;
  std::function<void(UserMenuFacts&)> facts;
  std::string expected;
};

TEST(UserContextMenu, TheMenuOfEachPlaceAndPerson) {
  const std::vector<UserMenuCase> cases = {
      {"member in a channel", [](UserMenuFacts& f) { f = inCommunity(); },
       "profile,message,call,mention,editRemarks|addFriend,block,report"},
      {"friend in a channel, moderator who outranks",
       [](UserMenuFacts& f) {
         f = inCommunity();
         f.isFriend = true;
         f.outranks = true;
         f.canOpenManagementView = true;
         // The expected order, mute, ban, kick, belongs to the menu: combining bits with "|"
         // carries no order.
         f.communityBits = PermissionX::banMembers | PermissionX::kickMembers | PermissionX::moderateMembers;
         f.hasAssignableRoles = true;
       },
       "profile,message,call,mention,editRemarks|recommend,deleteFriend,block,report|roles|"
       "adminView,muteMember,banMember,kickMember"},
      {"muted member",
       [](UserMenuFacts& f) {
         f = inCommunity();
         f.outranks = true;
         f.canOpenManagementView = true;
         f.communityBits = PermissionX::moderateMembers;
         // Same place and rank as the row above but with only the moderation bit, so ban and kick
         // drop out, and being muted turns muteMember into unmuteMember.
         f.muted = true;
       },
       "profile,message,call,mention,editRemarks|addFriend,block,report|adminView,unmuteMember"},
      {"member ranked equal or above: no ban, no kick",
       [](UserMenuFacts& f) {
         f = inCommunity();
         // The bits alone are not enough: without outranks neither entry appears. The last group
         // is then empty, and the string must end at "report" with no divider after it.
         f.communityBits = PermissionX::banMembers | PermissionX::kickMembers;
       },
       "profile,message,call,mention,editRemarks|addFriend,block,report"},
      {"bot in a channel",
       [](UserMenuFacts& f) {
         f = inCommunity();
         // Compared with an ordinary member, a bot loses call, editRemarks and addFriend but can
         // still be messaged and mentioned.
         f.isBot = true;
       },
       "profile,message,mention|block,report"},
      {"self in a channel, owner",
       [](UserMenuFacts& f) {
         f = inCommunity();
         f.isSelf = true;
         // adminView needs no outranks for oneself, and the contact, block and report entries are
         // gone.
         f.canOpenManagementView = true;
       },
       "profile,editInformation|adminView"},
      {"friend in the friend list",
       [](UserMenuFacts& f) { f.isFriend = true; },
       "message,call,editRemarks|createPrivateConversation|recommend,deleteFriend,block"},
      {"other user of a direct message, received request",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::direct);
         // The relation picks the entry in the place where a stranger has addFriend; further down,
         // a sent request gives cancelFriendRequest there.
         f.relation = RelationType::friendRequestReceived;
       },
       "call,mention,editRemarks|acceptFriendRequest,block,report"},
      {"friend in a direct message",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::direct);
         f.isFriend = true;
       },
       "call,mention,editRemarks|createPrivateConversation|recommend,deleteFriend,block,report"},
      {"friend in an encrypted direct message",
       [](UserMenuFacts& f) {
         // Only the conversation kind differs from the row above, and that removes
         // createPrivateConversation, recommend and deleteFriend.
         f = inConversation(UserMenuConversation::encrypted);
         f.isFriend = true;
       },
       "call,mention,editRemarks|block,report"},
      {"blocked user: call disabled, unblock",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::direct);
         // A block disables call instead of hiding it, hence "!call", and swaps block for unblock.
         f.isBlocked = true;
         f.relation = RelationType::blockedByMe;
       },
       "!call,mention,editRemarks|addFriend,unblock,report"},
      {"deleted account: no report",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::direct);
         // Only report goes away; call stays enabled and the sent request can still be cancelled.
         f.accountDeleted = true;
         f.relation = RelationType::friendRequestSent;
       },
       "call,mention,editRemarks|cancelFriendRequest,block"},
      {"member of a group chat I own",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::group);
         f.canManageGroupChat = true;
       },
       "message,call,mention,editRemarks|removeFromGroupChat|addFriend,block,report"},
      {"owner of the group chat is never removed",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::group);
         f.canManageGroupChat = true;
         // The previous row with one more fact: ownership by the other user outweighs the right to
         // manage, so removeFromGroupChat and its group vanish.
         f.userOwnsGroupChat = true;
       },
       "message,call,mention,editRemarks|addFriend,block,report"},
      {"self in a group chat",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::group);
         f.isSelf = true;
       },
       "editInformation,exitGroupChat"},
      {"bot in a group chat",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::group);
         f.isBot = true;
       },
       "block,report"},
      {"bot nowhere in particular", [](UserMenuFacts& f) { f.isBot = true; }, "block"},
      {"hidden contact actions",
       [](UserMenuFacts& f) {
         f = inCommunity();
         // Hiding contact actions disables message, call and addFriend but leaves them in the
         // list; mention and editRemarks stay enabled.
         f.contactActionsVisible = false;
       },
       "profile,!message,!call,mention,editRemarks|!addFriend,block,report"},
      {"hidden contact actions spare friends",
       [](UserMenuFacts& f) {
         f = inCommunity();
         f.contactActionsVisible = false;
         f.isFriend = true;
       },
       "profile,message,call,mention,editRemarks|recommend,deleteFriend,block,report"},
      {"private community for a stranger",
       [](UserMenuFacts& f) {
         f = inCommunity();
         // A second fact that leads to the same string as contactActionsVisible being false.
         f.communityUserPrivate = true;
       },
       "profile,!message,!call,mention,editRemarks|!addFriend,block,report"},
      {"hidden contact actions spare bots",
       [](UserMenuFacts& f) {
         f = inCommunity();
         f.contactActionsVisible = false;
         f.isBot = true;
       },
       "profile,message,mention|block,report"},
  };
  for (const auto& c : cases) {
    // Fresh facts for each row, so nothing set by one lambda reaches the next.
    UserMenuFacts f;
    c.facts(f);
    EXPECT_EQ(shape(userMenuItems(f)), c.expected) << c.name;
  }
}

TEST(UserContextMenu, TheCardOptionsOfEachPersonAndLayout) {
  // The three flags are filled by position, so a row's "true, false, true" means desktop, no
  // mobile browser, full profile included.
  struct Case {
    const char* name;
    std::function<void(UserMenuFacts&)> facts;
    bool desktop, mobileBrowser, includeFullProfile;
    std::string expected;
  };
  // Card options form one flat list, so no expected string here has a divider. The community id
  // "dm" counts as no community, which is why that row lacks "profile" even with the full profile
  // requested.
  const std::vector<Case> cases = {
      {"stranger in a community on the desktop", [](UserMenuFacts& f) { f = inCommunity(); }, true, false, true,
       "profile,editRemarks,block,report"},
      {"without the full profile", [](UserMenuFacts& f) { f = inCommunity(); }, true, false, false,
       "editRemarks,block,report"},
      {"a phone's browser never offers the full profile", [](UserMenuFacts& f) { f = inCommunity(); }, false, true,
       true, "editRemarks,block,report"},
      {"direct messages are no community", [](UserMenuFacts& f) { f.communityId = "dm"; }, true, false, true,
       "editRemarks,block,report"},
      {"friend",
       [](UserMenuFacts& f) {
         f = inCommunity();
         f.isFriend = true;
         f.relation = RelationType::friend_;
       },
       false, true, true, "editRemarks,recommend,createPrivateConversation,deleteFriend,block,report"},
      {"blocked by me: unblock, no report",
       [](UserMenuFacts& f) {
         f.isBlocked = true;
         f.relation = RelationType::blockedByMe;
         // blockedEitherWay removes report, while isBlocked chooses unblock over block. The next
         // row sets only the former, so it keeps block.
         f.blockedEitherWay = true;
       },
       false, true, true, "editRemarks,unblock"},
      {"blocked by the other: no report",
       [](UserMenuFacts& f) {
         f.relation = RelationType::blockedByOther;
         f.blockedEitherWay = true;
       },
       false, true, true, "editRemarks,block"},
      {"encrypted conversation: no report", [](UserMenuFacts& f) { f = inConversation(UserMenuConversation::encrypted); },
       false, true, true, "editRemarks,block"},
      {"bot outside the community", [](UserMenuFacts& f) { f.isBot = true; }, false, true, true,
       "block,report,copyAppId"},
      {"bot that joined",
       [](UserMenuFacts& f) {
         f = inCommunity();
         f.isBot = true;
         f.joinedCommunity = true;
       },
       false, true, true, "block,report"},
      {"managed group chat in a phone's browser",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::group);
         f.canManageGroupChat = true;
       },
       false, true, true, "editRemarks,block,report,removeFromGroupChat"},
      {"managed group chat on a phone app",
       [](UserMenuFacts& f) {
         f = inConversation(UserMenuConversation::group);
         // Same facts as the row above; only the mobileBrowser flag differs, and without it
         // removeFromGroupChat is not offered.
         f.canManageGroupChat = true;
       },
       false, false, true, "editRemarks,block,report"},
      {"self", [](UserMenuFacts& f) { f.isSelf = true; }, false, true, true, ""},
      {"deleted account", [](UserMenuFacts& f) { f.accountDeleted = true; }, false, true, true, ""},
  };
  for (const auto& c : cases) {
    UserMenuFacts f;
    c.facts(f);
    EXPECT_EQ(shape(userInfoOptions(f, c.desktop, c.mobileBrowser, c.includeFullProfile)), c.expected) << c.name;
  }
  // Of a friend in a managed group, only blocking and reporting read as dangerous.
  UserMenuFacts f = inConversation(UserMenuConversation::group);
  f.isFriend = true;
  f.canManageGroupChat = true;
  // Collects keys in list order with a comma after each, which explains the trailing comma in the
  // expected text. In the context menu, by contrast, deleteFriend and removeFromGroupChat are
  // dangerous too.
  std::string dangerous;
  for (const auto& e : userInfoOptions(f, false, true, true))
    if (e.dangerous) dangerous += std::string(userMenuItemKey(e.kind)) + ",";
  EXPECT_EQ(dangerous, "block,report,");
}

TEST(UserContextMenu, DestructiveEntriesAreDangerous) {
  UserMenuFacts f = inConversation(UserMenuConversation::group);
  f.canManageGroupChat = true;
  f.isFriend = true;
  for (const auto& e : userMenuItems(f)) {
    // Compared in both directions: a listed kind must carry the flag, and any other item, dividers
    // included, must not.
    const bool destructive = e.kind == UserMenuItemKind::removeFromGroupChat ||
                             e.kind == UserMenuItemKind::deleteFriend || e.kind == UserMenuItemKind::block ||
                             e.kind == UserMenuItemKind::report;
    EXPECT_EQ(e.dangerous, destructive) << userMenuItemKey(e.kind);
  }
}

struct CallTileCase {
  const char* name;
  std::function<void(UserMenuFacts&, CallMenuFacts&)> facts;
  std::string expected;
};

TEST(UserContextMenu, TheCallTileMenu) {
  // Gives a row full voice rights, so that a control missing from its expected string is missing
  // for another reason, such as a content share or a block.
  constexpr uint64_t voiceAdmin = PermissionX::muteMembers | PermissionX::deafenMembers | PermissionX::admin;
  const std::vector<CallTileCase> cases = {
      {"bot's tile has none",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inCommunity();
         f.isBot = true;
         c.participant = true;
       },
       ""},
      {"member in a voice channel, voice administrator, muted",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inCommunity();
         c.participant = true;
         // The mute state appears as the tick in "muteInCall+"; the tiles below without it show
         // plain "muteInCall".
         c.participantMute = true;
         c.channelBits = voiceAdmin;
       },
       "profile,message,call,editRemarks|addFriend,block,report|muteInCall+,deafenInCall,disconnectFromCall"},
      {"screen share tile: no call controls",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inCommunity();
         c.participant = true;
         c.contentShare = true;
         c.channelBits = voiceAdmin;
       },
       "profile,message,call,editRemarks|addFriend,block,report"},
      {"blocked either way: no disconnect",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inCommunity();
         f.relation = RelationType::blockedByOther;
         // Only disconnectFromCall is lost; muting and deafening stay, and so do message and call,
         // because isBlocked is not set.
         f.blockedEitherWay = true;
         c.participant = true;
         c.channelBits = voiceAdmin;
       },
       "profile,message,call,editRemarks|addFriend,block,report|muteInCall,deafenInCall"},
      {"group call owner",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inConversation(UserMenuConversation::group);
         f.canManageGroupChat = true;
         c.participant = true;
         c.callOwnerIsMe = true;
         c.channelBits = PermissionX::deafenMembers;
       },
       "message,call,editRemarks|kickFromGroupCall,removeFromGroupChat|muteGroupCall|addFriend,block,report"},
      {"group call, not its owner",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inConversation(UserMenuConversation::group);
         c.participant = true;
         // voiceAdmin brings no controls in a group call when neither callOwnerIsMe nor
         // canManageGroupChat is set.
         c.channelBits = voiceAdmin;
       },
       "message,call,editRemarks|addFriend,block,report"},
      {"own tile, group call of one",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inConversation(UserMenuConversation::group);
         f.isSelf = true;
         c.participant = true;
         c.callOwnerIsMe = true;
         // Alone in the call, even its owner gets just leaveGroupCall; with a count of 2 the next
         // row adds endCall.
         c.participantCount = 1;
       },
       "editInformation|leaveGroupCall"},
      {"own tile, group call of two, owner",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inConversation(UserMenuConversation::group);
         f.isSelf = true;
         c.participant = true;
         c.callOwnerIsMe = true;
         c.participantCount = 2;
       },
       "editInformation|leaveGroupCall,endCall"},
      {"direct message call",
       [](UserMenuFacts& f, CallMenuFacts& c) {
         f = inConversation(UserMenuConversation::direct);
         f.isFriend = true;
         c.participant = true;
       },
       "editRemarks|recommend,deleteFriend,block,report"},
  };
  for (const auto& c : cases) {
    UserMenuFacts f;
    CallMenuFacts call;
    c.facts(f, call);
    EXPECT_EQ(shape(userVideoRoomMenuItems(f, call)), c.expected) << c.name;
  }
}

TEST(UserContextMenu, GroupsJoinWithOneDividerBetweenNonEmptyOnes) {
  const UserMenuItem a{UserMenuItemKind::message};
  const UserMenuItem b{UserMenuItemKind::block};
  // Covers empty groups at the start, in the middle (two in a row) and at the end: six groups, two
  // of them filled, give exactly one divider.
  EXPECT_EQ(shape(joinUserMenuGroups({{}, {a}, {}, {}, {b}, {}})), "message|block");
  EXPECT_EQ(shape(joinUserMenuGroups({{}, {}})), "");
}

}  // namespace
}  // namespace korvella::home
