// Leaving and disbanding against the loopback service's group routes, as user 42 with real boxes and database.
#include "app/pages/chat/group/src/group_quit.h"
#include "app/pages/chat/group/src/group_page.h"

#include <QtTest/QSignalSpy>

#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;

// Replaces each port of the flow with a recorder: a test sets the answers first, runs the flow,
// then reads what was asked, which requests reached the service and which events were fired.
class GroupQuitTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // GroupRecord::follow finds the store through the root container and stays empty without one,
    // so pages and facts would never see the groups added here.
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    // The listener itself does nothing; it keeps the conversation list subscribed from here until
    // TearDown.
    dmsWatch = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    auto& ports = groupQuitPorts();
    ports.confirm = [this](QString title, QString subtitle, std::optional<QString>) -> QCoro::Task<std::optional<bool>> {
      // A dialog without a title is recorded by its subtitle, so `asked` holds one readable entry
      // per dialog, in the order they appeared.
      asked.push_back(title.isEmpty() ? subtitle : title);
      subtitles.push_back(subtitle);
      // Answers are used up from the front, one per dialog. Once they run out the reply is no, so
      // a dialog the test did not expect stops the flow instead of confirming it.
      const bool yes = answers.empty() ? false : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      co_return yes;
    };
    ports.backHome = [this] { ++homes; };
    // Completes at once without choosing anyone, so a test of the flow sees only that the picker
    // was opened and for which group.
    ports.pickOwner = [this](std::string id) -> QCoro::Task<> {
      picked.push_back(id);
      co_return;
    };
    ports.currentRoomId = [this] { return room; };
    // Returns `chooseOption` as it stands: empty acts as a dismissed sheet, 0 as a tap on the
    // first label. Unlike `answers` it is not used up, so one value serves several sheets.
    ports.options = [this](QString title, QString runs, QStringList labels) -> QCoro::Task<std::optional<int>> {
      asked.push_back(title);
      subtitles.push_back(runs);
      optionLabels = labels;
      co_return chooseOption;
    };
    hangUps = GlobalEvents::instance().listen<GlobalEventHangUp>(
        [this](const GlobalEventHangUp& e) { hungUp.push_back(e.roomId.value_or("")); });
    // Recorded as channel and user, such as "900/42", to check both in one comparison.
    operates = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>(
        [this](const GlobalEventGroupChatOperate& e) { operated.push_back(e.channelId + "/" + e.userId.value_or("")); });
  }
  // The listeners and ports capture the fixture, so they go before it does. The store subscription
  // and the root pointer are dropped before the base class takes down what they refer to.
  void TearDown() override {
    hangUps.cancel();
    operates.cancel();
    groupQuitPorts() = {};
    bl::toastFunc() = nullptr;
    dmsWatch = {};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }

  // A group of 42, 43 and the given members, owned by `owner`, on the service and in the store.
  void addGroup(const std::string& id, const std::string& owner, std::vector<std::string> more = {}) {
    // User 42 is always a member, so `owner` decides which side of the flow a test takes: "43"
    // makes 42 a plain member, "42" makes 42 the owner.
    std::vector<std::string> members{"42", "43"};
    members.insert(members.end(), more.begin(), more.end());
    fx.state.dms[id] = Json{{"channel_id", id}, {"type", 4}, {"name", "Crew"}, {"owner_id", owner},
                            {"member_ids", members}};
    // The store gets its own copy rather than a fetched one, so a test can later change the
    // service's side alone and see whether the flow picks it up.
    models::DmChannelStruct g;
    g.channelId = id;
    g.type = models::ChannelType::groupChat;
    g.name = "Crew";
    g.ownerId = owner;
    container().notifier(bl::dmsProvider).add(g);
  }
  void addUser(const std::string& id, const std::string& nickname, bool deleted = false) {
    fx.state.users[id] = Json{{"user_id", id}, {"nickname", nickname}, {"username", nickname}, {"logoff", deleted ? 1 : 0}};
  }
  bool inStore(const std::string& id) { return container().read(bl::dmProvider(id)).has_value(); }
  // The leave runs detached from the flow: on a loaded machine its answer comes after the flow has settled.
  void waitGone(const std::string& id) {
    bl::testing::waitUntil([&] { return !inStore(id); });
  }
  void flow(const std::string& id, bool disband) {
    korvella::testing::run([&] { return quitOrDisbandGroupChat(id, disband); });
    settle();
  }
  // Lists the logged requests of one method as path plus query, such as
  // "/v1/group/channels/900/quit?owner=43". Paths outside the group routes are skipped, so other
  // traffic of the fixture cannot upset an exact comparison.
  std::vector<QString> requests(const char* method) const {
    std::vector<QString> out;
    for (const auto& l : fx.log()) {
      if (l.request.method != QLatin1String(method) || !l.request.path.startsWith("/v1/group/")) continue;
      QStringList pairs;
      for (const auto& [k, v] : l.request.query) pairs << k + "=" + v;
      out.push_back(l.request.path + (pairs.isEmpty() ? QString() : "?" + pairs.join('&')));
    }
    return out;
  }

  provider::Subscription dmsWatch;
  GlobalEventSubscription hangUps, operates;
  std::vector<QString> toasts, asked, subtitles;
  std::vector<bool> answers;
  std::vector<std::string> picked, hungUp, operated;
  std::optional<std::string> room;
  QStringList optionLabels;
  std::optional<int> chooseOption;
  int homes = 0;
};

TEST_F(GroupQuitTest, AMemberLeavesAfterConfirmingAndGoesHomeAtOnce) {
  addGroup("900", "43");
  answers = {true};
  flow("900", false);
  waitGone("900");
  EXPECT_EQ(asked, (std::vector<QString>{"Exit group chat"}));
  EXPECT_EQ(homes, 1);
  EXPECT_EQ(requests("DELETE"), (std::vector<QString>{"/v1/group/channels/900/quit"}));
  EXPECT_FALSE(inStore("900"));
  // `room` is empty in this test and the hang-up event is still expected, carrying the group's id.
  EXPECT_EQ(hungUp, (std::vector<std::string>{"900"}));
  EXPECT_EQ(operated, (std::vector<std::string>{"900/42"}));
}

// The desktop chat pane picks the group page by `isGroup`.
TEST_F(GroupQuitTest, FactsTellAGroupChatFromOtherConversations) {
  struct Case {
    const char* id;
    models::ChannelType type;
    bool held;
    bool isGroup;
  };
  const Case cases[] = {
      {"930", models::ChannelType::groupChat, true, true},
      {"931", models::ChannelType::directMessage, true, false},
      {"932", models::ChannelType::crypto, true, false},
      {"933", models::ChannelType::groupChat, false, false},  // not held yet: not known as a group
  };
  // Each case builds its facts after the store is filled, so this covers the first read of a
  // record and not a later change. Case 933 is never added and must answer false to both
  // questions.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.held) {
      models::DmChannelStruct dm;
      dm.channelId = c.id;
      dm.type = c.type;
      container().notifier(bl::dmsProvider).add(dm);
    }
    GroupChatFacts facts;
    facts.setChannelId(c.id);
    EXPECT_EQ(facts.exists(), c.held);
    EXPECT_EQ(facts.isGroup(), c.isGroup);
  }
}

// Leaving removes the group from the store before any event: it must neither turn into a plain conversation
// nor stay selected, while another selected conversation stays.
TEST_F(GroupQuitTest, ALeftGroupStaysAGroupAndIsNoLongerSelected) {
  addGroup("900", "43");
  addGroup("901", "43");
  GroupChatFacts left, other;
  left.setChannelId("900");
  other.setChannelId("901");
  bl::selectedDirectMessage().setValue(QString("900"));
  // One confirmation for each of the two flows below.
  answers = {true, true};
  flow("900", false);
  waitGone("900");
  // The record is gone, yet `isGroup` keeps the answer it had while the record was held. Facts
  // made only now would say false, as for a group that was never held.
  EXPECT_FALSE(left.exists());
  EXPECT_TRUE(left.isGroup());
  EXPECT_EQ(bl::selectedDirectMessage().value(), std::nullopt);

  // Another conversation is selected while 901 is left. The deselecting compares ids, so "902" has
  // to survive it.
  bl::selectedDirectMessage().setValue(QString("902"));
  flow("901", false);
  waitGone("901");
  EXPECT_FALSE(other.exists());
  EXPECT_EQ(bl::selectedDirectMessage().value(), std::optional<QString>("902"));
  // The selection is global and would otherwise carry over into the next test.
  bl::selectedDirectMessage().setValue(std::nullopt);
}

// The banned group's bars pass the disband flag for everyone: a member is still asked to leave, not to disband.
TEST_F(GroupQuitTest, TheDisbandFlagOfAMemberLeaves) {
  addGroup("900", "43");
  answers = {true};
  flow("900", true);
  EXPECT_EQ(asked, (std::vector<QString>{"Exit group chat"}));
  // The request goes to the quit path, which takes out one member. A disband would be a DELETE on
  // the channel itself, without "/quit".
  EXPECT_EQ(requests("DELETE"), (std::vector<QString>{"/v1/group/channels/900/quit"}));
}

// The refusal arrives after the user has already gone home, since a member's leave is not waited
// for. That is why one step home is expected together with a group that is still in the store.
TEST_F(GroupQuitTest, ARefusedLeaveIsToastedKeepsTheGroupAndTheCall) {
  addGroup("900", "43");
  fx.answer("DmApi.quitGroup", fake::Answer::fail(2402, "no such group"));
  answers = {true};
  flow("900", false);
  EXPECT_EQ(homes, 1);
  // Here the service's own text is shown as it came.
  EXPECT_EQ(toasts, (std::vector<QString>{"no such group"}));
  EXPECT_TRUE(inStore("900"));
  EXPECT_TRUE(hungUp.empty());  // the call is not cut for a leave that did not happen
  EXPECT_TRUE(operated.empty());
}

// The page refreshes the group when it starts showing it: a served change lands in the store, and a group the
// user has left or that was disbanded meanwhile closes the page with the service's reason.
TEST_F(GroupQuitTest, ShowingAGroupRefreshesItAndLeavesOneThatIsGone) {
  struct Case {
    std::optional<int> code;
    std::vector<QString> toasts;
    int homes;
  };
  // Every refusal below is served with the text "gone", which no case expects to see: 1112 and
  // 2402 are toasted in wording of their own, and 1404 is not toasted at all.
  const Case cases[] = {
      {std::nullopt, {}, 0},
      {1112, {"You have exited this group chat"}, 1},
      {2402, {"This group chat has been disbanded"}, 1},
      {1404, {}, 0},  // any other refusal: the page shows what the store holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.value_or(0));
    toasts.clear();
    homes = 0;
    addGroup("910", "43");
    // Only the service's copy is renamed; the store still says "Crew". Finding "Renamed" there
    // afterwards shows that the page fetched the group and stored the result.
    fx.state.dms["910"]["name"] = "Renamed";
    // The served case comes first: the scripted refusals stay for the cases after theirs.
    if (c.code) fx.answer("DmApi.getDmChannelById", fake::Answer::fail(*c.code, "gone"));
    GroupChatPageState page;
    QSignalSpy closed(&page, &GroupChatPageState::closeRequested);
    page.setChannelId("910");
    page.setActive(true);
    settle();
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_EQ(homes, c.homes);
    // The page asks to be closed exactly when it goes home, so one number serves both checks.
    EXPECT_EQ(closed.size(), c.homes);
    if (!c.code) {
      EXPECT_EQ(container().read(bl::dmProvider("910"))->name, "Renamed");
    }
  }
}

// A member goes home early, but not before confirming: after a no there is neither a step home nor
// a request.
TEST_F(GroupQuitTest, CancellingChangesNothing) {
  addGroup("900", "43");
  answers = {false};
  flow("900", false);
  EXPECT_EQ(homes, 0);
  EXPECT_TRUE(requests("DELETE").empty());
  EXPECT_TRUE(inStore("900"));
}

// An owner who leaves gets no confirmation from the flow itself; the picker takes that place. The
// stubbed picker sends nothing, so the test ends at its opening.
TEST_F(GroupQuitTest, TheOwnerLeavingPicksANewOwner) {
  addGroup("900", "42");
  flow("900", false);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(picked, (std::vector<std::string>{"900"}));
}

// The warning depends on the room the user is in being this very group. In 900's call there are
// two dialogs and both need a yes; in 777's call, or in none, only the disband question comes.
TEST_F(GroupQuitTest, DisbandingWarnsAboutThisGroupsCallOnly) {
  struct Case {
    const char* name;
    std::optional<std::string> room;
    std::vector<bool> answers;
    std::vector<QString> asked;
    bool disbanded;
  };
  const std::vector<Case> cases{
      {"in this group's call, cancelled", "900", {false}, {"Force end the group voice call, all members will be disconnected"}, false},
      {"in this group's call, both confirmed", "900", {true, true},
       {"Force end the group voice call, all members will be disconnected", "Disband group chat"}, true},
      {"in another channel's call", "777", {true}, {"Disband group chat"}, true},
      {"no call", std::nullopt, {true}, {"Disband group chat"}, true},
  };
  for (const auto& c : cases) {
    // Added again for each case, because a case that disbands takes the group out of the service
    // and the store.
    addGroup("900", "42");
    fx.clearLog();
    asked.clear();
    homes = 0;
    room = c.room;
    answers = c.answers;
    flow("900", true);
    // The cancelled case must not wait, as its group never goes away.
    if (c.disbanded) waitGone("900");
    EXPECT_EQ(asked, c.asked) << c.name;
    EXPECT_EQ(requests("DELETE"), c.disbanded ? std::vector<QString>{"/v1/group/channels/900"} : std::vector<QString>{})
        << c.name;
    EXPECT_EQ(homes, c.disbanded ? 1 : 0) << c.name;
    EXPECT_EQ(inStore("900"), !c.disbanded) << c.name;
  }
}

TEST_F(GroupQuitTest, PickerListsOthersPagesAndHandsOver) {
  addUser("42", "me");
  addUser("43", "ana");
  addUser("44", "gone", true);
  // With the added account the group has three members. User 42 is the signed-in one and 44 is
  // logged off for good, so 43 alone can be offered.
  addGroup("900", "42", {"44"});
  GroupOwnerPicker picker;
  QSignalSpy done(&picker, &GroupOwnerPicker::done);
  picker.setChannelId("900");
  QTRY_VERIFY(!picker.loading());
  EXPECT_EQ(requests("GET"), (std::vector<QString>{"/v1/group/channels/900/members-search?keyword=&limit=50&after=1"}));
  ASSERT_EQ(picker.count(), 1);  // neither the owner nor the deleted account
  EXPECT_EQ(picker.data(picker.index(0), GroupOwnerPicker::UserIdRole).toString(), "43");
  // Three members came back for a limit of 50, so there is no further page to ask for.
  EXPECT_TRUE(picker.noMore());
  EXPECT_FALSE(picker.firstLoad());

  picker.setSelected("43");
  // A scripted answer stays in force until it is cleared, so this refusal holds for as many
  // requests as the first confirm sends.
  fx.answer("DmApi.quitGroup", fake::Answer::fail(1001, "refused"));
  picker.confirm();
  QTRY_VERIFY(!picker.confirming());
  EXPECT_EQ(done.size(), 0);  // the dialog stays
  EXPECT_TRUE(inStore("900"));
  // Clearing the script lets the second confirm reach the real route, and clearing the log leaves
  // the refused request out of the count below.
  fx.clearScriptedAnswers();
  fx.clearLog();
  picker.confirm();
  QTRY_COMPARE(done.size(), 1);
  EXPECT_EQ(requests("DELETE"), (std::vector<QString>{"/v1/group/channels/900/quit?owner=43"}));
  EXPECT_FALSE(inStore("900"));
  // Covers both confirms: the refused one added no step home. The owner goes home only after the
  // service has accepted, unlike a member, who goes first.
  EXPECT_EQ(homes, 1);
}

// The phone form asks in the options sheet, naming the chosen member, before the owner leaves.
TEST_F(GroupQuitTest, ThePhonePickerAsksNamingTheNewOwnerThenHandsOver) {
  addUser("43", "ana");
  addGroup("900", "42");
  GroupOwnerPicker picker;
  QSignalSpy done(&picker, &GroupOwnerPicker::done);
  picker.setChannelId("900");
  QTRY_VERIFY(!picker.loading());
  picker.setSelected("43");

  // `chooseOption` is still empty, which the options port returns as a dismissed sheet.
  picker.confirmMobile();  // dismissed: nothing sent
  QTRY_VERIFY(!picker.confirming());
  EXPECT_EQ(asked, (std::vector<QString>{"Exit group chat"}));
  EXPECT_EQ(optionLabels, (QStringList{"Confirm"}));
  // The coloured runs arrive as one plain line. The name in it is the nickname of the selected
  // member, user 43, and not the id that is sent to the service.
  EXPECT_EQ(subtitles.back(), "After exiting the group chat, the group chat management permissions will be transferred "
                              "to ana and the chat history will be cleared");
  EXPECT_TRUE(requests("DELETE").empty());

  // Index 0 is "Confirm", the sheet's only label. It stays set, so the retry further down is
  // confirmed too.
  chooseOption = 0;
  fx.answer("DmApi.quitGroup", fake::Answer::fail(1001, "refused"));
  picker.confirmMobile();  // refused: the picker stays
  QTRY_VERIFY(!picker.confirming());
  EXPECT_EQ(done.size(), 0);
  EXPECT_TRUE(inStore("900"));
  fx.clearScriptedAnswers();
  fx.clearLog();
  picker.confirmMobile();
  QTRY_COMPARE(done.size(), 1);
  EXPECT_EQ(requests("DELETE"), (std::vector<QString>{"/v1/group/channels/900/quit?owner=43"}));
  EXPECT_EQ(homes, 1);
}

TEST_F(GroupQuitTest, SearchesCollapseClearTheSelectionAndShowOnePage) {
  std::vector<std::string> many;
  // All sixty nicknames, abc0 to abc59, contain "abc" and "zed" does not. The search therefore has
  // more hits than one page of 50 can hold, which the last two checks depend on.
  for (int i = 0; i < 60; ++i) {
    const std::string id = std::to_string(1000 + i);
    addUser(id, "abc" + std::to_string(i));
    many.push_back(id);
  }
  addUser("43", "zed");
  addGroup("900", "42", many);
  GroupOwnerPicker picker;
  picker.setChannelId("900");
  QTRY_VERIFY(!picker.loading());
  EXPECT_FALSE(picker.noMore());  // a full first page of all members: more may follow
  // Selected only so that the search has something to clear.
  picker.setSelected("43");
  fx.clearLog();
  // Both calls fall within the debounce delay, so the second replaces the first: "ab" is never
  // sent, and " abc " goes out trimmed.
  picker.onSearch("ab");
  picker.onSearch(" abc ");
  // Both conditions are needed. During the debounce nothing is loading yet, so waiting on
  // `loading` alone could end before the search has started.
  QTRY_VERIFY(!app::utils::KeyedDebouncer::pending("localSearchMember") && !picker.loading());
  EXPECT_EQ(requests("GET"),
            (std::vector<QString>{"/v1/group/channels/900/members-search?keyword=abc&limit=50&after=1"}));
  EXPECT_EQ(picker.selected(), "");
  EXPECT_TRUE(picker.searching());
  EXPECT_EQ(picker.count(), 50);
  EXPECT_TRUE(picker.noMore());  // a search shows one page, even a full one
}

TEST_F(GroupQuitTest, BlockedMembersDialog) {
  addGroup("900", "43", {"44", "45", "46"});
  answers = {false};
  // With nobody blocked the answer is false without a dialog, so the scripted no is still unused;
  // `answers` is set anew before each later call.
  EXPECT_FALSE(korvella::testing::run([] { return showBlockUsersDialog("900"); }));
  EXPECT_TRUE(asked.empty());  // nobody blocked: no dialog
  // A block is keyed by the blocking user and the blocked one, such as "42/44". Member 43 is not
  // blocked, so the dialog has to count 3 people and not all other members.
  for (const char* id : {"44", "45", "46"}) fx.state.tables["blocks"][std::string("42/") + id] = Json::object();
  answers = {false};
  EXPECT_FALSE(korvella::testing::run([] { return showBlockUsersDialog("900"); }));  // "No, stay"
  answers = {true};
  EXPECT_TRUE(korvella::testing::run([] { return showBlockUsersDialog("900"); }));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Found that some users have been blocked by you");
  EXPECT_EQ(subtitles[0], "3 users have been blocked by you. Do you want to leave this group chat");
}

// An optional that holds an empty string counts as missing, so the second case shows no header.
// The rule is a plain function of its arguments, hence no fixture.
TEST(OptionsSheet, HeaderRule) {
  EXPECT_FALSE(optionsSheetHasHeader(std::nullopt, std::nullopt, false));
  EXPECT_FALSE(optionsSheetHasHeader(QString(), QString(), false));
  EXPECT_TRUE(optionsSheetHasHeader(QStringLiteral("  "), std::nullopt, false));  // a blank title still shows
  EXPECT_TRUE(optionsSheetHasHeader(std::nullopt, QStringLiteral("why"), false));
  EXPECT_TRUE(optionsSheetHasHeader(std::nullopt, std::nullopt, true));
}

}  // namespace
}  // namespace korvella::chat
