// The circle feeds, own and user posts, search and topics against the
// loopback service, over user 42's real database and the real bus.
#include "business_layer/src/providers/circle/circle_lists.h"
#include "business_layer/src/providers/circle/circle_topics.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::bl {
namespace {

using fake::Answer;
using fake::Json;
using korvella::testing::run;
using models::CircleListType;

// The number in `id` fixes the author: id % 3 gives u0, u1 or u2, so posts 1 and 4 share u1.
// "topic_id" and "title" are left out when not given, rather than sent empty.
Json postJson(int id, std::optional<std::string> topicId = std::nullopt, std::string title = "") {
  Json p{{"post_id", std::to_string(id)},
         {"author", {{"user_id", "u" + std::to_string(id % 3)}, {"nickname", "Author " + std::to_string(id % 3)}}},
         {"content", "body of " + std::to_string(id)},
         {"channel_id", "circle"}};
  if (topicId) p["topic_id"] = *topicId;
  if (!title.empty()) p["title"] = title;
  return p;
}

// The range is half open, and a `to` at or below `from` gives an empty array. The first-page test
// relies on that: with 5 posts held, posts(20, 5) is an empty second page.
Json posts(int from, int to) {
  Json list = Json::array();
  for (int i = from; i < to; ++i) list.push_back(postJson(i));
  return list;
}

std::vector<std::string> idsOf(const CircleListState& s) {
  std::vector<std::string> ids;
  for (const auto& p : s.list) ids.push_back(p->postId);
  return ids;
}

std::vector<std::string> idRange(int from, int to) {
  std::vector<std::string> ids;
  for (int i = from; i < to; ++i) ids.push_back(std::to_string(i));
  return ids;
}

// ---- topics ----

Json topic(const std::string& id, int64_t position, std::string name = "") {
  return {{"topic_id", id},
          {"name", name.empty() ? "topic " + id : name},
          {"position", position},
          {"post_like_number", 0},
          {"post_number", 0},
          {"post_pv_number", 0}};
}

class CircleListsTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    // searchDelay() hands out a reference to a setting shared by the whole process. It is cut to
    // 10 ms so that each search ends quickly, and TearDown must put 1000 ms back or later tests
    // would run with the short delay.
    CircleSearchList::searchDelay() = std::chrono::milliseconds(10);
    // The feeds fill in topics, so a test starts with an empty topic answer in place. One that
    // needs topics replaces it before it first settles the topic provider.
    fx.answer("CircleApi.getCircleTopic", Answer::ok(Json::array()));
  }
  void TearDown() override {
    CircleSearchList::searchDelay() = std::chrono::milliseconds(1000);
    CommunityStateTest::TearDown();
  }
  // Pages answered from `pages` by their "page" query (absent: the first).
  void servePages(const char* op, std::map<int, Json> pages, bool wrapped = false) {
    // The pages are captured by value because the handler runs long after servePages() has
    // returned. A page that is not in the map answers with an empty array, so a test can let a
    // feed run off its end without listing the last page. The wrapped form says total 99 whatever
    // the list holds, which shows whether a feed trusts the total or the page length.
    fx.answer(op, [pages, wrapped](const fake::Request& r) {
      const QString page = r.queryValue("page");
      const int n = page.isEmpty() ? 1 : page.toInt();
      const Json list = pages.count(n) ? pages.at(n) : Json::array();
      return wrapped ? Answer::ok(Json{{"list", list}, {"total", 99}}) : Answer::ok(list);
    });
  }
  std::vector<fake::LoggedRequest> requestsTo(const QString& prefix) {
    std::vector<fake::LoggedRequest> found;
    for (const auto& r : fx.log())
      if (r.request.path.startsWith(prefix)) found.push_back(r);
    // The result keeps the order of the log, so back() is the latest matching request. The match
    // is by prefix: "/v1/circle/posts/circle" would also find a request for "circle45".
    return found;
  }
  void fire(OperateType kind, std::string channelId, std::string postId, std::string content = "") {
    GlobalEventCircleOperate e;
    e.operation = kind;
    // `postId` is copied, not moved, because the next lines still parse it. It must be a number,
    // or std::stoi throws. The post inside the event says channel_id "circle" even when
    // `channelId` names another channel, so a list has to judge by the event's own channel.
    e.channelId = std::move(channelId);
    e.postId = postId;
    auto post = models::PostModel::fromJson(postJson(std::stoi(postId)));
    post->content = std::move(content);
    e.post = post;
    GlobalEvents::instance().fire(std::move(e));
    // Delivering here means that the lists have seen the event when fire() returns, so a test can
    // read their state at once.
    GlobalEvents::instance().deliverPending();
  }
};

TEST_F(CircleListsTest, AFeedPagesUntilAShortPageAndSendsTheHotOrderOnlyForRecommended) {
  // Page 1 holds exactly the 20 posts asked for, so the feed must assume that there is more. Page
  // 2 is absent and comes back empty, which ends the feed at page 2 with the same 20 posts.
  servePages("CircleApi.getPostList", {{1, posts(0, 20)}});
  const CircleListKey key{"circle", CircleListType::publish, std::nullopt};
  const CircleListState first = settled(circleListProvider(key)).value();
  EXPECT_EQ(first.pageStatus, PageStatus::hasMore);
  EXPECT_EQ(first.page, 1);
  // The plain array answer carries no total, so the optional stays empty.
  EXPECT_FALSE(first.total);
  const auto request = requestsTo("/v1/circle/posts/circle").back().request;
  // The first request goes out without a "page" value; the number is sent from page 2 on.
  EXPECT_TRUE(request.queryValue("page").isEmpty());
  EXPECT_EQ(request.queryValue("size"), "20");
  EXPECT_EQ(request.queryValue("order_by_hot"), "false");

  run([&] { return c.notifier(circleListProvider(key)).loadData(); });
  const CircleListState after = c.read(circleListProvider(key)).value();
  EXPECT_EQ(after.pageStatus, PageStatus::noMore);
  EXPECT_EQ(after.page, 2);
  EXPECT_EQ(idsOf(after), idRange(0, 20));
  EXPECT_EQ(requestsTo("/v1/circle/posts/circle").back().request.queryValue("page"), "2");

  struct Case {
    CircleListType type;
    std::optional<std::string> topic;
    const char* hot;
  } cases[] = {{CircleListType::recommend, std::nullopt, "true"}, {CircleListType::topic, "t1", "false"}};
  for (const auto& k : cases) {
    // Each case has a key of its own and so a state of its own, which makes the feed send a fresh
    // request for back() to find.
    settled(circleListProvider({"circle", k.type, k.topic}));
    const auto r = requestsTo("/v1/circle/posts/circle").back().request;
    EXPECT_EQ(r.queryValue("order_by_hot"), k.hot);
    // A query value that was not sent reads as empty, so the case without a topic expects "".
    EXPECT_EQ(r.queryValue("topic_id"), QString::fromStdString(k.topic.value_or("")));
  }
}

TEST_F(CircleListsTest, ANextPageAddsOnlyUnseenPostsInServerOrderAndAFailureKeepsTheList) {
  // Posts 18 and 19 are already held from page 1. What is left of the page, 25 and then 21, must
  // follow in that order and not be sorted, giving 0 to 19, 25, 21.
  Json second = Json::array({postJson(18), postJson(25), postJson(19), postJson(21)});
  servePages("CircleApi.getPostList", {{1, posts(0, 20)}, {2, second}});
  const CircleListKey key{"circle", CircleListType::recommend, std::nullopt};
  settled(circleListProvider(key));
  run([&] { return c.notifier(circleListProvider(key)).loadData(); });
  std::vector<std::string> expected = idRange(0, 20);
  expected.insert(expected.end(), {"25", "21"});
  EXPECT_EQ(idsOf(c.read(circleListProvider(key)).value()), expected);

  fx.answer("CircleApi.getPostList", Answer::fail(1001, "busy"));
  run([&] { return c.notifier(circleListProvider(key)).loadData(); });
  const CircleListState failed = c.read(circleListProvider(key)).value();
  EXPECT_EQ(failed.pageStatus, PageStatus::fail);
  // The page number stays at 2, the last page that was received; the failed request for more does
  // not count.
  EXPECT_EQ(failed.page, 2);
  EXPECT_EQ(idsOf(failed), expected);
}

TEST_F(CircleListsTest, EveryPageRegistersItsAuthorsAndFillsInTopics) {
  fx.answer("CircleApi.getCircleTopic", Answer::ok(Json::array({topic("t1", 0, "Travel")})));
  // The topics are loaded before the feed so that its page can be matched against them. Post 1
  // finds "Travel" under t1, while post 2 names a topic that is not in the list and is kept
  // without one.
  settled(circleTopicListProvider("circle"));
  servePages("CircleApi.getPostList", {{1, Json::array({postJson(1, "t1"), postJson(2, "gone")})}});
  const CircleListState s = settled(circleListProvider({"circle", CircleListType::publish, std::nullopt})).value();
  ASSERT_EQ(s.list.size(), 2u);
  ASSERT_TRUE(s.list[0]->topic);
  EXPECT_EQ(s.list[0]->topic->name, "Travel");
  EXPECT_FALSE(s.list[1]->topic);
  // Registering the authors may still be under way when the list is ready, so pending work is
  // finished before the user is read.
  settle();
  const auto& author = c.read(userProvider("u1"));
  ASSERT_TRUE(author);
  EXPECT_EQ(author->nickname, "Author 1");
}

TEST_F(CircleListsTest, KeepingTheFirstPageLeavesTwentyAndWhetherMoreExists) {
  // With 45 held the feed loads pages of 20, 20 and 5 and ends at noMore. Cutting back to 20 must
  // turn that into hasMore again, since 25 posts were dropped. With 5 held nothing is cut, so
  // noMore stays.
  struct Case {
    int held;
    size_t kept;
    PageStatus status;
  } cases[] = {{45, 20, PageStatus::hasMore}, {5, 5, PageStatus::noMore}};
  for (const auto& k : cases) {
    // std::min caps each page at 20 posts: for 45 the ranges are 0-20, 20-40 and 40-45. For 5 the
    // first is 0-5 and the other two are empty.
    servePages("CircleApi.getPostList", {{1, posts(0, std::min(k.held, 20))},
                                         {2, posts(20, std::min(k.held, 40))},
                                         {3, posts(40, k.held)}});
    // The channel differs per case ("circle45", "circle5"), so the second case does not start from
    // the list the first one left.
    const CircleListKey key{"circle" + std::to_string(k.held), CircleListType::publish, std::nullopt};
    settled(circleListProvider(key));
    auto& feed = c.notifier(circleListProvider(key));
    while (c.read(circleListProvider(key)).value().pageStatus == PageStatus::hasMore) run([&] { return feed.loadData(); });
    ASSERT_EQ(c.read(circleListProvider(key)).value().list.size(), static_cast<size_t>(k.held));
    run([&] { return feed.keepOnlyFirstPage(); });
    const CircleListState kept = c.read(circleListProvider(key)).value();
    EXPECT_EQ(kept.list.size(), k.kept);
    EXPECT_EQ(kept.page, 1);
    EXPECT_EQ(kept.pageStatus, k.status);
  }
}

TEST_F(CircleListsTest, OwnPostsKeyedByACommunityTakeOnlyItsChannelsEvents) {
  // These channels tie "circle" to community c1 and "other" to c2. The list keyed by c1 needs them
  // to tell whether an event's channel is its own; "unknown" is left out on purpose.
  db::Preloader::channels = {testing::channel("c1", "circle", models::ChannelType::circle),
                             testing::channel("c2", "other", models::ChannelType::circle)};
  servePages("CircleApi.getMyPostList", {{1, posts(1, 4)}}, true);
  const CircleListState first = settled(circleMyListProvider({"c1"})).value();
  EXPECT_EQ(first.total, 99);
  // Three posts are a short page, so the list ends here although the answer claims a total of 99.
  EXPECT_EQ(first.pageStatus, PageStatus::noMore);
  EXPECT_EQ(requestsTo("/v1/circle/user/posts").back().request.queryValue("community_id"), "c1");
  // This second list has no community and so takes events from other channels too. It is loaded
  // before the events are fired so that both lists see the same ones.
  settled(circleMyListProvider({std::nullopt}));

  // Neither channel belongs to c1, so its list keeps post 1. Either delete is enough for the list
  // without a community to lose it.
  fire(OperateType::delete_, "other", "1");
  fire(OperateType::delete_, "unknown", "1");
  EXPECT_EQ(idsOf(c.read(circleMyListProvider({"c1"})).value()), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(idsOf(c.read(circleMyListProvider({std::nullopt})).value()), (std::vector<std::string>{"2", "3"}));

  fire(OperateType::update, "circle", "2", "edited");
  // Post 9 is in neither list. An update must change a post that is held and never add one.
  fire(OperateType::update, "circle", "9", "not held");
  fire(OperateType::delete_, "circle", "3");
  const CircleListState mine = c.read(circleMyListProvider({"c1"})).value();
  EXPECT_EQ(idsOf(mine), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(mine.list[1]->content, "edited");
}

TEST_F(CircleListsTest, OneUsersPostsPageOnTheTotalAnswerAndTakeOnlyTheirCirclesEvents) {
  // Page 2 overlaps page 1: posts 15 to 19 are already held, so 20 and 21 are added and 22 remain.
  // Its 7 posts are fewer than a page, which means noMore despite the total of 99.
  servePages("CircleApi.getUserPostList", {{1, posts(0, 20)}, {2, posts(15, 22)}}, true);
  const UserCircleListKey key{"circle", "u7"};
  EXPECT_EQ(settled(userCircleListProvider(key)).value().pageStatus, PageStatus::hasMore);
  EXPECT_EQ(requestsTo("/v1/circle/circle/u7/moments").size(), 1u);
  run([&] { return c.notifier(userCircleListProvider(key)).loadMore(); });
  CircleListState s = c.read(userCircleListProvider(key)).value();
  EXPECT_EQ(idsOf(s), idRange(0, 22));
  EXPECT_EQ(s.page, 2);
  EXPECT_EQ(s.pageStatus, PageStatus::noMore);

  // The delete for "elsewhere" names post 0, which is held, so the post surviving proves that the
  // channel is checked. Post 21 then goes, leaving 0 to 20.
  fire(OperateType::delete_, "elsewhere", "0");
  fire(OperateType::delete_, "circle", "21");
  EXPECT_EQ(idsOf(c.read(userCircleListProvider(key)).value()), idRange(0, 21));
}

TEST_F(CircleListsTest, SearchMatchesTheHeldPostsWithoutARequest) {
  // The keyword "TRAV" must match without regard to case and at the start of a longer word:
  // "travel notes" and "Travelling light" fit, "cooking" does not.
  Json list = Json::array({postJson(1, std::nullopt, "travel notes"), postJson(2, std::nullopt, "cooking"),
                           postJson(3, std::nullopt, "Travelling light")});
  servePages("CircleApi.getPostList", {{1, list}});
  // Topics and feed are loaded first because the search looks through the posts the feed already
  // holds.
  settled(circleTopicListProvider("circle"));
  settled(circleListProvider({"circle", CircleListType::publish, std::nullopt}));
  auto sub = c.listen(circleSearchListProvider("circle"), [](auto*, auto&) {});
  auto& search = c.notifier(circleSearchListProvider("circle"));
  // The log is emptied after loading, so whatever the loop below finds was sent by the search
  // itself. Each such request is reported by its path.
  fx.clearLog();

  run([&] { return search.searchData("TRAV"); });
  std::vector<std::string> found;
  for (const auto& p : c.read(circleSearchListProvider("circle")).posts) found.push_back(p->postId);
  EXPECT_EQ(found, (std::vector<std::string>{"1", "3"}));
  for (const auto& r : fx.log()) ADD_FAILURE() << r.request.path.toStdString();

  run([&] { return search.searchData("TRAV", true); });  // more of the same: kept
  EXPECT_EQ(c.read(circleSearchListProvider("circle")).posts.size(), 2u);
  // An empty keyword clears the results instead of matching all posts.
  run([&] { return search.searchData(""); });
  EXPECT_TRUE(c.read(circleSearchListProvider("circle")).posts.empty());
  EXPECT_EQ(c.read(circleSearchListProvider("circle")).keyword, "");
}

std::vector<std::string> topicIds(const CircleTopicListState& s) {
  std::vector<std::string> ids;
  for (const auto& t : s.topics) ids.push_back(t.topicId);
  return ids;
}

TEST_F(CircleListsTest, TopicsAreHeldInPositionOrderAndANewOneGoesLast) {
  fx.answer("CircleApi.getCircleTopic",
            Answer::ok(Json::array({topic("c", 3), topic("a", 1), topic("b", 2), topic("z", 0)})));
  EXPECT_EQ(topicIds(settled(circleTopicListProvider("circle")).value()),
            (std::vector<std::string>{"z", "a", "b", "c"}));
  // The answer names the new topic by "channel_id" and gives no position. The list must therefore
  // take the id from that field and keep the position it sent: 4, one past the highest held, which
  // is 3.
  fx.answer("CircleApi.createTopic", [](const fake::Request&) {
    return Answer::ok(Json{{"channel_id", "new"}, {"name", "Food"}, {"parent_id", "circle"}});
  });
  auto& topics = c.notifier(circleTopicListProvider("circle"));
  run([&] { return topics.createTopic("c1", "Food"); });
  const auto sent = requestsTo("/v1/circle/circle/topic").back().request;
  EXPECT_EQ(sent.method, "POST");
  // The comparison covers the whole body, so an additional field would fail it; the order of the
  // keys does not matter.
  EXPECT_EQ(sent.json(), (Json{{"community_id", "c1"}, {"name", "Food"}, {"position", 4}, {"type", 12}}));
  const CircleTopicListState s = c.read(circleTopicListProvider("circle")).value();
  EXPECT_EQ(topicIds(s), (std::vector<std::string>{"z", "a", "b", "c", "new"}));
  EXPECT_EQ(s.topics.back().name, "Food");
  EXPECT_EQ(s.topics.back().position, 4);
}

TEST_F(CircleListsTest, RefusedTopicChangesRaiseAndChangeNothing) {
  fx.answer("CircleApi.getCircleTopic", Answer::ok(Json::array({topic("a", 0), topic("b", 1)})));
  settled(circleTopicListProvider("circle"));
  auto& topics = c.notifier(circleTopicListProvider("circle"));
  fx.answer("CircleApi.createTopic", Answer::fail(1012, "no right"));
  fx.answer("CircleApi.deleteTopic", Answer::fail(1012, "no right"));
  fx.answer("CircleApi.positionTopic", Answer::fail(1012, "no right"));
  EXPECT_THROW(run([&] { return topics.createTopic("c1", "Food"); }), dal::HttpBusinessError);
  fx.answer("CircleApi.createTopic", Answer::ok());  // accepted without the new channel
  // There is no id to build a topic from, so creating must raise rather than add an empty row. The
  // kind of exception is left open here, unlike for the refusals.
  EXPECT_ANY_THROW(run([&] { return topics.createTopic("c1", "Food"); }));
  EXPECT_THROW(run([&] { return topics.deleteTopic("circle", "a"); }), dal::HttpBusinessError);
  EXPECT_THROW(run([&] { return topics.positionTopic("circle", {}); }), dal::HttpBusinessError);
  // Checked once after all the refusals, so a row added, removed or moved by one of them would
  // show here.
  EXPECT_EQ(topicIds(c.read(circleTopicListProvider("circle")).value()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CircleListsTest, SwappedPositionsAreSentAndShownAndDeletingTheLastLeavesNone) {
  fx.answer("CircleApi.getCircleTopic", Answer::ok(Json::array({topic("a", 0), topic("b", 1)})));
  // `held` is a copy, so swapping the positions in it leaves the provider's own list untouched
  // until positionTopic() is called.
  auto held = settled(circleTopicListProvider("circle")).value().topics;
  std::swap(held[0].position, held[1].position);
  fx.answer("CircleApi.positionTopic", Answer::ok());
  fx.answer("CircleApi.deleteTopic", Answer::ok());
  auto& topics = c.notifier(circleTopicListProvider("circle"));
  // The vector still runs a, b while the positions are now 1 and 0. The request keeps the order
  // passed in, whereas the shown list is sorted again and becomes b, a.
  run([&] { return topics.positionTopic("circle", held); });
  EXPECT_EQ(requestsTo("/v1/circle/position/circle").back().request.json(),
            (Json{{"channels", Json::array({{{"channel_id", "a"}, {"position", 1}}, {{"channel_id", "b"}, {"position", 0}}})}}));
  EXPECT_EQ(topicIds(c.read(circleTopicListProvider("circle")).value()), (std::vector<std::string>{"b", "a"}));
  run([&] { return topics.deleteTopic("circle", "a"); });
  run([&] { return topics.deleteTopic("circle", "b"); });
  EXPECT_TRUE(c.read(circleTopicListProvider("circle")).value().topics.empty());
  EXPECT_EQ(requestsTo("/v1/circle/circle/topic/b").back().request.method, "DELETE");
}

}  // namespace
}  // namespace korvella::bl
