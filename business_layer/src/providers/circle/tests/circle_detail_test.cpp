// A circle post's detail against the loopback service: comment and reply
// paging, the jump, sending, likes, the owner's settings and the events that
// keep the lists in step.
#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/circle/circle_lists.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {
namespace {

using circle::circleDetailProvider;
using fake::Answer;
using fake::Json;
using korvella::testing::run;
using State = PostDetailState<models::PostModel>;

Json comment(const std::string& id, int replies = 0, int64_t count = 0, std::string quote = "") {
  Json c{{"comment_id", id}, {"post_id", "p"}, {"author", {{"user_id", "a" + id}}}, {"content", "c " + id}, {"comment_number", count}};
  if (!quote.empty()) c["quote_l1"] = quote;
  Json embedded = Json::array();
  for (int i = 0; i < replies; ++i) embedded.push_back(comment(id + "." + std::to_string(i), 0, 0, id));
  if (replies) c["comments"] = embedded;
  return c;
}

Json commentsOf(int from, int to, int replies = 0, int64_t count = 0) {
  Json list = Json::array();
  for (int i = from; i < to; ++i) list.push_back(comment(std::to_string(i), replies, count));
  return list;
}

std::vector<std::string> commentIds(const State& s) {
  std::vector<std::string> ids;
  for (const auto& c : s.comments) ids.push_back(c->commentId);
  return ids;
}

class CircleDetailTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    post = {{"post_id", "p"}, {"author", {{"user_id", "7"}}}, {"content", "hi"}, {"channel_id", "circle"},
            {"like_number", 0}, {"comment_number", 5}};
    fx.answer("CircleApi.getPostDetail", [this](const fake::Request&) { return Answer::ok(post); });
    fx.answer("CircleApi.getPostComments", [this](const fake::Request& r) {
      const QString page = r.queryValue("page");
      const int n = page.isEmpty() ? 1 : page.toInt();
      return Answer::ok(pages.count(n) ? pages[n] : Json::array());
    });
    events = GlobalEvents::instance().listen<GlobalEventCircleOperate>(
        [this](const GlobalEventCircleOperate& e) { fired.push_back(e.operation); });
  }
  void TearDown() override {
    events.cancel();
    commentSendingDelay() = std::chrono::milliseconds(500);
    sub = {};
    CommunityStateTest::TearDown();
  }
  const CircleDetailKey key{"circle", "p"};
  // The detail once loaded, watched for the rest of the test.
  std::shared_ptr<State> open() {
    sub = c.listen(circleDetailProvider(key), [](auto*, auto&) {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(circleDetailProvider(key)).isLoading(); }, 10000));
    auto s = c.read(circleDetailProvider(key)).value();
    s->rowsChanged = [this](const RowChange& r) { rowsSeen.push_back(r); };
    return s;
  }
  circle::CircleDetail& detail() { return c.notifier(circleDetailProvider(key)); }
  int requestsEndingWith(const QString& tail) {
    int n = 0;
    for (const auto& r : fx.log())
      if (r.request.path.endsWith(tail)) ++n;
    return n;
  }
  void deliver() {
    GlobalEvents::instance().deliverPending();
    QCoreApplication::processEvents();
  }
  Json post;
  std::map<int, Json> pages;
  provider::Subscription sub;
  GlobalEventSubscription events;
  std::vector<OperateType> fired;
  std::vector<RowChange> rowsSeen;
};

TEST_F(CircleDetailTest, APageIsFlattenedWithItsRepliesAndPagedUntilShort) {
  pages[1] = commentsOf(0, 20, 3, 3);
  pages[1][1]["comment_number"] = 10;
  auto s = open();
  ASSERT_EQ(s->comments.size(), 80u);
  const auto ids = commentIds(*s);
  EXPECT_EQ((std::vector<std::string>(ids.begin(), ids.begin() + 5)),
            (std::vector<std::string>{"0", "0.0", "0.1", "0.2", "1"}));
  EXPECT_TRUE(s->hasMore);
  EXPECT_EQ(s->page, 2);
  EXPECT_FALSE(s->isLoading);
  EXPECT_FALSE(s->subCommentPages.at("0").hasMore);
  EXPECT_TRUE(s->subCommentPages.at("1").hasMore);
  EXPECT_FALSE(s->subCommentPages.count("0.0"));
  EXPECT_EQ(c.read(userProvider("a1.2"))->userId, "a1.2");

  run([&] { return detail().loadCommentList(); });
  EXPECT_FALSE(s->hasMore);
  EXPECT_EQ(s->page, 3);
  EXPECT_EQ(s->comments.size(), 80u);
  EXPECT_EQ(c.read(circleDetailProvider(key)).value(), s);  // one record for the provider's life
}

TEST_F(CircleDetailTest, ReplyPagingInsertsOnlyUnseenRepliesAtTheIndex) {
  pages[1] = commentsOf(0, 2, 2, 5);
  auto s = open();
  fx.answer("CircleApi.getPostSubComments", [](const fake::Request& r) {
    EXPECT_EQ(r.queryValue("page"), "1");
    return Answer::ok(Json::array({comment("0.1", 0, 0, "0"), comment("0.5", 0, 0, "0"), comment("0.6", 0, 0, "0")}));
  });
  rowsSeen.clear();
  run([&] { return detail().loadSubCommentList("0", 3); });
  EXPECT_EQ(commentIds(*s), (std::vector<std::string>{"0", "0.0", "0.1", "0.5", "0.6", "1", "1.0", "1.1"}));
  EXPECT_FALSE(s->subCommentPages.at("0").hasMore);
  EXPECT_EQ(s->subCommentPages.at("0").page, 2);
  ASSERT_EQ(rowsSeen.size(), 2u);
  EXPECT_EQ(rowsSeen[0].first, 3);
  EXPECT_EQ(rowsSeen[1].first, 4);
  run([&] { return detail().loadSubCommentList("0", 3); });  // no more: no request
  EXPECT_EQ(requestsEndingWith("/replies"), 1);
}

TEST_F(CircleDetailTest, AJumpMovesTheTargetAndItsEmbeddedRepliesToTheTop) {
  pages[1] = Json::array({comment("a"), comment("b", 2, 3), comment("c")});
  pages[1][1]["comments"].push_back(comment("b.x", 0, 0, "b"));  // a reply the jump answer does not embed
  auto s = open();
  fx.answer("CircleApi.getComment", Answer::ok(comment("b", 2, 3)));
  run([&] { return detail().loadJumpComment("b"); });
  EXPECT_EQ(commentIds(*s), (std::vector<std::string>{"b", "b.0", "b.1", "a", "c"}));
  EXPECT_TRUE(s->jumped);
  EXPECT_TRUE(s->topComment());
  EXPECT_EQ(s->commentMap.count("b.x"), 0u);
}

TEST_F(CircleDetailTest, RefusedPostsEndTheLoadAsMissingOrAPlaceholder) {
  struct Case {
    int code;
    bool missing;
    bool placeholder;
  } cases[] = {{1002, true, false}, {2700, true, false}, {2023, false, true}, {2420, false, true}};
  for (const auto& k : cases) {
    fx.answer("CircleApi.getPostDetail", Answer::fail(k.code, "gone"));
    fx.clearLog();
    c.invalidate(circleDetailProvider(key));
    auto s = open();
    EXPECT_EQ(s->missing, k.missing) << k.code;
    EXPECT_EQ(s->model.has_value(), k.placeholder) << k.code;
    if (s->model) {
      EXPECT_EQ(s->model->postId, "");
    }
    EXPECT_EQ(requestsEndingWith("/comments"), 0) << k.code;
  }
  fx.answer("CircleApi.getPostDetail", Answer::fail(1001, "busy"));
  c.invalidate(circleDetailProvider(key));
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(circleDetailProvider(key)).hasError(); }, 10000));
}

TEST_F(CircleDetailTest, ARefusedCommentStaysFailedAndItsResendIsNotInsertedTwice) {
  pages[1] = Json::array({comment("a")});
  auto s = open();
  commentSendingDelay() = std::chrono::milliseconds(1);
  fx.answer("CircleApi.sendComment", [](const fake::Request&) {
    Answer refused = Answer::fail(1001, "slow down");
    refused.delay = std::chrono::milliseconds(100);
    return refused;
  });
  auto mine = std::make_shared<models::CommentModel>();
  mine->content = "hello";
  mine->quoteL1 = "zz";
  auto notHeld = std::make_shared<models::CommentModel>();
  notHeld->commentId = "zz";
  std::vector<models::SendStatus> seen;
  auto watch = c.listen(circleDetailProvider(key), [&](auto*, auto&) { seen.push_back(mine->sendStatus); });
  EXPECT_THROW(run([&] { return detail().sendComment(mine, notHeld); }), dal::HttpBusinessError);
  EXPECT_EQ(commentIds(*s), (std::vector<std::string>{"", "a"}));
  EXPECT_EQ(mine->sendStatus, models::SendStatus::failed);
  EXPECT_NE(std::find(seen.begin(), seen.end(), models::SendStatus::sending), seen.end());
  EXPECT_EQ(toasts.back(), "slow down");

  fx.answer("CircleApi.sendComment", [](const fake::Request& r) {
    EXPECT_EQ(r.json(), (Json{{"content", "hello"}, {"quote_l1", "zz"}}));
    return Answer::ok(comment("new"));
  });
  fired.clear();
  run([&] { return detail().sendComment(mine, nullptr, true); });
  deliver();
  EXPECT_EQ(commentIds(*s), (std::vector<std::string>{"new", "a"}));
  EXPECT_EQ(mine->sendStatus, models::SendStatus::sent);
  EXPECT_EQ(s->model->commentNumber, 6);
  EXPECT_TRUE(s->commentMap.count("new"));
  EXPECT_EQ(fired, (std::vector<OperateType>{OperateType::refreshItem}));
}

// The page closes while a send and a page of comments are out: their answers reach a notifier that is gone
// and touch nothing of it.
TEST_F(CircleDetailTest, AnswersArrivingAfterTheDetailClosedTouchNothing) {
  pages[1] = commentsOf(0, 20);
  pages[2] = commentsOf(20, 25);
  open();
  commentSendingDelay() = std::chrono::milliseconds(1);
  fx.answer("CircleApi.sendComment", [](const fake::Request&) {
    Answer a = Answer::ok(comment("new"));
    a.delay = std::chrono::milliseconds(150);
    return a;
  });
  fx.answer("CircleApi.getPostComments", [this](const fake::Request& r) {
    Answer a = Answer::ok(pages[r.queryValue("page").isEmpty() ? 1 : r.queryValue("page").toInt()]);
    a.delay = std::chrono::milliseconds(150);
    return a;
  });
  auto mine = std::make_shared<models::CommentModel>();
  mine->content = "bye";
  circle::CircleDetail& d = detail();
  auto send = d.sendComment(mine, nullptr);
  auto more = d.loadCommentList();
  sub = {};
  QCoreApplication::processEvents();  // unwatched, the detail is disposed at the end of the turn
  ASSERT_TRUE(QTest::qWaitFor([&] { return send.isReady() && more.isReady(); }, 10000));
  EXPECT_TRUE(c.read(circleDetailProvider(key)).isLoading()) << "a later read loads a new detail";
}

TEST_F(CircleDetailTest, LikesCountTheSignedInUserOnceAndARefusalRestoresTheFlag) {
  struct Case {
    Json likeList;
    int64_t likes;
    bool likedAfter;
    int64_t likesAfter;
  } cases[] = {
      {nullptr, 0, true, 1},
      {{{"is_liked", false}, {"user", Json::array({{{"user_id", "42"}}})}}, 4, true, 4},
      {{{"is_liked", true}, {"user", Json::array({{{"user_id", "42"}}})}}, 0, false, 0},
  };
  fx.answer("CircleApi.postLike", Answer::ok());
  fx.answer("CircleApi.postCancelLike", Answer::ok());
  for (const auto& k : cases) {
    post["like_number"] = k.likes;
    if (k.likeList.is_null()) post.erase("like_list"); else post["like_list"] = k.likeList;
    c.invalidate(circleDetailProvider(key));
    auto s = open();
    run([&] { return detail().postLike(); });
    EXPECT_EQ(s->model->likeList->isLiked, k.likedAfter);
    EXPECT_EQ(s->model->likeNumber, k.likesAfter);
    const auto& users = s->model->likeList->user;
    EXPECT_EQ(std::count_if(users.begin(), users.end(), [](const auto& u) { return u.userId == "42"; }),
              k.likedAfter ? 1 : 0);
  }
  fx.answer("CircleApi.postCancelLike", Answer::fail(1001, "no"));
  auto s = c.read(circleDetailProvider(key)).value();
  s->model->likeList->isLiked = true;
  EXPECT_THROW(run([&] { return detail().postLike(); }), dal::HttpBusinessError);
  EXPECT_TRUE(s->model->likeList->isLiked);

  pages[1] = Json::array({comment("a")});
  c.invalidate(circleDetailProvider(key));
  s = open();
  fx.answer("CircleApi.commentLike", Answer::fail(1001, "no"));
  EXPECT_THROW(run([&] { return detail().commentLike(s->comments[0]); }), dal::HttpBusinessError);
  EXPECT_FALSE(s->comments[0]->isLiked);
  EXPECT_EQ(s->comments[0]->likeNumber, 0);
}

TEST_F(CircleDetailTest, SettingsSendTheVisibilityIndexAndAHotTimeExtendsARunningOne) {
  const int64_t now = models::SystemTime::instance().nowMs() / 1000;
  struct Case {
    int64_t recommendAt;
    int64_t expectedFrom;
  } cases[] = {{1000, 4600}, {0, now + 3600}};
  fx.answer("CircleApi.editPost", Answer::ok());
  for (const auto& k : cases) {
    post["recommend_at"] = k.recommendAt;
    c.invalidate(circleDetailProvider(key));
    auto s = open();
    fired.clear();
    run([&] { return detail().modifyPostSetting(models::PostVisible::onlyAdmin, 3600, 0); });
    deliver();
    EXPECT_EQ(fx.log().back().request.json(), (Json{{"display", 2}, {"recommend_at", 3600}, {"recommend", 0}}));
    EXPECT_EQ(s->model->display, models::PostVisible::onlyAdmin);
    EXPECT_GE(*s->model->recommendAt, k.expectedFrom);
    EXPECT_LE(*s->model->recommendAt, k.expectedFrom + 5);
    EXPECT_EQ(s->model->recommend, true);
    EXPECT_EQ(fired, (std::vector<OperateType>{OperateType::refreshList}));
  }
}

TEST_F(CircleDetailTest, DeletingThePostAndACommentReachTheListsAndTheCount) {
  fx.answer("CircleApi.getMyPostList", Answer::ok(Json{{"list", Json::array({post})}, {"total", 1}}));
  auto mine = c.listen(circleMyListProvider({std::nullopt}), [](auto*, auto&) {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(circleMyListProvider({std::nullopt})).hasValue(); }, 10000));
  pages[1] = Json::array({comment("a", 2, 2), comment("b")});
  auto s = open();
  fx.answer("CircleApi.deleteComment", Answer::ok(Json{{"comment_number", 1}}));
  run([&] { return detail().deleteComment(s->comments[0]); });
  EXPECT_EQ(commentIds(*s), (std::vector<std::string>{"b"}));
  EXPECT_EQ(s->model->commentNumber, 1);

  run([&] { return detail().deletePost(); });
  deliver();
  EXPECT_TRUE(c.read(circleMyListProvider({std::nullopt})).value().list.empty());
}

}  // namespace
}  // namespace korvella::bl
