// Applying to join a group against the loopback service as user 42: the group from the invitation lookup,
// an application sent once, a refusal that leaves the button for another try.
#include "app/pages/chat/group_chat/src/group_apply.h"

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;

TEST(GroupApplyRules, TheMemberLineIsEmptyWithoutACount) {
  EXPECT_EQ(groupMembersLine(12), QStringLiteral("12 members"));
  EXPECT_EQ(groupMembersLine(1), QStringLiteral("1 members"));
  EXPECT_EQ(groupMembersLine(0), QString());
  EXPECT_EQ(groupMembersLine(-3), QString());
  EXPECT_EQ(groupMembersLine(std::nullopt), QString());
}

class GroupApplyTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    fx.state.users["50"] = Json{{"user_id", "50"}, {"nickname", "Owner"}, {"username", "owner"}};
    fx.state.dms["900"] = Json{{"channel_id", "900"}, {"type", 4},      {"name", "Crew"},
                               {"owner_id", "50"},    {"invite_mode", 2}, {"member_ids", {"50", "51", "52"}}};
    fx.state.tables["invites"]["kc1"] = Json{{"code", "kc1"}, {"inviter", "50"}, {"channel_id", "900"}};
    events = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>([this](const GlobalEventGroupChatOperate& e) {
      if (e.operation == GroupChatOperateType::apply) applied.push_back(e.channelId);
    });
  }
  void TearDown() override {
    events.cancel();
    page.reset();
    bl::toastFunc() = nullptr;
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  void open(const QString& code, bool hasApply) {
    page = std::make_unique<GroupApplyJoin>();
    page->setCode(code);
    page->setHasApply(hasApply);
    page->componentComplete();
    waitFor([&] { return page->state() != 0; });
  }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }
  int applyRequests() const {
    int n = 0;
    for (const auto& l : fx.log())
      if (l.request.path == QLatin1String("/v2/group/channels/900/apply")) ++n;
    return n;
  }

  std::unique_ptr<GroupApplyJoin> page;
  GlobalEventSubscription events;
  std::vector<std::string> applied;
  std::vector<QString> toasts;
};

TEST_F(GroupApplyTest, ApplyingSendsTheCodeOnceAndFiresTheApplyEvent) {
  open("kc1", false);
  ASSERT_EQ(page->state(), 2);
  EXPECT_EQ(page->groupName(), QStringLiteral("Crew"));
  EXPECT_EQ(page->membersLine(), QStringLiteral("3 members"));
  EXPECT_FALSE(page->applied());
  page->apply();
  page->apply();  // a second tap while the first runs sends nothing
  waitFor([&] { return page->applied(); });
  EXPECT_EQ(applyRequests(), 1);
  bool withCode = false;
  for (const auto& l : fx.log())
    if (l.request.path == QLatin1String("/v2/group/channels/900/apply"))
      withCode = l.request.method == QLatin1String("GET") &&
                 l.request.query.contains({QStringLiteral("invite_code"), QStringLiteral("kc1")});
  EXPECT_TRUE(withCode);
  EXPECT_EQ(applied, (std::vector<std::string>{"900"}));
  page->apply();  // applied: the button is off
  settle(10);
  EXPECT_EQ(applyRequests(), 1);
}

TEST_F(GroupApplyTest, AlreadyAppliedSendsNothingAndARefusalKeepsTheButton) {
  open("kc1", true);
  EXPECT_TRUE(page->applied());
  page->apply();
  settle(10);
  EXPECT_EQ(applyRequests(), 0);

  fx.answer("DmApi.applyGroup", fake::Answer::fail(1001, "applications are closed"));
  open("kc1", false);
  page->apply();
  waitFor([&] { return !page->applying(); });
  EXPECT_FALSE(page->applied());
  EXPECT_EQ(toasts, (std::vector<QString>{"applications are closed"}));
  EXPECT_TRUE(applied.empty());
}

TEST_F(GroupApplyTest, AnUnknownCodeShowsTheErrorView) {
  open("nope", false);
  EXPECT_EQ(page->state(), 1);
  page->apply();
  settle(10);
  EXPECT_EQ(applyRequests(), 0);
}

}  // namespace
}  // namespace korvella::chat
