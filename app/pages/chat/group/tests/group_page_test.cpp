/*
 * Drives GroupChatPageState with hand-fired group-operation events and watches its effects: the
 * close signal, the step home, the toast, the desktop selection and the mark of the opened
 * conversation. The signed-in user, the toast function, the selection and that mark are
 * process-wide, so the fixture sets what it needs before each test and puts it back after. No
 * service takes part.
 */
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/pages/chat/group/src/group_page.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

class GroupPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    // Counts the steps home instead of routing, so the tests need no router.
    groupQuitPorts().backHome = [this] { ++homes; };
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    bl::openedDirectMessageChannelId().reset();
  }
  void TearDown() override {
    groupQuitPorts() = {};
    bl::toastFunc() = nullptr;
    bl::loggedInUser().setValue({});
    bl::openedDirectMessageChannelId().reset();
  }
  // Sends one event and returns once it has been delivered. An event without `notice` is one with
  // no text to toast.
  void fire(std::string channel, GroupChatOperateType op, std::string user, std::optional<std::string> notice = {}) {
    GlobalEventGroupChatOperate e;
    e.channelId = std::move(channel);
    e.operation = op;
    e.userId = std::move(user);
    e.notice = std::move(notice);
    GlobalEvents::instance().fire(std::move(e));
    // Delivery is forced here, and the short wait then turns the event loop, which anything put
    // off to its next turn, such as the deselecting, needs before the test looks.
    GlobalEvents::instance().deliverPending();
    QTest::qWait(1);
  }
  int homes = 0;
  std::vector<QString> toasts;
};

TEST_F(GroupPageTest, MyQuitOrDisbandClosesThePageOthersDoNot) {
  GroupChatPageState page;
  QSignalSpy closed(&page, &GroupChatPageState::closeRequested);
  page.setChannelId("900");
  page.setActive(true);
  // These three each differ from a closing event in one field, so a page that skipped one of the
  // checks would close here.
  fire("900", GroupChatOperateType::quit, "43");                      // another member
  fire("901", GroupChatOperateType::quit, "42");                      // another group
  fire("900", GroupChatOperateType::kick, "42");                      // another operation
  EXPECT_EQ(closed.size(), 0);
  bl::selectedDirectMessage().setValue(QString("900"));
  fire("900", GroupChatOperateType::disband, "42");                   // no text: no toast
  EXPECT_EQ(closed.size(), 1);
  EXPECT_EQ(bl::selectedDirectMessage().value(), std::nullopt);       // the desktop pane lets it go
  EXPECT_TRUE(toasts.empty());
  fire("900", GroupChatOperateType::quit, "42", "You have exited this group chat");
  EXPECT_EQ(closed.size(), 2);
  EXPECT_EQ(toasts, (std::vector<QString>{"You have exited this group chat"}));
  // Both closing events went home, the one without a toast as well.
  EXPECT_EQ(homes, 2);
  page.setActive(false);  // a banned or empty page listens no more
  fire("900", GroupChatOperateType::quit, "42");
  EXPECT_EQ(closed.size(), 2);
}

// The mark is a single value shared by all pages. A page that goes away may clear it only while it
// still names that page's own channel; otherwise closing A would leave B open but unmarked.
TEST_F(GroupPageTest, ClosingAGroupKeepsTheMarkOfAConversationOpenedOverIt) {
  auto a = std::make_unique<GroupChatPageState>();
  a->setChannelId("A");
  a->setActive(true);
  EXPECT_EQ(bl::openedDirectMessageChannelId(), std::optional<QString>("A"));
  GroupChatPageState b;
  b.setChannelId("B");
  b.setActive(true);
  a.reset();  // A closes under B
  EXPECT_EQ(bl::openedDirectMessageChannelId(), std::optional<QString>("B"));
  // B still owns the mark, so turning it inactive does clear it.
  b.setActive(false);
  EXPECT_FALSE(bl::openedDirectMessageChannelId());
}

}  // namespace
}  // namespace korvella::chat
