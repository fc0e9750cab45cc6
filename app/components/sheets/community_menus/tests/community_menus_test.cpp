/*
 * Checks the community menus as pure functions of hand-set facts: the button row, the sheet's
 * sections, the desktop header menu and the sheet's header. Two helpers reduce the built items to
 * their actions, so that whole menus compare as plain lists, order included. Glyphs and the switch
 * and danger flags drop out of that comparison and are asserted separately by position.
 */
#include "app/components/sheets/community_menus/src/community_menus.h"

#include <gtest/gtest.h>

#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/env.h"

namespace korvella::community_menus {
namespace {

using A = CommunityMenuAction;

// Keeps order and duplicates, so a repeated or misplaced entry fails the comparison.
std::vector<A> actions(const std::vector<CommunityMenuItem>& items) {
  std::vector<A> out;
  for (const auto& i : items) out.push_back(i.action);
  return out;
}

// An empty section stays in the result as an empty list, which lets a test tell an empty section
// from an absent one.
std::vector<std::vector<A>> sections(const CommunityMenuFacts& f) {
  std::vector<std::vector<A>> out;
  for (const auto& s : menuItems(f)) out.push_back(actions(s));
  return out;
}

// The notification button needs no permission of its own here: it comes with invite, channel or
// administrator rights, and is missing without them.
TEST(CommunityMenus, OperationButtonsFollowTheFiveManagingPermissions) {
  struct Case {
    const char* name;
    CommunityMenuFacts facts;
    std::vector<A> expected;
  };
  CommunityMenuFacts invite;
  invite.createInstantInvite = true;
  CommunityMenuFacts channels;
  channels.manageChannels = true;
  CommunityMenuFacts admin;
  admin.administrator = true;
  admin.createInstantInvite = true;
  // Two facts differ from the default at once: the managing permission is there, but the mobile
  // layout still leaves the row empty.
  CommunityMenuFacts roles;
  roles.manageRoles = true;
  roles.mobileBrowser = true;
  CommunityMenuFacts botOnly;  // manageBot is not one of the five
  botOnly.manageBot = true;
  const std::vector<Case> cases = {
      {"none", {}, {}},
      {"bot manager only", botOnly, {}},
      {"invite", invite, {A::invite, A::notification}},
      {"channels only: the notification button alone", channels, {A::notification}},
      {"admin", admin, {A::invite, A::notification, A::settings}},
      {"roles on a mobile layout", roles, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(actions(operationLines(c.facts)), c.expected) << c.name;

  // Copied from the invite case so that both rows are invite, notification, and index 1 is the
  // same button in each; just the glyph may differ.
  CommunityMenuFacts muted = invite;
  muted.notificationsNothing = true;
  EXPECT_EQ(operationLines(muted)[1].glyph, 0xF161);
  EXPECT_EQ(operationLines(invite)[1].glyph, 0xF11E);
}

// Covers a plain member, an owner with three permissions, and a channel manager on the mobile
// layout.
TEST(CommunityMenus, SectionsByPermissionOwnerAndLayout) {
  CommunityMenuFacts member;
  EXPECT_EQ(sections(member),
            (std::vector<std::vector<A>>{{A::channelVisibility}, {A::allowDm, A::reportCommunity, A::leaveCommunity}}));

  CommunityMenuFacts owner;
  owner.owner = true;
  owner.manageBot = owner.manageChannels = owner.changeNickname = true;
  // The owner's last section has neither report nor leave, while the nickname permission puts the
  // profile entry ahead of the switch.
  EXPECT_EQ(sections(owner), (std::vector<std::vector<A>>{{A::appIntegration},
                                                          {A::createChannel, A::createCategory},
                                                          {A::channelVisibility},
                                                          {A::editProfile, A::allowDm}}));

  // On the mobile layout the create entries and the visibility section go away, yet the channel
  // manager's section stays as an empty list.
  CommunityMenuFacts mobileChannels;
  mobileChannels.manageChannels = true;
  mobileChannels.mobileBrowser = true;
  EXPECT_EQ(sections(mobileChannels),
            (std::vector<std::vector<A>>{{}, {A::allowDm, A::reportCommunity, A::leaveCommunity}}));

  // The member's last section is allowDm, reportCommunity, leaveCommunity, so indexes 0 to 2 below
  // follow that order.
  const auto own = menuItems(member).back();
  EXPECT_TRUE(own[0].isSwitch);
  EXPECT_FALSE(own[1].dangerous);
  EXPECT_TRUE(own[2].dangerous);
}

}  // namespace
}  // namespace korvella::community_menus

namespace korvella::community_menus {
namespace {

// Compares the desktop menu as one flat list in which dividers are entries too. A member without
// invite rights therefore gets a menu that begins with a divider.
TEST(CommunityMenus, TheHeaderMenuKeepsItsDividersInPlace) {
  using D = CommunityMenuAction;
  CommunityMenuFacts member;
  CommunityMenuFacts nickname;
  nickname.changeNickname = true;
  CommunityMenuFacts owner;
  owner.owner = true;
  owner.createInstantInvite = owner.administrator = owner.manageChannels = owner.changeNickname = true;
  owner.exclusiveInvite = true;
  CommunityMenuFacts roles;  // any one of the three managing permissions opens the settings
  roles.manageRoles = true;
  struct Case {
    const char* name;
    CommunityMenuFacts facts;
    std::vector<A> expected;
  } cases[] = {
      {"plain member",
       member,
       {D::divider, D::channelVisibility, D::divider, D::notification, D::privacySettings, D::divider,
        D::reportCommunity, D::divider, D::leaveCommunity}},
      {"member with nickname",
       nickname,
       {D::divider, D::channelVisibility, D::divider, D::notification, D::privacySettings, D::divider,
        D::reportCommunity, D::divider, D::editProfile, D::leaveCommunity}},
      {"owner",
       owner,
       {D::invite, D::exclusiveInviteLink, D::divider, D::settings, D::createChannel, D::createCategory,
        D::channelVisibility, D::divider, D::notification, D::privacySettings, D::divider, D::editProfile}},
      {"role manager",
       roles,
       {D::divider, D::settings, D::channelVisibility, D::divider, D::notification, D::privacySettings, D::divider,
        D::reportCommunity, D::divider, D::leaveCommunity}},
  };
  for (const auto& c : cases) EXPECT_EQ(actions(headerMenuEntries(c.facts)), c.expected) << c.name;
  const auto entries = headerMenuEntries(member);
  EXPECT_TRUE(entries.back().dangerous);
  CommunityMenuFacts muted;
  muted.notificationsNothing = true;
  // For a plain member the list runs divider, channelVisibility, divider, notification, so index 3
  // is the notification entry in both menus.
  EXPECT_NE(headerMenuEntries(muted)[3].glyph, entries[3].glyph);
}

TEST(CommunitySheetHeader, CountDescriptionAndTheLinkOnlyForAnActiveExclusiveInvitation) {
  dal::setEnv(dal::Env::prod);
  struct Case {
    const char* name;
    int64_t flags;
    std::optional<std::string> code;
    int64_t count;
    const char* members;
    bool link;
  };
  // The first row meets every condition for the link. The others each drop one: a flag bit, the
  // code itself, or a code with more than blanks in it. The counts also cover the wording for
  // zero, one, several and a thousands separator.
  const std::vector<Case> cases = {
      {"official and exclusive", 0x40 | 0x100, "guild", 1234, "1,234 Members", true},
      {"not official", 0x100, "guild", 0, "no members", false},
      {"exclusive off", 0x40, "guild", 1, "1 member", false},
      {"no code", 0x40 | 0x100, std::nullopt, 2, "2 Members", false},
      {"blank code", 0x40 | 0x100, "  ", 2, "2 Members", false},
  };
  for (const Case& c : cases) {
    models::CommunityStruct community;
    community.name = "Guild";
    community.description = "line one\nline two";
    community.flags = c.flags;
    community.exclusiveCode = c.code;
    const CommunitySheetHeader h = communitySheetHeader(community, c.count);
    EXPECT_EQ(h.memberCount, QString::fromUtf8(c.members)) << c.name;
    EXPECT_EQ(h.description, QStringLiteral("line one line two")) << c.name;
    // The expected link comes from the same helper with the bare code, so this checks when a link
    // appears and for which code, not how its text is spelled.
    EXPECT_EQ(h.invitationLink, c.link ? bl::LinkUtils::getInvitationLink(QStringLiteral("guild")) : QString())
        << c.name;
  }
}

}  // namespace
}  // namespace korvella::community_menus
