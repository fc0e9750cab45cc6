// The message menu's entries, the touch balloon's place and the selection extension, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/components/im/message_menu/menu_rules.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"

namespace korvella::im {
namespace {

using bl::PermissionX;
using models::ChannelType;
using models::MessageType;
using models::SendStatus;

// Every message age is counted back from this one instant, which is also handed to the menu
// context as `now`. The rows at 119 and 120 seconds therefore hit the same side of the limit on
// each run, whatever the real clock says.
const QDateTime kNow(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
// Every permission bit set. The private conversation cases use it so that an entry missing there
// can't be put down to a missing permission.
constexpr uint64_t kAll = ~uint64_t{0};
constexpr uint64_t kMember = PermissionX::sendContent | PermissionX::addReactions;
constexpr uint64_t kModerator = kMember | PermissionX::manageMessages;

// Defaults describe someone else's delivered text: author 7, while the contexts speak for user 42.
// At 600 seconds it is well past the 120 second recall limit that applies to plain members, so a
// case names just the fields it is about.
struct Msg {
  MessageType type = MessageType::text;
  std::string author = "7";
  int ageSeconds = 600;
  SendStatus status = SendStatus::sent;
  int64_t flags = 0;
  bool reacted = false;
  std::string content = "hello";
};

// The age becomes a timestamp by subtraction from `kNow`, so `ageSeconds = 119` gives 11:58:01.
// The id 1000 and channel c1 are the same for every message here.
models::MessageStruct make(const Msg& s) {
  models::MessageStruct m(1000, "c1", s.content, kNow.addSecs(-s.ageSeconds));
  m.type = s.type;
  m.author = s.author;
  m.sendStatus = s.status;
  m.flags = s.flags;
  if (s.reacted) {
    auto r = std::make_shared<models::ReactionStruct>();
    r->name = "ok";
    m.reactions = std::vector<models::ReactionPtr>{r};
  }
  return m;
}

// `rightClick`, `desktop` and `hasTranslation` keep their defaults here; the table loop and the
// translation test set them on their own copies.
MenuContext community(uint64_t permissions, bool notice = false) {
  MenuContext c;
  c.permissions = permissions;
  c.hasChannel = true;
  c.noticeChannel = notice;
  c.me = "42";
  c.now = kNow;
  return c;
}

// Starts from the community context and turns it into a private conversation by clearing
// `hasChannel` and attaching `dm`. Ownership is expressed through `ownerId` alone, which is left
// untouched for a plain member.
MenuContext conversation(ChannelType type, bool ownerOrAdmin = false, bool anonymous = false, bool peerVoice = false) {
  MenuContext c = community(kAll);
  c.hasChannel = false;
  models::DmChannelStruct dm;
  dm.channelId = "c1";
  dm.type = type;
  dm.recipient = "7";
  if (ownerOrAdmin) dm.ownerId = "42";
  dm.isAnonymous = anonymous;
  // The flag is set unless a case passes `peerVoice`, so the text cases carry it too and still
  // expect forward. It takes effect on voice messages only.
  if (!peerVoice) dm.flags |= 0x80000000LL;  // the peer keeps voice messages from being forwarded
  c.dm = dm;
  return c;
}

// Joins the keys with single spaces in menu order, so one string comparison checks which entries
// are present and also their sequence. An empty menu gives an empty string.
std::string keys(const std::vector<MenuEntry>& entries) {
  std::string out;
  for (MenuEntry e : entries) out += std::string(out.empty() ? "" : " ") + menuEntryKey(e);
  return out;
}

TEST(MessageMenuEntries, FromTheMessageAndTheConversation) {
  bl::testing::signInAs42();
  struct Case {
    const char* what;
    Msg m;
    MenuContext c;
    bool rightClick;
    bool desktop;
    const char* expected;
  };
  const Msg own{.author = "42"};
  // Together with the next line this pins the recall limit as exclusive: at 119 seconds a member
  // still gets recall, at 120 it is gone. Moderators and group owners keep it at 120.
  const Msg ownFresh{.author = "42", .ageSeconds = 119};
  const Msg ownOld{.author = "42", .ageSeconds = 120};
  const Msg failed{.author = "42", .status = SendStatus::failed};
  const Msg other{};
  const Msg voice{.type = MessageType::audio, .content = ""};
  const Msg reacted{.reacted = true};
  // Rows are best read in pairs that differ in one fact. Right click adds addReactions, but flag 4
  // takes it away again; viewReactions needs desktop, not a right click; flag 16 removes publish
  // in a notice channel. Where the user may delete for everyone, deleteSubmenu stands in place of
  // delete.
  const std::vector<Case> cases{
      {"failed own text on touch", failed, community(kMember), false, false, "copy resend multiselect delete"},
      {"own text at 119 s", ownFresh, community(kMember), false, true,
       "reply copy forward recall translate mention edit multiselect delete"},
      {"own text at 120 s", ownOld, community(kMember), false, true,
       "reply copy forward translate mention edit multiselect delete"},
      {"a moderator at 120 s", ownOld, community(kModerator), false, true,
       "reply copy forward pin recall translate mention edit multiselect deleteSubmenu"},
      {"a moderator on another's text", other, community(kModerator), false, true,
       "reply copy forward pin recall translate mention edit multiselect report deleteSubmenu"},
      {"a member on another's text, right click", other, community(kMember), true, true,
       "addReactions reply copy forward translate mention multiselect report delete"},
      {"group owner at 120 s", ownOld, conversation(ChannelType::groupChat, true), false, true,
       "reply copy forward pin recall translate mention edit multiselect deleteSubmenu"},
      {"group member at 120 s", ownOld, conversation(ChannelType::groupChat), false, true,
       "reply copy forward pin translate mention edit multiselect delete"},
      {"one-to-one, another's text", other, conversation(ChannelType::directMessage), false, true,
       "reply copy forward pin translate multiselect report delete"},
      {"one-to-one, own fresh text", ownFresh, conversation(ChannelType::directMessage), false, true,
       "reply copy forward pin recall translate edit multiselect delete"},
      {"encrypted, right click", other, conversation(ChannelType::crypto), true, true,
       "reply copy multiselect report delete"},
      {"peer's voice, no forwarding allowed", voice, conversation(ChannelType::directMessage), false, true,
       "pin multiselect delete"},
      {"peer's voice, forwarding allowed", voice, conversation(ChannelType::directMessage, false, false, true), false,
       true, "forward pin multiselect delete"},
      {"voice in a channel", voice, community(kMember), false, true, "forward mention multiselect delete"},
      {"anonymous group", other, conversation(ChannelType::groupChat, false, true), false, true,
       "reply copy pin translate mention multiselect report delete"},
      {"flag 4", Msg{.flags = 4}, community(kMember), true, true,
       "reply copy forward translate mention multiselect report delete"},
      {"notice channel, unpublished", other, community(kModerator, true), false, true,
       "reply copy forward pin recall translate mention edit multiselect publish report deleteSubmenu"},
      {"notice channel, flag 16", Msg{.flags = 16}, community(kModerator, true), false, true,
       "reply copy forward pin recall translate mention edit multiselect report deleteSubmenu"},
      {"with reactions, right click", reacted, community(kMember), true, true,
       "addReactions viewReactions reply copy forward translate mention multiselect report delete"},
      {"with reactions, the toolbar's More", reacted, community(kMember), false, true,
       "viewReactions reply copy forward translate mention multiselect report delete"},
      {"with reactions on touch", reacted, community(kMember), false, false,
       "reply copy forward translate mention multiselect report delete"},
  };
  // The case is taken by value because the loop writes the two input flags into its context, while
  // `cases` itself is const.
  for (Case c : cases) {
    c.c.rightClick = c.rightClick;
    c.c.desktop = c.desktop;
    EXPECT_EQ(keys(menuItems(make(c.m), c.c)), c.expected) << c.what;
  }
}

// The first check proves that translate is offered in this very context, so its absence after the
// flag flips can only come from `hasTranslation`.
TEST(MessageMenuEntries, TranslateGoesOnceATranslationExists) {
  MenuContext c = community(kMember);
  EXPECT_NE(keys(menuItems(make(Msg{}), c)).find("translate"), std::string::npos);
  c.hasTranslation = true;
  EXPECT_EQ(keys(menuItems(make(Msg{}), c)).find("translate"), std::string::npos);
}

// One second old, the user's own, and with moderator rights: everything but the status speaks for
// recall, so `sending` alone must explain the refusals. A failed message differs, as the table
// above gives it a delete entry.
TEST(MessageMenuEntries, NothingToRecallOrReactWhileSending) {
  const auto facts = menuFacts(make(Msg{.author = "42", .ageSeconds = 1, .status = SendStatus::sending}),
                               community(kModerator));
  EXPECT_FALSE(facts.canRecall);
  EXPECT_FALSE(facts.canReact);
  EXPECT_FALSE(facts.canDelete);
}

// The balloon needs its height plus 50 of room, here 200. Above is tried first, then below, and
// center is the fallback when neither fits. The expected number is the balloon's top: up gives 277
// - 150 = 127, down gives the anchor's lower edge, 276 + 50 = 326. In the fifth row it is pulled
// up to end at the floor: 800 - 100 - 16 = 684, less 150, is 534.
TEST(MessageBalloon, Placement) {
  struct Case {
    double anchorY, anchorH, balloonH, overlayH, topLimit, bottomInset;
    BalloonPlacement expected;
  };
  // Screen 800 high; the list's boundary starts 60 below the top unless said.
  for (const Case& c : {
           Case{277, 50, 150, 800, 60, 0, {BalloonDirection::up, 127}},     // 277 - 200 > 76
           Case{276, 50, 150, 800, 60, 0, {BalloonDirection::down, 326}},   // 276 - 200 = 76: not above
           Case{100, 500, 150, 800, 60, 100, {BalloonDirection::center, 300}},  // 600 + 200 reaches 800
           Case{100, 450, 150, 800, 60, 0, {BalloonDirection::down, 550}},      // 750 below the floor 784
           Case{100, 390, 150, 800, 60, 100, {BalloonDirection::down, 534}},    // 490 + 200 between floor 684 and 800
           Case{200, 50, 150, 800, 0, 0, {BalloonDirection::down, 250}},        // no boundary: 200 - 200 = 0 < 16
       }) {
    EXPECT_EQ(balloonPlacement(c.anchorY, c.anchorH, c.balloonH, c.overlayH, c.topLimit, c.bottomInset, 800),
              c.expected)
        << c.anchorY << " " << c.anchorH;
  }
}

// Builds the loaded messages in the order of `ids`. An id in `system` gets author 2 and the tips
// type, and one in `recalled` gets a `retractId`; the extension must skip both kinds.
std::vector<models::MessagePtr> window(const std::vector<int64_t>& ids, const std::set<int64_t>& system = {},
                                       const std::set<int64_t>& recalled = {}) {
  std::vector<models::MessagePtr> out;
  for (int64_t id : ids) {
    auto m = std::make_shared<models::MessageStruct>(id, "c1", "m", kNow);
    m->author = system.count(id) ? "2" : "7";
    if (system.count(id)) m->type = MessageType::tips;
    if (recalled.count(id)) m->retractId = "7";
    out.push_back(m);
  }
  return out;
}

TEST(ChooseToComeHere, MapsRowsWithTheListsOwnArithmetic) {
  // Ten messages 1..10; rows count from the bottom: row e + 1 is message 10.
  const auto w = window({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3}, {4});
  // `top` picks the direction. From the top edge, the edge message itself is included and the
  // range stops before the selected one. From the bottom edge, the range starts after the selected
  // one and leaves the edge message out, which is why message 9 is absent in the row 2 case.
  struct Case {
    const char* what;
    int edgeRow, extraRows;
    SelectedIds selected;
    bool top;
    std::vector<int64_t> expected;
  };
  for (const Case& c : {
           // The top-most visible row shows message 2; selected 8: 2..7 without the system 3 and the recalled 4.
           Case{"top, no extra row", 9, 0, {8}, true, {2, 5, 6, 7}},
           // One extra row below the newest message: the same message 2 sits one row higher.
           Case{"top, one extra row", 10, 1, {8}, true, {2, 5, 6, 7}},
           Case{"top, the edge under the selection", 2, 0, {8}, true, {}},
           Case{"top, only a system message between", 8, 0, {4}, true, {}},
           // The bottom-most visible row shows message 9: 3..8 above it, after the selected 2.
           Case{"bottom, no extra row", 2, 0, {2}, false, {5, 6, 7, 8}},
           Case{"bottom, one extra row", 3, 1, {2}, false, {5, 6, 7, 8}},
           // At the very bottom (the inset row), the newest message is the one just above.
           Case{"bottom, at the inset row", 0, 0, {8}, false, {9, 10}},
           Case{"bottom, at the extra row", 1, 1, {8}, false, {9, 10}},
           Case{"nothing selected", 9, 0, {}, true, {}},
       }) {
    EXPECT_EQ(selectionExtension(w, c.edgeRow, c.extraRows, c.selected, c.top), c.expected) << c.what;
  }
}

// `insert` and `erase` return whether the set changed, so repeating either yields false. The
// contents go from 3, 7, 9, 12 to 3, 5, 7, 9, 12 after inserting 5, and to 5, 7, 9, 12 after
// erasing 3.
TEST(SelectedIds, StayAscendingAndUnique) {
  SelectedIds s{9, 3};
  s.insertAll({7, 3, 12, 7});  // unsorted, overlapping and repeated
  EXPECT_EQ(s, (SelectedIds{3, 7, 9, 12}));
  EXPECT_EQ(s.size(), 4u);
  EXPECT_FALSE(s.insert(7));
  EXPECT_TRUE(s.insert(5));
  EXPECT_TRUE(s.erase(3));
  EXPECT_FALSE(s.erase(3));
  // A `std::set` sorts itself, so this line checks membership only; the order is covered by the
  // equality above and by `oldest` and `newest` below.
  EXPECT_EQ(s.toSet(), (std::set<int64_t>{5, 7, 9, 12}));
  EXPECT_TRUE(s.contains(12) && !s.contains(3) && !s.contains(13));
  EXPECT_EQ(s.oldest(), 5);
  EXPECT_EQ(s.newest(), 12);
}

// Without a private conversation the manage messages permission decides. With one, permissions
// count for nothing: even `kAll` is refused in a one-to-one chat and in a group the user doesn't
// own.
TEST(BatchDelete, ForEveryoneWhere) {
  models::DmChannelStruct one;
  one.type = ChannelType::directMessage;
  models::DmChannelStruct group;
  group.type = ChannelType::groupChat;
  // The function is given no user id, so the signed-in user is what the `ownerId` of 42 has to
  // match.
  bl::testing::signInAs42();
  // Copied before the owner is set, so `group` stays without one and the last two checks differ in
  // ownership alone.
  models::DmChannelStruct owned = group;
  owned.ownerId = "42";
  EXPECT_TRUE(batchDeleteForEveryone(kModerator, std::nullopt));
  EXPECT_FALSE(batchDeleteForEveryone(kMember, std::nullopt));
  EXPECT_FALSE(batchDeleteForEveryone(kAll, one));
  EXPECT_FALSE(batchDeleteForEveryone(kAll, group));
  EXPECT_TRUE(batchDeleteForEveryone(kAll, owned));
}

}  // namespace
}  // namespace korvella::im
