#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/components/sheets/dm_menu/src/dm_row_menu.h"

namespace korvella::dm_menu {
namespace {

using models::RelationType;

// "a,b|c": entries by key, "|" for a divider, "!" before a disabled entry, "+" after a ticked checkbox.
std::string rowShape(const std::vector<DmRowItem>& items) {
  std::string out;
  bool fresh = true;
  for (const auto& e : items) {
    if (e.kind == DmRowItemKind::divider) {
      out += "|";
      fresh = true;
      continue;
    }
    if (!fresh) out += ",";
    fresh = false;
    if (!e.enabled) out += "!";
    out += dmRowItemKey(e.kind);
    if (e.checkable && e.checked) out += "+";
  }
  return out;
}

struct DmRowCase {
  const char* name;
  std::function<void(DmRowFacts&)> facts;
  std::string expected;
};

TEST(DmRowMenu, EachKindOfConversation) {
  const std::vector<DmRowCase> cases = {
      {"friend, unread, deletable",
       [](DmRowFacts& f) {
         f.relation = RelationType::friend_;
         f.unread = true;
         f.canDelete = true;
         f.voiceForwardingAllowed = true;
       },
       "markAsRead|call,editRemarks|favorite,mute,createPrivateConversation,hideChat,deleteConversation|"
       "autoTranslate,voiceForwarding+|deleteFriend,block,report"},
      {"stranger who sent a request, muted favourite",
       [](DmRowFacts& f) {
         f.relation = RelationType::friendRequestReceived;
         f.favorited = true;
         f.muted = true;
       },
       "!markAsRead|call,editRemarks|unfavorite,unmute,hideChat|autoTranslate,voiceForwarding|"
       "acceptFriendRequest,block,report"},
      {"blocked by me",
       [](DmRowFacts& f) { f.relation = RelationType::blockedByMe; },
       "!markAsRead|call,editRemarks|favorite,mute,hideChat|autoTranslate,voiceForwarding|addFriend,unblock,report"},
      {"blocked by the other: no voice forwarding",
       [](DmRowFacts& f) { f.relation = RelationType::blockedByOther; },
       "!markAsRead|call,editRemarks|favorite,mute,hideChat|autoTranslate|addFriend,block,report"},
      {"bot, blocked",
       [](DmRowFacts& f) {
         f.bot = true;
         f.blocked = true;
         f.relation = RelationType::friend_;
       },
       "!markAsRead|editRemarks|favorite,mute,hideChat|autoTranslate,voiceForwarding|unblock,report"},
      {"encrypted conversation with a friend",
       [](DmRowFacts& f) {
         f.encrypted = true;
         f.relation = RelationType::friend_;
       },
       "!markAsRead|call,editRemarks|favorite,mute|autoTranslate,burnDuration|block,report"},
      {"deleted stranger",
       [](DmRowFacts& f) { f.accountDeleted = true; },
       "!markAsRead|call,editRemarks|favorite,mute,hideChat|autoTranslate|addFriend,block"},
      {"service channel: no feature entries",
       [](DmRowFacts& f) { f.serviceChannel = true; },
       "!markAsRead|call,editRemarks|favorite,mute,hideChat|addFriend,block,report"},
      {"a conversation with oneself", [](DmRowFacts& f) { f.isSelf = true; }, ""},
  };
  for (const auto& c : cases) {
    DmRowFacts f;
    c.facts(f);
    EXPECT_EQ(rowShape(dmRowMenuItems(f)), c.expected) << c.name;
  }
}

TEST(DmRowMenu, GroupChatRowByRole) {
  GroupRowFacts member;
  EXPECT_EQ(rowShape(groupRowMenuItems(member)),
            "!markAsRead|favorite,mute,hideChat,deleteConversation|autoTranslate|reportGroup,exitGroup");
  GroupRowFacts admin;
  admin.ownerOrAdmin = true;
  admin.unread = true;
  EXPECT_EQ(rowShape(groupRowMenuItems(admin)),
            "markAsRead|favorite,mute,hideChat,deleteConversation|autoTranslate,groupSettings|reportGroup,exitGroup");
  GroupRowFacts owner;
  owner.owner = owner.ownerOrAdmin = true;
  owner.muted = owner.favorited = true;
  EXPECT_EQ(rowShape(groupRowMenuItems(owner)),
            "!markAsRead|unfavorite,unmute,hideChat,deleteConversation|autoTranslate,groupSettings|disbandGroup,exitGroup");
}

}  // namespace
}  // namespace korvella::dm_menu
