// The info page's members against the loopback service as user 42 with the real stores: paging by start and
// end, a failed page asked again, and the rows following the group's events.
#include "app/pages/chat/group_admin/src/group_info.h"

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;

class GroupInfoTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    models::DmChannelStruct g;
    g.channelId = "900";
    g.type = models::ChannelType::groupChat;
    g.name = "Crew";
    g.ownerId = "42";
    container().notifier(bl::dmsProvider).add(g);
    // Members 1000 + i; `total` of them, a scripted failure for one start.
    fx.answer("ChannelApi.getChannelMembersV2", [this](const fake::Request& r) {
      const int start = r.queryValue("start").toInt(), end = r.queryValue("end").toInt();
      starts.push_back(start);
      ends.push_back(end);
      if (start == failStart) return fake::Answer::fail(1001, "refused");
      Json items = Json::array();
      for (int i = start; i < std::min(end, total); ++i) {
        Json m{{"user_id", std::to_string(1000 + i)}, {"nickname", "M" + std::to_string(i)},
               {"username", "m" + std::to_string(i)}};
        // Drops the picture at 7, 27 and 47 on the first page and at 67 and 87 on the second,
        // which leaves 47 and 48 usable rows.
        if (i % 20 != 7) m["avatar"] = "";  // a few without a picture
        items.push_back(m);
      }
      return fake::Answer::ok(Json{{"count", count}, {"items", items}});
    });
  }
  // The members object goes before the subscriptions and the root container, so it never outlives
  // the store it follows.
  void TearDown() override {
    members.reset();
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  void open() {
    members = std::make_unique<GroupChatInfoMembers>();
    members->setChannelId("900");
    waitFor([&] { return !members->loading(); });
  }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }
  void fire(GroupChatOperateType type, const std::string& channel, const std::string& user) {
    GlobalEventGroupChatOperate e;
    e.channelId = channel;
    e.operation = type;
    e.userId = user;
    GlobalEvents::instance().fire(std::move(e));
  }

  std::vector<provider::Subscription> watches;
  std::unique_ptr<GroupChatInfoMembers> members;
  std::vector<int> starts, ends;
  // A failStart of -1 matches no request, because starts are not negative; setting it to 50 makes
  // just the second page fail.
  int total = 120, count = 120, failStart = -1;
};

TEST_F(GroupInfoTest, PagesGoOnByStartAndEndAndRowsWithoutPictureAreLeftOut) {
  open();
  EXPECT_EQ(starts, (std::vector<int>{0}));
  EXPECT_EQ(members->count(), 47);  // 50 items, 3 without a picture
  EXPECT_FALSE(members->noMore());
  // The reported 120 less one, not the 47 rows on show.
  EXPECT_EQ(members->countLine(), "Member-119");
  members->loadMore();
  waitFor([&] { return !members->loading(); });
  // The next start is 50 although only 47 rows were kept. Counting rows would ask from 47 and
  // fetch three members again.
  EXPECT_EQ(starts, (std::vector<int>{0, 50}));
  EXPECT_EQ(ends, (std::vector<int>{50, 100}));
  members->loadMore();
  waitFor([&] { return !members->loading(); });
  EXPECT_TRUE(members->noMore());  // 20 items
  members->loadMore();
  settle(10);
  // The third page, 100 to 119, was short, so the fourth call sent no request.
  EXPECT_EQ(starts.size(), 3u);
  // The rows reached the user store.
  EXPECT_EQ(container().read(bl::userProvider("1001"))->nickname, "M1");
}

TEST_F(GroupInfoTest, AFailedPageIsAskedAgainAndKeepsTheRows) {
  open();
  failStart = 50;
  members->loadMore();
  waitFor([&] { return !members->loading(); });
  EXPECT_TRUE(members->failed());
  EXPECT_EQ(members->count(), 47);
  failStart = -1;
  members->loadMore();
  waitFor([&] { return !members->loading(); });
  // A failed page does not move the position on: the retry asks from 50 again, where going on to
  // 100 would lose the members between.
  EXPECT_EQ(starts, (std::vector<int>{0, 50, 50}));
  EXPECT_FALSE(members->failed());
  EXPECT_EQ(members->count(), 95);  // 48 more
}

TEST_F(GroupInfoTest, AQuitRemovesTheRowAJoinReloadsAndOtherGroupsAreIgnored) {
  total = 12;
  count = 12;
  open();
  // Of members 0 to 11 only index 7 has no picture.
  ASSERT_EQ(members->count(), 11);  // one without a picture
  EXPECT_EQ(members->countLine(), "Member-11");
  fire(GroupChatOperateType::quit, "901", "1003");
  fire(GroupChatOperateType::quit, "900", "1003");
  settle(5);
  EXPECT_EQ(members->count(), 10);
  EXPECT_EQ(members->countLine(), "Member-11");  // events leave the count alone
  // A kick removes the row just as a quit does, without asking the service again.
  fire(GroupChatOperateType::kick, "900", "1004");
  settle(5);
  EXPECT_EQ(members->count(), 9);
  // A join carries only a user id, and the list is loaded again from the start instead of adding a
  // row.
  fire(GroupChatOperateType::join, "900", "1099");
  waitFor([&] { return starts.size() == 2 && !members->loading(); });
  EXPECT_EQ(starts, (std::vector<int>{0, 0}));
  // The service still holds all twelve members, so the reload brings back 1003 and 1004. 1099 is
  // not among them and does not appear.
  EXPECT_EQ(members->count(), 11);
}

TEST_F(GroupInfoTest, ZeroMembersShowNoCountLineAndALeftGroupEmptiesThePage) {
  total = 0;
  count = 0;
  open();
  EXPECT_EQ(members->countLine(), "");
  // Presence follows the group in the store, not the number of members: it holds with an empty
  // list and ends once the group is removed.
  EXPECT_TRUE(members->present());
  container().notifier(bl::dmsProvider)._remove("900");
  settle(5);
  EXPECT_FALSE(members->present());
}

}  // namespace
}  // namespace korvella::chat
