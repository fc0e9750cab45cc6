// A group's invitation codes against the loopback service as user 42: the empty page, the reload on a code made
// for this group only, revoking, and the rows' texts.
#include "app/pages/chat/group_admin/src/group_invites.h"

#include "app/pages/chat/group_admin/src/group_admin_rules.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;

// Runs a GroupInviteCodes page against faked list and delete routes and checks its rows, its
// requests and its toasts. `codes` is the service's whole state: tests edit it, the list answer is
// built from it at each request and a delete erases from it. Each list request is noted in
// `lists`, so that vector's size counts the loads. open() must come before a test uses the page.
class GroupInvitesTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // The page is built without being handed a container, so this one is made the root before any
    // page exists.
    provider::Container::setRoot(&container());
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    fx.answer("InviteApi.groupInviteList", [this](const fake::Request& r) {
      lists.push_back(r.queryValue("channel_id") + "/" + r.queryValue("page"));
      Json list = Json::array();
      for (const auto& c : codes)
        list.push_back(Json{{"id", "i" + c}, {"user_id", "42"}, {"status", 1}, {"max_count", 0},
                            {"remaining_count", 0}, {"code", c}, {"community_id", ""}, {"expired_at", 0},
                            {"max_age", 0}, {"channel_id", "900"}, {"channel_name", "Trail Crew"},
                            {"channel_type", 4}, {"used_count", 2},
                            {"inviter", {{"user_id", "42"}, {"nickname", "Me"}, {"username", "me"}}}});
      return fake::Answer::ok(Json{{"list", list}});
    });
    fx.answer("InviteApi.deleteInviteCode", [this](const fake::Request& r) {
      const auto code = r.params.value("code").toStdString();
      // std::erase returns how many entries it removed; zero means the code is not listed, and the
      // refusal's text is what the page toasts.
      if (std::erase(codes, code) == 0) return fake::Answer::fail(3100, "invalid invitation");
      return fake::Answer::ok();
    });
    models::DmChannelStruct g;
    g.channelId = "900";
    g.type = models::ChannelType::groupChat;
    g.ownerId = "42";
    container().notifier(bl::dmsProvider).add(g);
  }
  void TearDown() override {
    // The page goes first, while its container, subscriptions and root are still in place. The
    // toast hook captures this fixture, so it must not outlive the test.
    page.reset();
    bl::toastFunc() = nullptr;
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  void open() {
    page = std::make_unique<GroupInviteCodes>();
    page->setChannelId("900");
    waitFor([&] { return !page->firstLoadPending() && !page->loading(); });
  }
  void generated(const std::string& group) {
    GlobalEventInviteGenerated e;
    e.groupChannelId = group;
    GlobalEvents::instance().fire(std::move(e));
    // Gives a reload time to start; reading loading() at once could end the wait before the reload
    // had begun.
    settle(10);
    waitFor([&] { return !page->loading(); });
  }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }

  std::vector<provider::Subscription> watches;
  std::unique_ptr<GroupInviteCodes> page;
  std::vector<std::string> codes;
  std::vector<QString> lists, toasts;
};

TEST_F(GroupInvitesTest, AnEmptyPageReloadsForACodeOfThisGroupOnly) {
  open();
  EXPECT_EQ(page->count(), 0);
  EXPECT_EQ(lists, (std::vector<QString>{"900/1"}));
  // Changes only the service: the page still shows no row until something makes it ask again.
  codes = {"abc"};
  generated("901");
  EXPECT_EQ(lists.size(), 1u);
  generated("900");
  EXPECT_EQ(lists.size(), 2u);
  EXPECT_EQ(page->count(), 1);
  generated("900");  // a page that shows codes is not reloaded
  EXPECT_EQ(lists.size(), 2u);
}

TEST_F(GroupInvitesTest, ARevokeReloadsAndARefusalIsToasted) {
  codes = {"abc", "def"};
  open();
  ASSERT_EQ(page->count(), 2);
  EXPECT_EQ(page->data(page->index(0), GroupInviteCodes::ExpiryRole).toString(), "Expires: never");
  EXPECT_EQ(page->data(page->index(0), GroupInviteCodes::UsesLeftRole).toString(), "Remaining uses: Unlimited");
  auto* pending = page->revoke("abc");
  // The finished revoke is not enough, as the row disappears with the list request that follows
  // it.
  waitFor([&] { return pending->done() && !page->loading(); });
  EXPECT_EQ(page->count(), 1);
  EXPECT_EQ(lists.size(), 2u);
  pending = page->revoke("zzz");
  waitFor([&] { return pending->done(); });
  EXPECT_EQ(toasts, (std::vector<QString>{"invalid invitation"}));
  EXPECT_EQ(lists.size(), 2u);
}

TEST(GroupInviteTexts, ExpiryAndUses) {
  EXPECT_EQ(inviteCodeTexts(0, 0, 0, 0), (InviteCodeTexts{"never", "Unlimited"}));
  // With 10 and 4 as the last two arguments the text is "4", so the last one is shown as it is and
  // not the difference, 6.
  EXPECT_EQ(inviteCodeTexts(1700000000, 3600, 10, 4).usesLeft, "4");
  EXPECT_FALSE(inviteCodeTexts(1700000000, 3600, 10, 4).expiry.isEmpty());
  EXPECT_NE(inviteCodeTexts(1700000000, 3600, 10, 4).expiry, "never");
}

}  // namespace
}  // namespace korvella::chat
