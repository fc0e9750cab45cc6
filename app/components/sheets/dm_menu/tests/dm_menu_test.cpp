/*
 * Checks the conversation sheet's entries as a pure function of hand-built facts, with no
 * container or service. Two helpers build a group and a one-to-one conversation as seen by user
 * "1", and the tests vary the role, ban, friendship, bot and encryption facts from there. The
 * remaining tests cover labels, enabled state, the empty menu and when a long press may open the
 * sheet.
 */
#include <gtest/gtest.h>

#include "app/components/sheets/dm_menu/src/dm_menu.h"

namespace {

using namespace korvella;
using dm_menu::DmMenuAction;
using A = DmMenuAction;

// The viewer is "1", so the arguments pick the role: group("1") is the owner's view, group("2",
// {"1"}) an admin's and group("2") a plain member's.
dm_menu::DmMenuFacts group(std::string owner, std::vector<std::string> admins = {}) {
  dm_menu::DmMenuFacts f;
  f.me = "1";
  f.dm = models::DmChannelStruct{};
  f.dm->channelId = "50";
  f.dm->type = models::ChannelType::groupChat;
  f.dm->ownerId = std::move(owner);
  f.dm->adminIds = std::move(admins);
  return f;
}

// The partner's id goes into both the channel and the user record. Passing "1" makes it a
// conversation with oneself.
dm_menu::DmMenuFacts direct(std::string partner = "7") {
  dm_menu::DmMenuFacts f;
  f.me = "1";
  f.dm = models::DmChannelStruct{};
  f.dm->channelId = "60";
  f.dm->recipient = partner;
  f.partner = models::UserStruct{};
  f.partner->userId = partner;
  return f;
}

std::vector<A> actions(const dm_menu::DmMenu& m) {
  std::vector<A> out;
  for (const auto& e : m.entries) out.push_back(e.action);
  return out;
}

TEST(DmMenu, EntriesByRole) {
  auto banned = group("1");
  // An expiry in the future keeps the ban in force while the test runs.
  banned.dm->banExpiryTime = QDateTime::currentDateTimeUtc().addDays(3);
  auto bot = direct();
  bot.partner->bot = true;
  auto friendOf = direct();
  friendOf.partnerIsFriend = true;
  auto crypto = direct();
  crypto.dm->type = models::ChannelType::crypto;
  crypto.dm->security = models::SecurityInfo{};
  // The key exchange is still pending here, yet dmMenu lists entries: holding the sheet back is
  // left to dmMenuOpens.
  crypto.dm->security->status = models::SecurityStatus::create;
  struct Case {
    const char* name;
    dm_menu::DmMenuFacts facts;
    std::vector<A> entries;
    bool note;
  };
  // Order matters, since the vectors are compared whole. The banned group loses its management
  // entries, but its owner keeps the transfer note.
  const std::vector<Case> cases{
      {"owner", group("1"), {A::favorite, A::markAsRead, A::hideChat, A::groupSettings, A::disbandGroup}, true},
      {"admin", group("2", {"1"}),
       {A::favorite, A::markAsRead, A::hideChat, A::groupSettings, A::reportGroup, A::exitGroup}, false},
      {"member", group("2"), {A::favorite, A::markAsRead, A::hideChat, A::reportGroup, A::exitGroup}, false},
      {"banned group, owner", banned, {A::favorite, A::markAsRead, A::hideChat}, true},
      {"stranger", direct(),
       {A::favorite, A::markAsRead, A::hideChat, A::profile, A::addFriend, A::deleteConversation, A::reportUser},
       false},
      {"friend", friendOf,
       {A::favorite, A::markAsRead, A::hideChat, A::profile, A::deleteConversation, A::reportUser}, false},
      {"bot", bot, {A::favorite, A::markAsRead, A::hideChat, A::deleteConversation, A::reportUser}, false},
      {"self", direct("1"),
       {A::favorite, A::markAsRead, A::hideChat, A::profile, A::deleteConversation, A::reportUser}, false},
      {"encrypted", crypto,
       {A::favorite, A::markAsRead, A::profile, A::addFriend, A::deleteConversation, A::reportUser}, false},
  };
  for (const auto& c : cases) {
    const auto menu = dm_menu::dmMenu(c.facts);
    EXPECT_EQ(actions(menu), c.entries) << c.name;
    EXPECT_EQ(menu.transferNote, c.note) << c.name;
  }
}

TEST(DmMenu, LabelsAndEnabledState) {
  auto f = direct();
  auto menu = dm_menu::dmMenu(f);
  EXPECT_EQ(menu.entries[0].label, "Top Dialogue");
  EXPECT_EQ(menu.entries[1].label, "Mark As Read");
  EXPECT_FALSE(menu.entries[1].enabled);  // nothing flagged
  f.badgeEnabled = true;
  // The flag changes the first label, while badgeEnabled alone drives the second entry.
  f.dm->flags = 1;
  menu = dm_menu::dmMenu(f);
  EXPECT_EQ(menu.entries[0].label, "Unfavorite");
  EXPECT_TRUE(menu.entries[1].enabled);
  EXPECT_TRUE(menu.entries.back().danger);
}

TEST(DmMenu, GoneConversationOrMissingPartnerIsEmpty) {
  dm_menu::DmMenuFacts gone;
  EXPECT_TRUE(dm_menu::dmMenu(gone).entries.empty());
  auto noPartner = direct();
  // The channel still names its recipient; only the user record is gone, and that is enough to
  // empty the menu.
  noPartner.partner.reset();
  EXPECT_TRUE(dm_menu::dmMenu(noPartner).entries.empty());
}

// A long press opens the sheet except on an encrypted conversation still waiting for its key exchange.
TEST(DmMenu, TheSheetWaitsForTheKeyExchange) {
  models::DmChannelStruct dm;
  dm.type = models::ChannelType::directMessage;
  EXPECT_TRUE(dm_menu::dmMenuOpens(dm));
  dm.type = models::ChannelType::crypto;
  models::SecurityInfo s;
  s.status = models::SecurityStatus::create;  // the exchange has started, no key yet
  dm.security = s;
  EXPECT_FALSE(dm_menu::dmMenuOpens(dm));
}

}  // namespace
