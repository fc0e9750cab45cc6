// Creating a group against the loopback service as user 42 with real boxes and database: one request however
// often "Create" is tapped, the stored group first in the list and opened after going home.
#include "app/pages/chat/group_chat/src/group_create.h"

#include <QtTest/QSignalSpy>

#include "app/pages/chat/group_chat/src/group_pick_rules.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;

// Runs GroupCreatePicker against a loopback service and checks both what was sent and what the
// client did afterwards. The fixture points the global container, toast function and create ports
// at itself, so messages land in `toasts` and navigation in `steps`. A test ticks people, calls
// create(), polls with waitFor until the steps or the creating flag show the outcome, then reads
// the request log and the local providers. Those hooks are global and capture the fixture, so
// TearDown has to undo them before the next test.
bl::FriendInfo friendOf(const std::string& id, const std::string& name) {
  models::UserStruct u;
  u.userId = id;
  u.nickname = name;
  u.username = name;
  return {bl::makeFriendSortEntry(QString::fromStdString(name), u).tagIndex, u};
}

class GroupCreateTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    // The callbacks do nothing. The subscriptions are held for the whole test, and TearDown drops
    // them before the root container is unset.
    dmsWatch = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
    orderWatch = container().listen(bl::sortedDmChannelIdsProvider, [](const auto*, const auto&) {});
    // A toast without text is recorded as an empty string, so it still counts as an entry in
    // `toasts`.
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    for (const auto& [id, name] : {std::pair{"43", "Mira"}, {"44", "Bea"}, {"45", "Chen"}})
      fx.state.users[id] = Json{{"user_id", id}, {"nickname", name}, {"username", name}};
    // This is a reference to the shared ports object, so the changes last until TearDown assigns a
    // fresh one.
    auto& ports = groupCreatePorts();
    ports.openDelay = std::chrono::milliseconds(20);
    ports.backHome = [this] { steps.push_back("home"); };
    // The step is recorded before the throw, so a failing open still leaves two entries in `steps`
    // for a test to wait on.
    ports.openChannel = [this](const std::string& id) {
      steps.push_back("open " + id);
      if (failOpen) throw std::runtime_error("no chat page");
    };
    // Static, so it outlives the picker and TearDown has to put 50 back. The search tests read
    // results() right after onSearch(), without waiting.
    GroupCreatePicker::debounceMs() = 0;
    picker = std::make_unique<GroupCreatePicker>();
    // The list order matters: Mira is at row 2, which the search test addresses by index.
    picker->setFriends({friendOf("44", "Bea"), friendOf("45", "Chen"), friendOf("43", "Mira")});
  }
  // The picker goes first, while the ports, toast function and root container it was built with
  // are still in place.
  void TearDown() override {
    picker.reset();
    groupCreatePorts() = {};
    GroupCreatePicker::debounceMs() = 50;
    bl::toastFunc() = nullptr;
    orderWatch = {};
    dmsWatch = {};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // Returns the raw body texts in log order, so a test can compare the exact JSON, including a key
  // that must be absent.
  std::vector<QString> createBodies() const {
    std::vector<QString> out;
    for (const auto& l : fx.log())
      if (l.request.method == QLatin1String("POST") && l.request.path == QLatin1String("/v1/group/channels"))
        out.push_back(QString::fromUtf8(l.request.body));
    return out;
  }
  // Type 4 is the group chat type in the service's state. Returns the first such channel, or an
  // empty string when none was created, which is why the caller asserts on it before use.
  std::string createdId() const {
    for (const auto& [id, dm] : fx.state.dms)
      if (dm.value("type", 0) == 4) return id;
    return {};
  }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }

  provider::Subscription dmsWatch, orderWatch;
  std::unique_ptr<GroupCreatePicker> picker;
  std::vector<QString> toasts;
  std::vector<std::string> steps;
  // Read when openChannel runs, not when the port is installed, so a test can set it after SetUp.
  bool failOpen = false;
};

TEST_F(GroupCreateTest, TwoQuickTapsSendOneRequestThenTheGroupIsStoredFirstAndOpened) {
  picker->toggle("43");
  picker->toggle("44");
  picker->create();
  // The second tap comes while the first request is still under way; creating() is true just
  // below.
  picker->create();
  EXPECT_TRUE(picker->creating());
  waitFor([&] { return steps.size() == 2; });
  // Ids go out in the order they were tapped, and with the switch off there is no "private" key at
  // all.
  EXPECT_EQ(createBodies(), (std::vector<QString>{R"({"member_ids":["43","44"]})"}));
  const std::string id = createdId();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(steps, (std::vector<std::string>{"home", "open " + id}));
  // These reads use the client's own providers, so they prove the new group was stored locally and
  // not just created on the service.
  const auto group = container().read(bl::dmProvider(id));
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ(group->type, models::ChannelType::groupChat);
  const auto order = container().read(bl::sortedDmChannelIdsProvider);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), id);
}

TEST_F(GroupCreateTest, ThePrivacySwitchAddsPrivateAndAPreselectedStrangerIsSent) {
  picker->setSelectIds({"99"});  // not a listed friend: no row, but counted and sent
  // The creator takes one place: 1 plus the preselected "99" gives 2.
  EXPECT_EQ(picker->subtitle(), QStringLiteral("Selected members 2/100"));
  picker->toggle("45");
  picker->setIsPrivate(true);
  picker->create();
  waitFor([&] { return steps.size() == 2; });
  EXPECT_EQ(createBodies(), (std::vector<QString>{R"({"member_ids":["99","45"],"private":true})"}));
}

TEST_F(GroupCreateTest, ARefusalIsToastedAndCreateWorksAgain) {
  fx.answer("DmApi.createGroup", fake::Answer::fail(1012, "too many groups"));
  picker->toggle("43");
  picker->create();
  waitFor([&] { return !picker->creating(); });
  EXPECT_EQ(toasts, (std::vector<QString>{"too many groups"}));
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(picker->isSelected("43"));
  // No new tap is needed, since the refusal kept the selection. A second body in the log proves
  // that create() was released.
  picker->create();
  waitFor([&] { return createBodies().size() == 2; });
  EXPECT_EQ(createBodies().size(), 2u);
}

TEST_F(GroupCreateTest, AFailedLocalStepAfterTheServiceCreatedTheGroupNeverSendsAgain) {
  failOpen = true;
  picker->toggle("43");
  picker->create();
  // Both steps are present although opening failed, because the port records before it throws. The
  // settle() after it lets the exception run its course before the next tap.
  waitFor([&] { return steps.size() == 2; });
  settle(3);
  picker->create();
  settle(3);
  EXPECT_EQ(createBodies().size(), 1u);
  EXPECT_EQ(steps.front(), "home");
}

TEST_F(GroupCreateTest, TheLimitRefusesTheLastPlaceAndRemovalAlwaysWorks) {
  // The limit of 3 includes the creator, so two friends fit (1 + 2 = 3) and the third tap is
  // refused.
  fx.answer("CommonApi.getCommonSettingsInfo", fake::Answer::ok(Json{{"limit", {{"group_member", 3}}}}));
  // SetUp built its picker before this answer was in place, so a new one is made. It starts
  // without friends, hence the second setFriends() below.
  picker = std::make_unique<GroupCreatePicker>();
  waitFor([&] { return picker->memberLimit() == 3; });
  ASSERT_EQ(picker->memberLimit(), 3);  // the sheet follows the settings once they arrive
  picker->setFriends({friendOf("44", "Bea"), friendOf("45", "Chen"), friendOf("43", "Mira")});
  QSignalSpy refused(picker.get(), &GroupCreatePicker::refused);
  picker->toggle("43");
  picker->toggle("44");
  picker->toggle("45");
  EXPECT_EQ(picker->selectedCount(), 2);
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("The maximum number of group chat is 3 people"));
  picker->toggle("43");
  EXPECT_FALSE(picker->isSelected("43"));
}

TEST_F(GroupCreateTest, SearchFiltersByNameAndTicksFollowInBothLists) {
  // Blanks alone count as no search, and blanks around a word are ignored, so " mi " finds Mira.
  picker->onSearch(QStringLiteral("  "));
  EXPECT_FALSE(picker->searching());
  picker->onSearch(QStringLiteral(" mi "));
  EXPECT_TRUE(picker->searching());
  ASSERT_EQ(picker->results()->count(), 1);
  // The spy watches the full list while the tap comes from the result list, which shows that one
  // tick updates both.
  QSignalSpy changed(picker->friends(), &QAbstractItemModel::dataChanged);
  picker->toggle(picker->results()->userIdAt(0));
  EXPECT_EQ(changed.count(), 1);
  const QModelIndex miraRow = picker->friends()->index(2);
  EXPECT_TRUE(picker->friends()->data(miraRow, FriendPickList::SelectedRole).toBool());
  EXPECT_TRUE(picker->results()->data(picker->results()->index(0), FriendPickList::SelectedRole).toBool());
}

TEST_F(GroupCreateTest, SearchMatchesIdsNamesAndRemarksWhateverTheCaseAndNarrowsAsTyped) {
  auto person = [](const std::string& id, const std::string& nickname, const std::string& username) {
    bl::FriendInfo f = friendOf(id, nickname);
    // friendOf() uses one name for both fields; they are split here so that a match on the user
    // name can be told from one on the nickname.
    f.user.username = username;
    return f;
  };
  picker->setFriends({person("501", "Émile", "emile"), person("502", "张三", "zhang"), person("503", "Bram", "BRAM_X")});
  container().notifier(bl::userRemarkProvider).setUserRemark({"502", "Old Friend", std::nullopt});
  auto shown = [this] {
    std::vector<std::string> out;
    for (const auto& f : picker->results()->rows()) out.push_back(f.user.userId);
    return out;
  };
  struct Case {
    const char* text;
    std::vector<std::string> ids;
  };
  // "ÉMI" needs case folding beyond ASCII, "50" matches by id alone, and "friend" is found only
  // through the remark set above for 502.
  const std::vector<Case> cases = {
      {"ÉMI", {"501"}},      {"张", {"502"}}, {"bram_x", {"503"}}, {"50", {"501", "502", "503"}},
      {"friend", {"502"}},   {"xyz", {}},     {"m", {"501", "503"}}, {"ra", {"503"}},
      {"bram", {"503"}},
  };
  // One picker runs through all the texts, so a search must also widen again: "bram_x" leaves one
  // row, and "50" right after it must bring back all three.
  for (const auto& c : cases) {
    picker->onSearch(QString::fromUtf8(c.text));
    EXPECT_EQ(shown(), c.ids) << c.text;
  }
  // A tick given while narrowing still shows after the next keystrokes.
  picker->onSearch(QStringLiteral("m"));
  picker->toggle(QStringLiteral("503"));
  picker->onSearch(QStringLiteral("br"));
  ASSERT_EQ(shown(), std::vector<std::string>{"503"});
  EXPECT_TRUE(picker->results()->data(picker->results()->index(0), FriendPickList::SelectedRole).toBool());
}

}  // namespace
}  // namespace korvella::chat
