// The group-call picker against the loopback service as user 42: the 16-place limit against those present,
// paging and searching with cancellation, and the start and invite paths with their refusals.
#include "app/pages/chat/group_chat/src/group_call.h"

#include <QtTest/QSignalSpy>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;
using Ids = std::vector<std::string>;

TEST(GroupCallRules, PagesAndCounter) {
  struct Case {
    bool searching;
    int users;
    MemberLoad want;
  };
  for (const Case& c : {Case{false, 50, MemberLoad::success}, Case{false, 49, MemberLoad::noMore},
                        Case{false, 0, MemberLoad::noMore}, Case{true, 50, MemberLoad::noMore}})
    EXPECT_EQ(memberPageResult(c.searching, c.users), c.want) << c.searching << " " << c.users;
  EXPECT_EQ(callCountTip(false, 3, 1), QString());
  EXPECT_EQ(callCountTip(true, 2, 1), QStringLiteral("Selected Members: 3/16"));
  EXPECT_TRUE(groupCallFull(16));
  EXPECT_FALSE(groupCallFull(15));
  // Hidden only for a stranger in a private group.
  EXPECT_FALSE(callRowUsernameShown(true, false, false, false));
  EXPECT_TRUE(callRowUsernameShown(true, true, false, false));
  EXPECT_TRUE(callRowUsernameShown(true, false, true, false));
  EXPECT_TRUE(callRowUsernameShown(true, false, false, true));
  EXPECT_TRUE(callRowUsernameShown(false, false, false, false));
}

class GroupCallTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    GroupCallPicker::debounceMs() = 0;
    groupCallPorts().openGroupVideoRoom = [this](std::string id, bool mic, Ids ring) -> QCoro::Task<bool> {
      opened.push_back({id, mic, ring});
      co_return openAnswer;
    };
    groupCallPorts().showRoomFull = [this]() -> QCoro::Task<> {
      ++roomFullShown;
      co_return;
    };
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
  }
  void TearDown() override {
    picker.reset();
    groupCallPorts() = {};
    GroupCallPicker::debounceMs() = 50;
    bl::toastFunc() = nullptr;
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // A group of 42 and `members` others "1".."n"; `gone` of them deleted their accounts.
  void group(int members, const std::string& callMessageId = "", int inCall = 0) {
    Ids ids{"42"};
    fx.state.users["42"] = Json{{"user_id", "42"}, {"nickname", "Me"}, {"username", "me"}};
    for (int i = 1; i <= members; ++i) {
      const std::string id = std::to_string(100 + i);
      ids.push_back(id);
      fx.state.users[id] = Json{{"user_id", id}, {"nickname", "Member " + id}, {"username", "m" + id}};
    }
    fx.state.dms["900"] = Json{{"channel_id", "900"}, {"type", 4}, {"name", "Crew"}, {"owner_id", "42"}, {"member_ids", ids}};
    models::DmChannelStruct g;
    g.channelId = "900";
    g.type = models::ChannelType::groupChat;
    g.name = "Crew";
    container().notifier(bl::dmsProvider).add(g);
    if (!callMessageId.empty()) container().notifier(bl::callInfoProvider("900")).updateState({.messageId = callMessageId});
    for (int i = 1; i <= inCall; ++i) {
      api::MediaUserStruct u;
      u.userId = std::to_string(100 + i);
      container().notifier(bl::callAttendeesProvider("900")).addMediaUsers(u);
    }
  }
  void open() {
    picker = std::make_unique<GroupCallPicker>();
    picker->setChannelId("900");
    picker->componentComplete();
    waitFor([&] { return !picker->loading(); });
  }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }
  Ids shown() const {
    Ids out;
    for (const auto& f : picker->members()->rows()) out.push_back(f.user.userId);
    return out;
  }
  std::vector<fake::Request> requests(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.path == path) out.push_back(l.request);
    return out;
  }
  static QString query(const fake::Request& r, const QString& key) {
    for (const auto& [k, v] : r.query)
      if (k == key) return v;
    return {};
  }

  struct Opened {
    std::string channelId;
    bool mic;
    Ids ring;
  };
  std::vector<provider::Subscription> watches;
  std::unique_ptr<GroupCallPicker> picker;
  std::vector<Opened> opened;
  bool openAnswer = true;
  int roomFullShown = 0;
  std::vector<QString> toasts;
};

TEST_F(GroupCallTest, FourteenPresentLeaveTwoPlacesAndTheCallerIsLockedOnceLoaded) {
  group(20, "m1", 13);  // 13 in the call, plus the caller
  open();
  ASSERT_EQ(shown().size(), 21u);
  EXPECT_TRUE(picker->runningCall());
  EXPECT_EQ(picker->present().size(), 14u);
  EXPECT_TRUE(picker->isPresent("42"));
  const QModelIndex me = picker->members()->index(0);
  EXPECT_TRUE(picker->members()->data(me, FriendPickList::LockedRole).toBool());
  picker->toggle("42");  // locked rows take no taps
  picker->toggle("101");
  EXPECT_EQ(picker->selectedCount(), 0);
  QSignalSpy refused(picker.get(), &GroupCallPicker::refused);
  for (const char* id : {"115", "116", "117"}) picker->toggle(id);
  EXPECT_EQ(picker->selection(), (Ids{"115", "116"}));
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused[0][0].toString(), QStringLiteral("The maximum number of group chat is 16 people"));
  EXPECT_EQ(picker->countTip(), QStringLiteral("Selected Members: 16/16"));
  picker->toggle("115");  // removal always works
  EXPECT_EQ(picker->selection(), (Ids{"116"}));
}

TEST_F(GroupCallTest, PagesLoadToTheEndSearchShowsOnePageAndClearingReloadsPageOne) {
  group(120);
  fx.state.users["107"]["logoff"] = 1;  // a deleted account never shows
  open();
  EXPECT_EQ(shown().size(), 49u);  // a page of 50 less the deleted account
  picker->loadMore();
  waitFor([&] { return shown().size() == 99u; });
  picker->loadMore();
  waitFor([&] { return picker->noMore(); });
  const Ids all = shown();
  EXPECT_EQ(all.size(), 120u);
  EXPECT_EQ(std::count(all.begin(), all.end(), "107"), 0);
  const auto pages = requests("/v1/group/channels/900/members-search");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(query(pages[2], "after"), QStringLiteral("3"));
  EXPECT_EQ(query(pages[2], "limit"), QStringLiteral("50"));

  picker->toggle("103");  // picked before the search: stays picked
  picker->onSearch(QStringLiteral("  Member 1  "));
  waitFor([&] { return !picker->loading(); });
  EXPECT_TRUE(picker->searching());
  EXPECT_EQ(shown().size(), 49u);  // 99 match; one page, less the deleted account
  EXPECT_TRUE(picker->noMore());  // one page only
  fx.clearLog();
  picker->loadMore();
  settle(20);
  EXPECT_TRUE(requests("/v1/group/channels/900/members-search").empty());
  EXPECT_EQ(query(pages[0], "keyword"), QString());

  picker->onSearch(QStringLiteral(" "));
  waitFor([&] { return !picker->loading(); });
  EXPECT_FALSE(picker->searching());
  const auto again = requests("/v1/group/channels/900/members-search");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(query(again[0], "after"), QStringLiteral("1"));
  EXPECT_EQ(query(again[0], "keyword"), QString());
  EXPECT_EQ(shown().size(), 49u);
  EXPECT_EQ(picker->selection(), (Ids{"103"}));
}

TEST_F(GroupCallTest, ANewerSearchSupersedesTheOlderRequest) {
  group(5);
  open();
  auto& service = fx.fakeOf(fake::Host::main);
  service.holdAnswers(true);
  picker->onSearch(QStringLiteral("101"));
  picker->onSearch(QStringLiteral("102"));
  waitFor([&] { return service.heldAnswers() >= 1; });
  service.holdAnswers(false);
  waitFor([&] { return !picker->loading(); });
  settle(20);
  EXPECT_EQ(shown(), (Ids{"102"}));
}

TEST_F(GroupCallTest, StartRingsTheSelectionWithTheMicrophoneAndClosesOnlyWhenOpened) {
  group(3);
  open();
  EXPECT_FALSE(picker->runningCall());
  EXPECT_EQ(picker->countTip(), QString());
  QSignalSpy closed(picker.get(), &GroupCallPicker::closeRequested);
  picker->toggle("102");
  picker->toggle("101");
  picker->setMicrophoneOn(false);
  openAnswer = false;  // the opener refused (it explains why): the page stays
  picker->openVideoRoom();
  waitFor([&] { return !picker->busy(); });
  EXPECT_EQ(closed.count(), 0);
  openAnswer = true;
  picker->openVideoRoom();
  waitFor([&] { return closed.count() == 1; });
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].channelId, "900");
  EXPECT_FALSE(opened[1].mic);
  EXPECT_EQ(opened[1].ring, (Ids{"102", "101"}));
}

TEST_F(GroupCallTest, ARefusedInviteShowsTheServiceMessageAndStays) {
  group(3, "m1", 1);
  open();
  QSignalSpy closed(picker.get(), &GroupCallPicker::closeRequested);
  picker->toggle("102");
  fx.answer("MessageApi.meetingInvite", fake::Answer::fail(1001, "call ended"));
  picker->inviteMembers();
  waitFor([&] { return !picker->busy(); });
  EXPECT_EQ(closed.count(), 0);
  EXPECT_EQ(toasts, (std::vector<QString>{"call ended"}));
  fx.clearScriptedAnswers();
  picker->inviteMembers();
  waitFor([&] { return closed.count() == 1; });
  const auto sent = requests("/v1/channels/900/meeting-invite");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(QString::fromUtf8(sent[1].body).indexOf("102"), -1);
}

TEST_F(GroupCallTest, AFullCallShowsTheNoticeAndClosesWithoutStarting) {
  group(17, "", 16);
  open();
  QSignalSpy closed(picker.get(), &GroupCallPicker::closeRequested);
  picker->openVideoRoom();
  waitFor([&] { return closed.count() == 1; });
  EXPECT_EQ(roomFullShown, 1);
  EXPECT_TRUE(opened.empty());
}

TEST_F(GroupCallTest, AGroupTheStateDoesNotHoldShowsNothing) {
  picker = std::make_unique<GroupCallPicker>();
  picker->setChannelId("404");
  picker->componentComplete();
  settle(10);
  EXPECT_FALSE(picker->exists());
  EXPECT_TRUE(requests("/v1/group/channels/404/members-search").empty());
}

}  // namespace
}  // namespace korvella::chat
