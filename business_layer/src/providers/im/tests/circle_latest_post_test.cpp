// The circle entry's latest post, following the circle's read state.
#include "business_layer/src/providers/im/circle_latest_post.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "provider/src/async.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using testing::ImTest;
using testing::settle;

// The post service is replaced by a coroutine that notes each requested id and makes up an author
// from it, so asked tells how often and for which posts the provider fetched. Id "404" throws
// after being noted, so failed requests count too.
class CircleLatestPostTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    storeLinks().getPostDetail = [this](std::string, std::string postId) -> QCoro::Task<std::optional<std::string>> {
      asked.push_back(postId);
      if (postId == "404") throw dal::HttpBusinessError(QStringLiteral("gone"), 1404);
      co_return "author-of-" + postId;
    };
  }
  std::optional<CircleLatestPostState> settled(provider::Container& c) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(circleLatestPostProvider("5001")).isLoading(); }, 10000));
    settle();
    return c.read(circleLatestPostProvider("5001")).value();
  }
  void firstUnread(provider::Container& c, int64_t id) {
    c.notifier(readStateProvider("5001")).increaseCount({.count = 1, .firstUnreadId = id, .force = true});
  }
  std::vector<std::string> asked;
};

TEST_F(CircleLatestPostTest, ANewFirstUnreadPostIsFetchedOnceAndAZeroOneNever) {
  auto& c = container();
  auto sub = c.listen(circleLatestPostProvider("5001"), [](const auto*, const auto&) {});
  EXPECT_EQ(settled(c), std::nullopt);
  firstUnread(c, 0);
  EXPECT_EQ(settled(c), std::nullopt);
  EXPECT_TRUE(asked.empty());

  firstUnread(c, 77);
  EXPECT_EQ(settled(c), (CircleLatestPostState{"77", std::string("author-of-77")}));
  c.notifier(readStateProvider("5001")).increaseCount({.count = 1});  // same first unread
  // Called for its wait alone: a second fetch for post 77 would have time to reach asked before
  // the check.
  settled(c);
  EXPECT_EQ(asked, (std::vector<std::string>{"77"}));

  korvella::testing::LogCapture log;
  firstUnread(c, 404);
  // A failed fetch still yields a state with the post id, just without an author; the error goes
  // to the log and not into the provider's value.
  EXPECT_EQ(settled(c), (CircleLatestPostState{"404", std::nullopt}));
  EXPECT_TRUE(log.contains("circleLatestPost error："));
}

TEST(CircleLatestPostStateTest, JsonLeavesOutAnAbsentAuthor) {
  // Compared as text so that an author written as null would be noticed.
  EXPECT_EQ(CircleLatestPostState{"1"}.toJson().dump(), R"({"post_id":"1"})");
  const CircleLatestPostState s{"2", std::string("9")};
  EXPECT_EQ(CircleLatestPostState::fromJson(s.toJson()), s);
}

}  // namespace
}  // namespace korvella::bl
