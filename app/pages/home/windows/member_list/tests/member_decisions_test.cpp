// The member pane's decisions (user menu, moderation checks, names, remark rules) and its index paging.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <stdexcept>

#include "app/pages/robot/bot_add.h"
#include "app/pages/home/windows/member_list/src/member_decisions.h"
#include "app/pages/home/windows/member_list/src/user_profile_tabs.h"
#include "app/pages/home/windows/member_list/src/member_paging.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::home {
namespace {

using bl::PermissionX;
using models::RelationType;
using A = MenuAction;

// Here `want` is compared as a whole vector, so a case checks the order of the entries as well as
// which ones appear.
struct MenuCase {
  const char* name;
  UserMenuInput in;
  std::vector<MenuAction> want;
};

// Defaults describe a human who has joined the community, so a case spells out only what differs.
// The community "dm" stands for direct messages; compared with "c1", a friend there loses
// viewProfile.
UserMenuInput input(std::string community, RelationType relation, bool bot = false, bool joined = true) {
  UserMenuInput in;
  in.communityId = std::move(community);
  in.relation = relation;
  in.isBot = bot;
  in.joinedCommunity = joined;
  // A fixed UTC instant replaces the real clock, so the mute cases, which sit one second either
  // side of it, give the same result on every run.
  in.now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
  return in;
}

TEST(UserMenu, EntriesFollowWhoAndWhere) {
  auto moderator = input("c1", RelationType::stranger);
  // The bits say which moderation actions are granted; the flag after them says that the viewer
  // ranks above the member. Both are needed for the mute, ban and kick entries.
  moderator.manage = {PermissionX::kickMembers | PermissionX::banMembers | PermissionX::moderateMembers, true};
  auto mutedEnded = moderator;
  // One second before `now` offers mute again, and one second after it offers unmute. An expiry
  // exactly equal to `now` is not covered by these cases.
  mutedEnded.muteExpire = moderator.now.addSecs(-1);
  auto mutedNow = moderator;
  mutedNow.muteExpire = moderator.now.addSecs(1);
  auto lowerKicker = input("c1", RelationType::stranger);
  // Holds the kick bit without the rank, so the expected menu has no kick entry and matches that
  // of a plain stranger.
  lowerKicker.manage = {PermissionX::kickMembers, false};
  auto masked = moderator;
  // Masking takes away viewProfile and editRemarks, while block, report and the three moderation
  // entries stay.
  masked.masked = true;
  auto self = input("c1", RelationType::stranger);
  // Admin, rank, ownership and self are all set together to show that self wins: only viewProfile
  // is left, with nothing to use on oneself.
  self.manage = {PermissionX::admin, true, true, true};
  const MenuCase cases[] = {
      {"friend in a community",
       input("c1", RelationType::friend_),
       {A::viewProfile, A::editRemarks, A::recommend, A::createPrivateConversation, A::deleteFriend, A::block,
        A::report}},
      {"friend in direct messages",
       input("dm", RelationType::friend_),
       {A::editRemarks, A::recommend, A::createPrivateConversation, A::deleteFriend, A::block, A::report}},
      {"bot that is not a member",
       input("dm", RelationType::stranger, true, false),
       {A::block, A::report, A::copyAppId}},
      {"blocked by me", input("c1", RelationType::blockedByMe), {A::viewProfile, A::editRemarks, A::unblock}},
      {"blocked by the other", input("c1", RelationType::blockedByOther), {A::viewProfile, A::editRemarks, A::block}},
      {"moderator over a stranger",
       moderator,
       {A::viewProfile, A::editRemarks, A::block, A::report, A::mute, A::ban, A::kick}},
      {"a mute that ended a second ago",
       mutedEnded,
       {A::viewProfile, A::editRemarks, A::block, A::report, A::mute, A::ban, A::kick}},
      {"a mute still running",
       mutedNow,
       {A::viewProfile, A::editRemarks, A::block, A::report, A::unmute, A::ban, A::kick}},
      {"kicker below the member", lowerKicker, {A::viewProfile, A::editRemarks, A::block, A::report}},
      {"masked member keeps moderation", masked, {A::block, A::report, A::mute, A::ban, A::kick}},
      {"oneself", self, {A::viewProfile}},
  };
  for (const auto& c : cases) EXPECT_EQ(userMenuActions(c.in), c.want) << c.name;
}

TEST(UserMenu, StylesAndDividers) {
  auto in = input("c1", RelationType::blockedByMe);
  // With just the ban bit, the menu is viewProfile, editRemarks, unblock, ban. Index 3 is
  // therefore the first moderation entry.
  in.manage = {PermissionX::banMembers, true};
  const auto entries = userMenuEntries(in);
  // An assertion rather than an expectation, because the lines below index up to 3 and must not
  // run on a shorter list.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2].action, A::unblock);
  EXPECT_FALSE(entries[2].dangerous);  // "Unblock" is plain, "Block" dangerous
  // The divider is a flag on the ban entry itself and takes no slot of its own, which is why four
  // actions give four entries.
  EXPECT_TRUE(entries[3].divider);
  EXPECT_TRUE(entries[3].dangerous);
  // Index 2 is block for a plain stranger, in the place that unblock takes above.
  EXPECT_TRUE(userMenuEntries(input("c1", RelationType::stranger))[2].dangerous);
}

TEST(ManageMember, Checks) {
  // The first four fields are the inputs, in the order ManageMemberChecks takes them; the last
  // five are the expected answers in the order they are checked below.
  struct Case {
    uint64_t bits;
    bool higher, owner, self;
    bool kick, ban, mute, transfer, view;
  } cases[] = {
      {PermissionX::kickMembers, true, false, false, true, false, false, false, true},
      {PermissionX::kickMembers, false, false, false, false, false, false, false, false},  // below the member
      // Muting needs the rank too, and never oneself.
      {PermissionX::moderateMembers, false, false, false, false, false, false, false, false},
      {PermissionX::moderateMembers, true, false, false, false, false, true, false, true},
      {PermissionX::moderateMembers, true, false, true, false, false, false, false, true},
      {PermissionX::banMembers, true, false, false, false, true, false, false, true},
      {0, true, true, false, false, false, false, true, true},  // the owner transfers to others
      {0, true, true, true, false, false, false, false, true},  // not to oneself
      {PermissionX::admin, false, false, false, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    // The rank is not implied by other rights: admin without it opens the management view but
    // cannot kick, ban or mute. Ownership without any bits gives transfer and the view, and no
    // kick, ban or mute either.
    const ManageMemberChecks m{c.bits, c.higher, c.owner, c.self};
    EXPECT_EQ(m.canKickOut(), c.kick);
    EXPECT_EQ(m.canBan(), c.ban);
    EXPECT_EQ(m.canMuteAudio(), c.mute);
    EXPECT_EQ(m.canTransferOwnership(), c.transfer);
    EXPECT_EQ(m.canOpenMemberManagementView(), c.view);
  }
}

// The username is the same for each member, so tests tell rows apart by id. It is also the last
// fallback when a row's name is worked out.
MemberItem member(std::string id, std::string nickname = "Nick") {
  MemberItem m;
  m.userId = std::move(id);
  m.nickname = std::move(nickname);
  m.username = "user";
  return m;
}
// A header is the same MemberItem type as a member; the type "group" marks it, and `id` is then a
// role's id or the community's own.
MemberItem header(std::string id, int64_t count, std::string name = "Role") {
  MemberItem h;
  h.type = "group";
  h.id = std::move(id);
  h.name = std::move(name);
  h.count = count;
  return h;
}

TEST(BotAppAdd, OnlyWhereTheAppMayGoAndTheMemberManagesBots) {
  models::RobotListResult market;
  market.market = true;
  models::RobotListResult listed;
  listed.applicableCommunities = std::vector<std::string>{"c1"};
  // Neither on the market nor listing a community, so the manageBot bit alone must not be enough.
  const models::RobotListResult unlisted;
  const uint64_t bots = PermissionX::manageBot;
  struct Case {
    const char* name;
    // A reference to the locals above, not a copy, so those three results have to outlive the
    // table.
    const models::RobotListResult& app;
    std::string community;
    uint64_t permissions;
    bool want;
  } cases[] = {
      {"on the market", market, "c2", bots, true},
      {"listing the community", listed, "c1", bots, true},
      {"listing others only", listed, "c2", bots, false},
      {"neither", unlisted, "c1", bots, false},
      {"without manageBot", market, "c1", PermissionX::kickMembers, false},
      {"no community", market, "", bots, false},
  };
  // The three conditions are independent: a market app with manageBot is still refused when the
  // community id is empty, and a market app is refused when only kickMembers is held.
  for (const auto& c : cases) EXPECT_EQ(robot::botAppAddableTo(c.app, c.community, c.permissions), c.want) << c.name;
}

TEST(PhoneBrowserHead, QuickActionsAccessAndBack) {
  using Q = ChannelQuickAction;
  using T = models::ChannelType;
  // The second argument adds settings at the end of the list. Pin depends on the channel type:
  // text and announcement have it, voice and forum do not.
  EXPECT_EQ(channelQuickActions(T::text, true), (std::vector<Q>{Q::search, Q::notification, Q::pin, Q::settings}));
  EXPECT_EQ(channelQuickActions(T::announcement, false), (std::vector<Q>{Q::search, Q::notification, Q::pin}));
  EXPECT_EQ(channelQuickActions(T::voice, true), (std::vector<Q>{Q::search, Q::notification, Q::settings}));
  EXPECT_EQ(channelQuickActions(T::forum, false), (std::vector<Q>{Q::search, Q::notification}));

  // When the first argument is true, the second decides between the invite row and no row at all.
  EXPECT_EQ(channelAccessRow(true, true), ChannelAccessRow::inviteFriends);
  EXPECT_EQ(channelAccessRow(true, false), ChannelAccessRow::none);
  EXPECT_EQ(channelAccessRow(false, false), ChannelAccessRow::manageAccess);  // for every user

  // A pop wins when the first argument is true, whatever the second is worth in the false case
  // below it: (true, false) goes to the index window, (false, true) to the chat window.
  EXPECT_EQ(memberWindowBack(true, true), MemberWindowBack::pop);
  EXPECT_EQ(memberWindowBack(true, false), MemberWindowBack::indexWindow);  // no chat to go back to
  EXPECT_EQ(memberWindowBack(false, true), MemberWindowBack::chatWindow);
}

TEST(MemberRows, NamesHeadersAndMasking) {
  auto m = member("7");
  m.communityNickname = "Guild name";
  EXPECT_EQ(memberRowName(m, QStringLiteral("My remark")), "My remark");  // a remark beats the nickname
  EXPECT_EQ(memberRowName(m, std::nullopt), "Guild name");
  // A nickname of blanks only counts as missing, so the name falls through to the next source. The
  // lines below remove one source at a time: nickname, then username, then the empty string.
  m.communityNickname = "  ";
  EXPECT_EQ(memberRowName(m, std::nullopt), "Nick");
  m.nickname.reset();
  EXPECT_EQ(memberRowName(m, std::nullopt), "user");
  EXPECT_EQ(memberRowName(MemberItem{}, std::nullopt), "");

  // A header whose id equals the community id shows the label passed in, not its own name
  // "Everyone". Other headers keep their name, as "Hosts" does.
  EXPECT_EQ(memberHeaderText(header("c1", 120, "Everyone"), "c1", "Members"), "Members - 120");
  EXPECT_EQ(memberHeaderText(header("r1", 3, "Hosts"), "c1", "Members"), "Hosts - 3");

  auto bot = member("9");
  bot.bot = true;
  // The baseline that is masked; each check after it changes one condition and expects the masking
  // to go away.
  EXPECT_TRUE(memberRowMasked(member("7"), true, "1", "Nick"));
  EXPECT_FALSE(memberRowMasked(member("1"), true, "1", "Nick"));  // own row
  EXPECT_FALSE(memberRowMasked(bot, true, "1", "Nick"));
  EXPECT_FALSE(memberRowMasked(member("7"), false, "1", "Nick"));
  EXPECT_FALSE(memberRowMasked(member("7"), true, "1", ""));
}

TEST(MemberRows, CardCorners) {
  const auto h = header("r", 2);
  const auto m = member("1");
  // The first two arguments act as the rows before and after the one at the given index. A header
  // before it starts a card; a header after it, or no row after it, ends one. Index 9 of 10 is the
  // final row.
  EXPECT_TRUE(memberBorderInfo(h, m, 1, 10).first);
  EXPECT_FALSE(memberBorderInfo(h, m, 1, 10).last);
  EXPECT_TRUE(memberBorderInfo(m, h, 2, 10).last);
  EXPECT_TRUE(memberBorderInfo(m, std::nullopt, 9, 10).last);
  EXPECT_FALSE(memberBorderInfo(m, m, 5, 10).first);
}

TEST(Remark, Rules) {
  // Exactly at the limit: 28 characters pass and 29 fail.
  const QString ok(28, QChar('a'));
  const QString tooLong(29, QChar('a'));
  EXPECT_TRUE(remarkValid(ok));
  EXPECT_FALSE(remarkValid(tooLong));
  // One blank plus 28 letters makes 29, so this fails even though the trimmed text would fit.
  EXPECT_FALSE(remarkValid(QStringLiteral(" ") + ok));  // blanks count before trimming
  // The text differs from the old remark, so it is the length alone that blocks finishing here.
  EXPECT_FALSE(remarkCanFinish(tooLong, "", "", ""));
  EXPECT_FALSE(remarkCanFinish("Old", "memo", "Old", "memo"));  // unchanged
  EXPECT_TRUE(remarkCanFinish("New", "memo", "Old", "memo"));
  EXPECT_EQ(remarkToSave("  Ann  "), "Ann");
}

// A loader over `count` rows that records what it was asked and fails the starts in `failing`.
struct FakeLoader {
  // With pages of 50 rows, 120 rows make three pages: 0 to 49, 50 to 99 and a short one from 100
  // to 119.
  int64_t count = 120;
  std::vector<std::pair<int64_t, int64_t>> asked;
  // Holds start indexes, not page numbers: 50 makes page 1 fail.
  std::set<int64_t> failing;
  // The returned function keeps a pointer to this fake, so the fake must outlive the pager. The
  // tests declare it first for that reason.
  MemberPager::Loader loader() {
    // This outer lambda is not a coroutine. It records the request at once and hands plain values
    // to an inner coroutine without captures, whose frame then owns all it needs and does not
    // depend on a closure that may be gone after a suspension.
    return [this](int64_t start, int64_t end) -> QCoro::Task<MemberPager::Page> {
      asked.emplace_back(start, end);
      // Failure and row count are read when the page is asked for, so changing `failing` or
      // `count` later affects only later requests.
      const bool fail = failing.contains(start);
      const int64_t count = this->count;
      return [](int64_t start, int64_t end, int64_t count, bool fail) -> QCoro::Task<MemberPager::Page> {
        // Thrown inside the coroutine, so the pager meets the error when it awaits the task, not
        // when it calls the loader.
        if (fail) throw std::runtime_error("refused");
        MemberPager::Page page;
        page.total = count;
        // The end is exclusive and cut to the row count: asking for 100 to 150 of 120 gives 20
        // items. Ids are the index plus 100, so row 60 is "160" and an id cannot be mistaken for
        // an index.
        for (int64_t i = start; i < std::min(end, count); ++i) page.items.push_back(member(std::to_string(i + 100)));
        co_return page;
      }(start, end, count, fail);
    };
  }
};

// Runs the event loop until pages 0 to 2, all that 120 rows can span, have stopped loading. A
// failed page counts as settled too. It returns false after ten seconds, so callers assert on it.
bool settle(const MemberPager& pager) {
  return QTest::qWaitFor([&] { return !pager.loading(0) && !pager.loading(1) && !pager.loading(2); }, 10000);
}

TEST(MemberPaging, BuildingRowsLoadsTheirPagesOnce) {
  FakeLoader fake;
  fake.count = 50;
  MemberPager pager(fake.loader(), {});
  pager.onItemBuild(0);
  ASSERT_TRUE(settle(pager));
  // Building each row of a page already loaded must add no request, so the log still holds the
  // single range 0 to 50.
  for (int i = 0; i < 50; ++i) pager.onItemBuild(i);
  ASSERT_TRUE(settle(pager));
  EXPECT_EQ(fake.asked, (std::vector<std::pair<int64_t, int64_t>>{{0, 50}}));

  FakeLoader longer;
  MemberPager more(longer.loader(), {});
  more.onItemBuild(0);
  ASSERT_TRUE(settle(more));
  // Index 50 is the first row of page 1, which checks that the page boundary falls between 49 and
  // 50.
  more.onItemBuild(50);
  ASSERT_TRUE(settle(more));
  EXPECT_EQ(longer.asked, (std::vector<std::pair<int64_t, int64_t>>{{0, 50}, {50, 100}}));
  EXPECT_EQ(more.total(), 120);
}

TEST(MemberPaging, FailedPageIsAskedAgain) {
  FakeLoader fake;
  fake.failing = {50};
  MemberPager pager(fake.loader(), {});
  // Row 60 lies in page 1, because 60 / 50 is 1, and so asks for the range starting at 50, the one
  // set to fail.
  pager.onItemBuild(60);
  ASSERT_TRUE(settle(pager));
  EXPECT_FALSE(pager.loadedPages().contains(1));
  fake.failing.clear();
  // Any row of the failed page may trigger the retry, so a neighbour of the first one is used. Two
  // requests in all show that the failure was not retried on its own.
  pager.onItemBuild(61);
  ASSERT_TRUE(settle(pager));
  EXPECT_TRUE(pager.loadedPages().contains(1));
  EXPECT_EQ(fake.asked.size(), 2u);
}

TEST(MemberPaging, RemovalShiftsAndRecountsPages) {
  FakeLoader fake;
  MemberPager pager(fake.loader(), {});
  // One row from each page is enough to load all 120 rows.
  for (int64_t i : {0, 50, 100}) pager.onItemBuild(i);
  ASSERT_TRUE(settle(pager));
  ASSERT_EQ(pager.loadedPages(), (std::set<int64_t>{0, 1, 2}));
  EXPECT_TRUE(pager.removeDataAtIndex(0));
  EXPECT_EQ(pager.total(), 119);
  // Each later page hands its first row to the page before it, so pages 0 and 1 stay full. Page 2
  // shrinks to 19 rows, which is complete for a total of 119.
  EXPECT_EQ(pager.loadedPages(), (std::set<int64_t>{0, 1, 2}));
  // The row with id "101" was at index 1 and has moved up into the gap.
  EXPECT_EQ(pager.itemAt(0)->userId, "101");
  // After the removal the valid indexes run from 0 to 118, so 119 is one past the end.
  EXPECT_FALSE(pager.removeDataAtIndex(119));  // out of range
  EXPECT_FALSE(pager.removeDataAtIndex(-1));

  FakeLoader sparse;
  MemberPager partial(sparse.loader(), {});
  partial.onItemBuild(0);
  ASSERT_TRUE(settle(partial));
  // Index 60 is within the total of 120, but page 1 was never fetched, so there is no item to
  // remove and the call is refused.
  EXPECT_FALSE(partial.removeDataAtIndex(60));  // not loaded
  EXPECT_TRUE(partial.removeDataAtIndex(10));
  // Page 0 now misses index 49 (its last row moved up): it counts as not loaded and is fetched again.
  EXPECT_TRUE(partial.loadedPages().empty());
  partial.onItemBuild(49);
  ASSERT_TRUE(settle(partial));
  // The whole page is requested again, not just the one missing row.
  EXPECT_EQ(sparse.asked.back(), (std::pair<int64_t, int64_t>{0, 50}));
}

TEST(MemberPaging, RefreshReplacesItemsAndTotal) {
  FakeLoader fake;
  MemberPager pager(fake.loader(), {});
  pager.onItemBuild(60);
  ASSERT_TRUE(settle(pager));
  // Shrinks the list before the refresh, so the row at 60 that the client already holds no longer
  // exists on the loader's side.
  fake.count = 30;
  bool ok = false;
  bool done = false;
  // This coroutine captures by reference, so the named closure, and `task` below, stay in scope
  // until the wait has ended.
  auto run = [&]() -> QCoro::Task<> {
    ok = co_await pager.onRefreshData() == mixins::IndicatorResult::success;
    // Set last, so that `ok` is final once the wait sees it. If the refresh threw, this would stay
    // false and the wait would time out.
    done = true;
  };
  auto task = run();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  EXPECT_TRUE(ok);
  EXPECT_EQ(pager.total(), 30);
  EXPECT_EQ(pager.itemAt(60), nullptr);
  // Page 1 was the one loaded before; after the refresh only page 0 counts, and its 30 rows are
  // complete because the new total is 30.
  EXPECT_EQ(pager.loadedPages(), (std::set<int64_t>{0}));
}

TEST(MuteForm, SendsAnOfferedDurationAndACutReason) {
  const auto options = memberMuteDurationOptions();
  std::vector<int64_t> seconds;
  for (const auto& o : options) seconds.push_back(o.seconds);
  // The order matters too: the shortest duration, 60, comes first and is also the default that
  // unknown values fall back to below.
  EXPECT_EQ(seconds, (std::vector<int64_t>{60, 600, 3600, 86400, 604800}));
  struct Case {
    int64_t seconds;
    QString reason;
    int64_t wantSeconds;
    std::string wantReason;
  };
  // 200 letters "a" and a final "b", so the expected text shows that the cut drops the end of the
  // reason.
  const QString long201 = QString(200, QLatin1Char('a')) + QStringLiteral("b");
  const Case cases[] = {
      {60, {}, 60, ""},                                            // the untouched form
      {604800, QStringLiteral(" spam "), 604800, " spam "},        // "1 week", the reason as typed
      {1234, QStringLiteral("x"), 60, "x"},                        // not offered: the default
      {0, {}, 60, ""},                                             // nothing chosen: never an unmute
      {3600, long201, 3600, std::string(200, 'a')},                // the 201st character is dropped
  };
  for (const auto& c : cases) {
    const auto body = muteBody(c.seconds, c.reason);
    // The field carries the chosen duration in seconds, not a point in time. 1234 and 0 are not
    // among the options, so both are sent as 60.
    EXPECT_EQ(body.communicationDisableExpire, c.wantSeconds) << c.seconds;
    EXPECT_EQ(body.reson, c.wantReason) << c.seconds;
  }
}

TEST(ProfilePanel, FollowsRelationContextAndAccount) {
  using L = AddFriendLabel;
  const auto user = [](RelationType relation) {
    ProfilePanelInput in;
    in.relation = relation;
    // The panel takes friendship as a flag beside the relation, so the helper keeps the two in
    // step.
    in.friendOfViewer = relation == RelationType::friend_;
    in.introduction = "hi";
    return in;
  };
  // The label and its enabled state are separate expectations: a sent request shows the processing
  // label yet stays enabled, while a deleted account keeps the add label but disabled.
  struct Case {
    const char* name;
    ProfilePanelInput in;
    L addFriend;
    bool addEnabled, messageEnabled, actions;
  };
  std::vector<Case> cases;
  cases.push_back({"stranger", user(RelationType::stranger), L::addFriend, true, true, true});
  cases.push_back({"friend", user(RelationType::friend_), L::none, false, true, true});
  cases.push_back({"request sent", user(RelationType::friendRequestSent), L::processing, true, true, true});
  auto deleted = user(RelationType::stranger);
  deleted.deleted = true;
  cases.push_back({"deleted", deleted, L::addFriend, false, false, true});
  auto restricted = user(RelationType::stranger);
  // Privacy shuts out strangers from both adding and messaging, whereas a friend of the same
  // private profile can still be messaged.
  restricted.profilesPrivate = true;
  cases.push_back({"private stranger", restricted, L::addFriend, false, false, true});
  auto privateFriend = user(RelationType::friend_);
  privateFriend.profilesPrivate = true;
  cases.push_back({"private friend", privateFriend, L::none, false, true, true});
  auto self = user(RelationType::stranger);
  self.isSelf = true;
  cases.push_back({"self", self, L::none, false, false, false});
  auto hidden = user(RelationType::stranger);
  // Gives the same result as looking at oneself: no label, both buttons disabled and no actions
  // row.
  hidden.contactActionsVisible = false;
  cases.push_back({"contact actions off", hidden, L::none, false, false, false});
  for (const auto& c : cases) {
    const auto p = profilePanel(c.in);
    EXPECT_EQ(p.addFriend, c.addFriend) << c.name;
    EXPECT_EQ(p.addFriendEnabled, c.addEnabled) << c.name;
    EXPECT_EQ(p.messageEnabled, c.messageEnabled) << c.name;
    EXPECT_EQ(p.actions, c.actions) << c.name;
  }
}

TEST(ProfilePanel, IntroductionNotesRolesAndBots) {
  ProfilePanelInput in;
  // An empty string, not an absent value, to check that both lead to the default introduction.
  in.introduction = "";
  in.notes = "met at the meetup";
  in.hasRoles = true;
  auto p = profilePanel(in);
  EXPECT_FALSE(p.introduction);
  EXPECT_TRUE(p.defaultIntroduction);  // an empty one counts as none
  EXPECT_TRUE(p.notes);
  EXPECT_TRUE(p.roles);
  in.isSelf = true;
  EXPECT_FALSE(profilePanel(in).notes);  // never one's own notes
  in.isSelf = false;
  in.deleted = true;
  // Deleted and blocked are set together to show that one status does not hide the other. The
  // roles disappear although `hasRoles` is still true.
  in.blocked = true;
  p = profilePanel(in);
  EXPECT_FALSE(p.roles);
  EXPECT_TRUE(p.statusBlocked && p.statusDeleted);
  // A bot: no default introduction, no friend or message actions here.
  ProfilePanelInput bot;
  bot.bot = true;
  p = profilePanel(bot);
  EXPECT_FALSE(p.introduction);
  EXPECT_FALSE(p.defaultIntroduction);
  EXPECT_FALSE(p.actions);
  // A bot's own introduction is shown as it stands; only the default text is withheld when there
  // is none.
  bot.introduction = "I post the news";
  EXPECT_EQ(profilePanel(bot).introduction, std::optional<std::string>("I post the news"));
}

TEST(ProfileTabs, PostsOnlyForAnUnblockedUserInACommunityWithACircle) {
  using T = ProfileTab;
  const struct {
    const char* what;
    bool blocked;
    std::string circle;
    // The tab the user picked is kept while it exists. When posts are unavailable, a picked posts
    // tab falls back to collection.
    T selected;
    ProfileTabs expected;
  } cases[] = {
      {"circle, posts picked", false, "55", T::posts, {true, T::posts}},
      {"circle, collection picked", false, "55", T::collection, {true, T::collection}},
      {"no circle (or no community)", false, "", T::posts, {false, T::collection}},
      {"blocked, posts picked", true, "55", T::posts, {false, T::collection}},
  };
  for (const auto& c : cases) EXPECT_EQ(profileTabs(c.blocked, c.circle, c.selected), c.expected) << c.what;
}

TEST(ProfileTabs, APostCardShowsItsTitleElseItsPlainText) {
  models::PostModel post;
  post.postType = models::PostAttachmentType::richText;
  // Text pieces are joined, the image in the middle adds nothing, and the closing line break is
  // dropped: "Hello " and "circle\n" become "Hello circle".
  post.content = R"([{"insert":"Hello "},{"insert":{"image":"x.png"}},{"insert":"circle\n"}])";
  // Called after `content` is assigned, so that the derived form matches the text the card is
  // built from.
  post.deriveContentDelta();
  EXPECT_EQ(postCardText(post), "Hello circle");
  post.title = "Trip";
  EXPECT_EQ(postCardText(post), "Trip");
}

}  // namespace
}  // namespace korvella::home
