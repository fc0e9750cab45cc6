/*
 * Table-driven checks of the page rules, run on hand-built facts without a service, database or
 * event loop. Each table row holds a label, the facts and the whole expected result, so a field
 * that changes unexpectedly fails the row even when the label is about another one. Expected
 * states are written by position, which ties them to the field order of the structs in the header:
 * reordering two bool fields there would still compile and silently change what the rows mean.
 */
#include <gtest/gtest.h>

#include "app/pages/direct_message_page/src/dm_page_rules.h"

namespace korvella::dm_page {
namespace {

using models::RelationType;

// The expected values in order are bottom, actionsEnabled, conversationRemoved and
// showAccountDeleted.
struct BottomCase {
  const char* label;
  DmPageFacts facts;
  DmPageState want;
};

TEST(DmPageStateTest, FirstBottomRuleThatApplies) {
  using B = DmBottomBar;
  // Facts left out of a row keep their false defaults. In the deleted partner row crypto is false,
  // so the composer is chosen, and recipientDeleted then turns the actions off and
  // showAccountDeleted on. In the removed row it is the missing cryptoReady that gives waiting;
  // removal sets its own flag and does not pick a bar.
  const std::vector<BottomCase> cases{
      {"plain conversation", {}, {B::composer, true, false, false}},
      {"multi-select beats blocked", {.multiSelect = true, .blocked = true}, {B::multiSelect, true, false, false}},
      {"blocked, even encrypted and ready",
       {.blocked = true, .crypto = true, .cryptoReady = true},
       {B::blocked, true, false, false}},
      {"encrypted without a finished exchange", {.crypto = true}, {B::waiting, false, false, false}},
      {"encrypted and ready", {.crypto = true, .cryptoReady = true}, {B::composer, true, false, false}},
      {"encrypted and removed on the other end", {.crypto = true, .removed = true}, {B::waiting, false, true, false}},
      {"deleted partner: the bar in the composer's place, actions off",
       {.recipientDeleted = true},
       {B::composer, false, false, true}},
      {"deleted partner while blocked: the blocked bar",
       {.blocked = true, .recipientDeleted = true},
       {B::blocked, false, false, false}},
  };
  for (const auto& c : cases) {
    // Adds the label to a failure message, as every row fails at the same line.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(dmPageState(c.facts), c.want);
  }
}

// The current record has no security info to begin with, so this covers adding it as well as
// leaving flags and name alone.
TEST(DmPageStateTest, RefreshedSecurityKeepsTheRestOfTheCurrentRecord) {
  models::DmChannelStruct current;
  current.channelId = "31";
  current.type = models::ChannelType::crypto;
  current.flags = 1;  // pinned while the refresh ran
  current.name = "renamed";
  models::SecurityInfo fresh;
  fresh.channelId = "31";
  fresh.status = models::SecurityStatus::normal;
  const auto merged = withSecurity(current, fresh);
  EXPECT_EQ(merged.flags, 1);
  EXPECT_EQ(merged.name, std::optional<std::string>("renamed"));
  ASSERT_TRUE(merged.security);
  EXPECT_EQ(merged.security->status, models::SecurityStatus::normal);
}

// An ordinary partner unless told otherwise: user(true) is a bot, user(false, true) a deleted
// account.
models::UserStruct user(bool bot = false, bool deleted = false) {
  models::UserStruct u;
  u.userId = "7";
  u.bot = bot;
  u.accountDeleted = deleted;
  return u;
}

TEST(DmAppBarTest, AddFriendOffer) {
  struct Case {
    const char* label;
    bool group;
    RelationType relation;
    std::optional<models::UserStruct> user;
    bool want;
  };
  // The bot, deleted, unknown and group rows all use stranger, the relation that gives true in the
  // first row, so the changed fact alone explains their false.
  const std::vector<Case> cases{
      {"stranger", false, RelationType::stranger, user(), true},
      {"request sent", false, RelationType::friendRequestSent, user(), true},
      {"request received", false, RelationType::friendRequestReceived, user(), true},
      {"friend", false, RelationType::friend_, user(), false},
      {"blocked by me", false, RelationType::blockedByMe, user(), false},
      {"blocked by them", false, RelationType::blockedByOther, user(), false},
      {"bot", false, RelationType::stranger, user(true), false},
      {"deleted account", false, RelationType::stranger, user(false, true), false},
      {"unknown user", false, RelationType::stranger, std::nullopt, false},
      {"group chat", true, RelationType::stranger, user(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(shouldShowDmAddFriendAction(c.group, c.relation, c.user), c.want) << c.label;
  // The table above still offers the button after a request was sent; it is the tap that gets
  // refused. A received request opens the verification like a stranger does.
  EXPECT_EQ(dmAddFriendAction(RelationType::friendRequestSent), DmAddFriendAction::refuseRepeated);
  EXPECT_EQ(dmAddFriendAction(RelationType::stranger), DmAddFriendAction::openVerification);
  EXPECT_EQ(dmAddFriendAction(RelationType::friendRequestReceived), DmAddFriendAction::openVerification);
}

TEST(DmAppBarTest, Controls) {
  using P = DmPhoneControl;
  struct Case {
    const char* label;
    DmAppBarFacts facts;
    DmAppBarState want;
  };
  // Starts from a known, ordinary partner who is a stranger in channel 31, then lets the row
  // change what it is about. The phone and add friend therefore show unless a row takes them away.
  auto dm = [](auto change) {
    DmAppBarFacts f;
    f.channelId = "31";
    f.partner = user();
    change(f);
    return f;
  };
  // The expected values in order are addFriend, search, phone, phoneEnabled, titleTappable,
  // chevron and applyDot.
  const std::vector<Case> cases{
      {"stranger: add friend, search, phone", dm([](auto&) {}), {true, true, P::phone, true, true, true, false}},
      {"bot: no call, no add friend",
       dm([](auto& f) { f.partner = user(true); }),
       {false, true, P::none, false, true, true, false}},
      {"mobile browser: neither search nor call",
       dm([](auto& f) { f.mobileBrowser = true; }),
       {true, false, P::none, false, true, true, false}},
      {"in this conversation's call: hang up",
       dm([](auto& f) { f.currentRoomId = "31"; }),
       {true, true, P::hangUp, true, true, true, false}},
      {"that room closing after a hang-up: the phone at once",
       dm([](auto& f) {
         // The room matches the channel, so without the closing flag this would be the hang-up row
         // above.
         f.currentRoomId = "31";
         f.immediateHangupClosing = true;
       }),
       {true, true, P::phone, true, true, true, false}},
      {"in another call: the phone",
       dm([](auto& f) { f.currentRoomId = "99"; }),
       {true, true, P::phone, true, true, true, false}},
      {"partner blocked by me: phone disabled",
       dm([](auto& f) {
         // Two separate facts with separate effects: the flag disables the phone, the relation
         // withdraws add friend. Setting only one would give a half-blocked title bar.
         f.blockedByMe = true;
         f.relation = RelationType::blockedByMe;
       }),
       {false, true, P::phone, false, true, true, false}},
      {"disabled: controls shown but inert, no chevron",
       dm([](auto& f) { f.enabled = false; }),
       {true, true, P::phone, false, false, false, false}},
      {"group with applications: the dot",
       dm([](auto& f) {
         // A group has no single partner, and add friend is off because of groupChat. The count of
         // 2 is above zero, which lights the dot.
         f.groupChat = true;
         f.partner.reset();
         f.applyCount = 2;
       }),
       {false, true, P::phone, true, true, true, true}},
      {"group is not affected by blocks",
       dm([](auto& f) {
         // The same flag that disables the phone in a one-to-one conversation, here without
         // effect.
         f.groupChat = true;
         f.partner.reset();
         f.blockedByMe = true;
       }),
       {false, true, P::phone, true, true, true, false}},
      {"disabled group: neither chevron nor dot",
       dm([](auto& f) {
         f.groupChat = true;
         f.partner.reset();
         // Would light the dot in an enabled group, so the false expected below comes from
         // enabled.
         f.applyCount = 2;
         f.enabled = false;
       }),
       {false, true, P::phone, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(dmAppBarState(c.facts), c.want);
  }
}

TEST(DmAppBarTest, PhoneTap) {
  using A = DmPhoneAction;
  // A call is running under message 55, yet the block decides first; the next line drops the block
  // and joins that call.
  EXPECT_EQ(dmPhoneAction(false, false, true, "55"), A::refuseNotFriend);
  EXPECT_EQ(dmPhoneAction(false, false, false, "55"), A::joinCall);
  EXPECT_EQ(dmPhoneAction(false, false, false, ""), A::selectCallMode);
  EXPECT_EQ(dmPhoneAction(true, true, false, ""), A::showCallMembers);
  // blockedMe is set here and ignored, because the group branch returns before it is looked at.
  EXPECT_EQ(dmPhoneAction(true, false, true, ""), A::createGroupCall);
}

TEST(DmHeaderButtonsTest, ButtonsAndTheirStatesFollowTheConversation) {
  using A = DmHeaderAction;
  // Reduces each button to its action and state. Order and number still count in the comparison,
  // but glyphs are dropped and need the checks at the end.
  const auto actions = [](const std::vector<DmHeaderButton>& bs) {
    std::vector<std::pair<A, bool>> out;
    for (const auto& b : bs) out.emplace_back(b.action, b.enabled);
    return out;
  };
  using Row = std::vector<std::pair<A, bool>>;
  // A missing button and a disabled one are different results: a bot has no call button at all,
  // while a blocked partner has one that is off.
  struct Case {
    const char* what;
    DmHeaderFacts facts;
    Row want;
  } cases[] = {
      {"a stranger", {.showAddFriend = true, .partnerKnown = true},
       {{A::addFriend, true}, {A::pin, true}, {A::voiceCall, true}, {A::inviteFriends, true}}},
      {"a partner still loading: no inviting an empty user", {},
       {{A::pin, true}, {A::voiceCall, true}, {A::inviteFriends, false}}},
      {"a bot: no call, no invite", {.bot = true, .partnerKnown = true}, {{A::pin, true}}},
      {"encrypted, not ready: no pin, the call waits", {.crypto = true, .partnerKnown = true},
       {{A::voiceCall, false}, {A::inviteFriends, true}}},
      {"blocked by me: the call is off", {.blockedByMe = true, .partnerKnown = true},
       {{A::pin, true}, {A::voiceCall, false}, {A::inviteFriends, true}}},
      {"a deleted account", {.accountDeleted = true, .partnerKnown = true},
       {{A::pin, false}, {A::voiceCall, false}, {A::inviteFriends, false}}},
      {"a group", {.groupChat = true, .partnerKnown = true},
       {{A::pin, true}, {A::groupVoiceCall, true}, {A::inviteFriends, true}, {A::memberList, true}}},
      {"a banned group: every button off", {.groupChat = true, .banned = true, .partnerKnown = true},
       {{A::pin, false}, {A::groupVoiceCall, false}, {A::inviteFriends, false}, {A::memberList, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(actions(dmHeaderButtons(c.facts)), c.want) << c.what;
  // The member list comes last for a group, so back() reaches it. Its glyph is the only one that
  // depends on a fact, and the two lines cover both values.
  EXPECT_EQ(dmHeaderButtons({.groupChat = true}).back().glyph, 61792);
  EXPECT_EQ(dmHeaderButtons({.groupChat = true, .memberListShown = true}).back().glyph, 61747);
}

}  // namespace
}  // namespace korvella::dm_page
