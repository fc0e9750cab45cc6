// Join applications against the loopback service as user 42 with the real stores: the stored count kept in
// step with the first page's total, paging by the service's cursor, accepting (2416 included) and ignoring.
#include "app/pages/chat/group_admin/src/group_applies.h"

#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;

class GroupAppliesTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    // The cursor is an offset into the applicants, and a missing one reads as 0. With 60
    // applicants and a limit of 50 the first answer holds users 500 to 549 and after 50; the
    // second holds ten users and no cursor, which marks the end.
    fx.answer("DmApi.getGroupApplyList", [this](const fake::Request& r) {
      afters.push_back(r.queryValue("after"));
      const int from = r.queryValue("after").toInt(), limit = r.queryValue("limit").toInt();
      Json list = Json::array();
      for (int i = from; i < std::min(from + limit, applicants); ++i)
        list.push_back(Json{{"user", {{"user_id", std::to_string(500 + i)}, {"nickname", "A"},
                                      {"username", "a" + std::to_string(i)}}}});
      Json out{{"list", list}};
      if (total) out["total"] = *total;
      if (from + limit < applicants) out["after"] = from + limit;
      return fake::Answer::ok(out);
    });
  }
  // The page is destroyed while the container is still the root, and the toast function is cleared
  // because it captures this fixture.
  void TearDown() override {
    page.reset();
    bl::toastFunc() = nullptr;
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // applyCount is only the locally stored number; the service's total is set separately, so a test
  // can make the two disagree.
  void group(int64_t applyCount) {
    fx.state.dms["900"] = Json{{"channel_id", "900"}, {"type", 4}, {"owner_id", "42"}, {"member_ids", {"42"}}};
    models::DmChannelStruct g;
    g.channelId = "900";
    g.type = models::ChannelType::groupChat;
    g.ownerId = "42";
    g.applyCount = applyCount;
    container().notifier(bl::dmsProvider).add(g);
    page = std::make_unique<GroupApplyList>();
    page->setChannelId("900");
    // Both conditions are needed: loading() alone may also be false before the first load has
    // begun.
    waitFor([&] { return !page->firstLoadPending() && !page->loading(); });
  }
  // The group must be in the store, since the result of the read is dereferenced unchecked.
  int64_t stored() { return container().read(bl::dmProvider("900"))->applyCount; }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }
  // Accepting and ignoring use the same PATCH request, so this collects both; the agree value
  // tells them apart.
  std::vector<fake::Request> agrees() const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == QLatin1String("/v1/group/channels/900/apply"))
        out.push_back(l.request);
    return out;
  }
  void handle(bool accept, const QString& user) {
    auto* pending = accept ? page->confirm(user) : page->ignore(user);
    waitFor([&] { return pending->done(); });
    settle(5);
  }

  std::vector<provider::Subscription> watches;
  std::unique_ptr<GroupApplyList> page;
  std::vector<QString> toasts, afters;
  int applicants = 2;
  std::optional<int> total = 2;
};

TEST_F(GroupAppliesTest, TheFirstTotalSetsTheStoredCountOnlyWhenItDiffers) {
  group(2);
  EXPECT_EQ(page->count(), 2);
  EXPECT_EQ(stored(), 2);
  page.reset();
  // Removing the group lets the next group(2) store a fresh count of 2 against a total of 5. There
  // are still two applicants, so the 5 can only come from the total.
  container().notifier(bl::dmsProvider)._remove("900");
  total = 5;
  group(2);
  EXPECT_EQ(stored(), 5);
}

TEST_F(GroupAppliesTest, ConfirmAcceptsAndHandlingTheLastRowEmptiesTheCount) {
  group(2);
  fx.answer("DmApi.agreeGroupApply", fake::Answer::ok());
  handle(true, "500");
  ASSERT_EQ(agrees().size(), 1u);
  EXPECT_EQ(agrees()[0].queryValue("user_id"), "500");
  EXPECT_EQ(agrees()[0].queryValue("agree"), "true");
  EXPECT_EQ(page->count(), 1);
  EXPECT_EQ(stored(), 1);
  // The last row handled takes the stored count from 1 to 0, and ignoring lowers it just as
  // accepting does.
  handle(false, "501");
  EXPECT_EQ(agrees()[1].queryValue("agree"), "false");
  EXPECT_EQ(page->count(), 0);
  EXPECT_EQ(stored(), 0);
}

TEST_F(GroupAppliesTest, WithoutATotalAHandledRowLowersTheCountByOne) {
  total.reset();
  group(3);
  EXPECT_EQ(stored(), 0);  // the first page said nothing: 0
  // The load has set the count to 0, so 3 is put back by hand. The whole group is copied first so
  // that its other fields survive the update.
  container().notifier(bl::dmsProvider).updateChannel([&] {
    auto g = *container().read(bl::dmProvider("900"));
    g.applyCount = 3;
    return g;
  }());
  fx.answer("DmApi.agreeGroupApply", fake::Answer::ok());
  handle(true, "500");
  // 3 - 1 = 2. One row is left on the page, so the count is lowered from the stored value and not
  // taken from the rows.
  EXPECT_EQ(stored(), 2);
}

TEST_F(GroupAppliesTest, Refusal2416DropsTheRowOtherRefusalsKeepIt) {
  group(2);
  fx.answer("DmApi.agreeGroupApply", fake::Answer::fail(2416, "already handled"));
  // An application answered with 2416 leaves the list although the call failed, and its message is
  // still toasted.
  handle(true, "500");
  EXPECT_EQ(page->count(), 1);
  fx.answer("DmApi.agreeGroupApply", fake::Answer::fail(1001, "not allowed"));
  handle(true, "501");
  handle(false, "501");
  // Neither accepting nor ignoring drops 501 under code 1001, so the row can be tried again.
  EXPECT_EQ(page->count(), 1);
  EXPECT_EQ(toasts, (std::vector<QString>{"already handled", "not allowed", "not allowed"}));
}

TEST_F(GroupAppliesTest, ANextPageIsAskedOnlyWhileTheServiceSendsACursor) {
  applicants = 60;
  total = 60;
  group(60);
  EXPECT_EQ(page->count(), 50);
  page->loadMore();
  waitFor([&] { return !page->loading() && page->count() == 60; });
  // The second request repeats the cursor from the first answer; the first one carries none.
  EXPECT_EQ(afters, (std::vector<QString>{"", "50"}));
  EXPECT_TRUE(page->noMore());
  page->loadMore();
  settle(10);
  // The last answer had no cursor, so this further loadMore() sent nothing.
  EXPECT_EQ(afters.size(), 2u);
}

}  // namespace
}  // namespace korvella::chat
