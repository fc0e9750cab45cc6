// Friend request lists and counts over a real user database and the loopback service.
#include <QtCore/QTemporaryDir>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/microtask.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using provider::Container;
using Json = nlohmann::ordered_json;

Json requestJson(const std::string& userId, const std::string& validation) {
  return Json{{"type", 0},
              {"id", "r" + userId},
              {"from", 0},
              {"validation", validation},
              {"user", Json{{"user_id", userId}, {"nickname", "n" + userId}, {"username", "u" + userId}}}};
}

class FriendRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    testing::openDatabaseOf42(folder.path());
    testing::signInAs42();
    relationHooks() = RelationHooks{};
    relationHooks().socketConnected = [] { return false; };
    installFriendRequestLinks();
    toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
    fx.answer("UserRelationApi.getRelationRecords", [](const fake::Request& r) {
      Json list = Json::array();
      if (r.queryValue("page") == "1")
        for (int i = 0; i < 50; ++i) list.push_back(requestJson(std::to_string(100 + i), "first"));
      else  // 49 items, the first repeating a user of page 1
        for (int i = 0; i < 49; ++i) list.push_back(requestJson(std::to_string(149 + i), "second"));
      return fake::Answer::ok(Json{{"list", list}});
    });
  }
  void TearDown() override {
    subs.clear();
    toastFunc() = {};
    loggedInUser().setValue({});
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
  }
  void openList(FriendRequestDirection d) {
    subs.push_back(c.listen(friendRequestProvider(d), [](const FriendRequestPages*, const FriendRequestPages&) {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(friendRequestProvider(d)).isLoading; }, 10000));
  }
  models::NumFriendRequestStruct counts() {
    return run([this]() -> QCoro::Task<models::NumFriendRequestStruct> {
      co_return co_await provider::futureOf(c, numFriendRequestProvider);
    });
  }

  api::testing::ApiFixture fx;
  QTemporaryDir folder;
  Container c;
  std::vector<provider::Subscription> subs;
  std::vector<QString> toasts;
};

TEST_F(FriendRequestsTest, FullPageAllowsANextOneAndRepeatedUsersKeepTheOlderEntry) {
  const auto d = FriendRequestDirection::received;
  openList(d);
  EXPECT_EQ(c.read(friendRequestProvider(d)).items().size(), 50u);
  EXPECT_TRUE(c.read(friendRequestProvider(d)).hasNextPage);
  EXPECT_EQ(c.read(userProvider("120"))->nickname, "n120");  // users went to the users store

  c.notifier(friendRequestProvider(d)).fetchNextPage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(friendRequestProvider(d)).isLoading; }, 10000));
  const auto items = c.read(friendRequestProvider(d)).items();
  EXPECT_EQ(items.size(), 98u);
  EXPECT_EQ(items[49].user.userId, "149");
  EXPECT_EQ(items[49].validation, "first");
  EXPECT_FALSE(c.read(friendRequestProvider(d)).hasNextPage);  // 49 items: the last page
}

TEST_F(FriendRequestsTest, SecondRequestFromOneUserReplacesItAtTheTop) {
  const auto d = FriendRequestDirection::received;
  openList(d);
  models::UserStruct user;
  user.userId = "120";
  run([&] { return FriendRequest::receiveRequest(c, user, std::string("again")); });
  const auto items = c.read(friendRequestProvider(d)).items();
  EXPECT_EQ(items.size(), 50u);
  EXPECT_EQ(items.front().user.userId, "120");
  EXPECT_EQ(items.front().validation, "again");
  EXPECT_EQ(items.front().id, "");
  EXPECT_EQ(c.read(userProvider("120"))->relation, models::RelationType::friendRequestReceived);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counts().numReceived == 1; }, 10000));
}

TEST_F(FriendRequestsTest, CountsNeverGoBelowZero) {
  EXPECT_EQ(counts(), models::NumFriendRequestStruct{});
  run([&] { return c.notifier(numFriendRequestProvider).decreaseSent(); });
  EXPECT_EQ(counts().numSent, 0);
  run([&] { return c.notifier(numFriendRequestProvider).increaseSent(); });
  run([&] { return c.notifier(numFriendRequestProvider).decreaseSent(); });
  EXPECT_EQ(counts().numSent, 0);
}

TEST_F(FriendRequestsTest, RefusedWithdrawalKeepsTheRequestAndShowsTheMessage) {
  const auto d = FriendRequestDirection::sent;
  openList(d);
  fx.answer("UserRelationApi.cancelAdd", fake::Answer::fail(1050, "cannot cancel"));
  EXPECT_TRUE(
      korvella::testing::failure<dal::HttpBusinessError>([&] { return FriendRequest::cancelSentRequest(c, "100"); }));
  EXPECT_EQ(toasts, (std::vector<QString>{"cannot cancel"}));
  EXPECT_EQ(c.read(friendRequestProvider(d)).items().front().user.userId, "100");

  fx.answer("UserRelationApi.cancelAdd", fake::Answer::ok());  // as the service answers: no data
  run([&] { return FriendRequest::cancelSentRequest(c, "100"); });
  EXPECT_NE(c.read(friendRequestProvider(d)).items().front().user.userId, "100");
  EXPECT_EQ(c.read(userProvider("100"))->relation, models::RelationType::stranger);
}

}  // namespace
}  // namespace korvella::bl
