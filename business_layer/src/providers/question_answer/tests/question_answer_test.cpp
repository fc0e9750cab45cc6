// Question lists, question and answer details against the loopback service,
// over user 42's real database.
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "business_layer/src/providers/question_answer/question_list.h"

namespace korvella::bl {
namespace {

using fake::Answer;
using fake::Json;
using korvella::testing::run;
using question_answer::AnswerDetailKey;
using question_answer::answerDetailProvider;
using question_answer::QuestionDetailKey;
using question_answer::questionDetailProvider;

// The starting counts matter to the tests: 0 likes and 2 comments are what the later sums begin
// from.
Json thread(int id) {
  return {{"thread_id", std::to_string(id)}, {"author", {{"user_id", "7"}}}, {"title", "q"}, {"content", "?"},
          {"channel_id", "qc"}, {"like_number", 0}, {"comment_number", 2}};
}

// Half open: threads(0, 5) holds ids 0 to 4 with a total of 5, so each id is also its index in the
// loaded list.
Json threads(int from, int to) {
  Json list = Json::array();
  for (int i = from; i < to; ++i) list.push_back(thread(i));
  return Json{{"list", list}, {"total", to - from}};
}

// `quote` fills only quote_l1 and is left out when empty; a test that needs a deeper comment adds
// quote_l2 itself. The thread id is fixed to "1", the question the details are opened for.
Json answer(const std::string& id, std::string quote = "") {
  Json a{{"answer_id", id}, {"thread_id", "1"}, {"author", {{"user_id", "a" + id}}}, {"content", "a " + id}};
  if (!quote.empty()) a["quote_l1"] = quote;
  return a;
}

class QuestionAnswerTest : public testing::CommunityStateTest {};

TEST_F(QuestionAnswerTest, AListSendsItsFilterOnlyWhenChosenAndKeepsItsQuestionsOnAFailedRefresh) {
  fx.answer("QuestionAnswerApi.getAllPostList", Answer::ok(threads(0, 5)));
  const QuestionListKey key{"qc", models::QuestionListType::all};
  // `s` shares the notifier's state, so later checks see its changes without reading the provider
  // again.
  auto s = settled(questionListProvider(key)).value();
  EXPECT_EQ(s->list.size(), 5u);
  EXPECT_EQ(s->page, 2);
  auto& list = c.notifier(questionListProvider(key));

  // False and absent must stay apart: one asks for unresolved questions, the other for no filter
  // at all.
  struct Case {
    std::optional<bool> resolve;
    const char* sent;  // nullptr: left out
  } cases[] = {{true, "true"}, {false, "false"}, {std::nullopt, nullptr}};
  for (const auto& k : cases) {
    // Emptied for each case, so the wait and back() below can only meet this case's request.
    fx.clearLog();
    run([&] { return list.updateOrder(k.resolve, QuestionOrderType::mostAsk); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fx.log().empty(); }, 10000));
    EXPECT_EQ(fx.log().back().request.queryValue("order"), "most_ask");
    const auto r = fx.log().back().request;
    // Searches the query by name, because the point is whether the parameter was sent at all,
    // whatever its value.
    bool present = false;
    for (const auto& q : r.query) present = present || q.first == "resolve";
    EXPECT_EQ(present, k.sent != nullptr);
    if (k.sent) {
      EXPECT_EQ(r.queryValue("resolve"), k.sent);
    }
  }
  QTest::qWait(50);
  EXPECT_EQ(run([&] { return list.loadData(true); }), LoadResult::success);
  // Five questions are fewer than a full page of 20, so this is the end. All five are already
  // held, yet the page moves from 2 to 3 because the request was answered.
  EXPECT_EQ(run([&] { return list.loadData(false); }), LoadResult::noMore);
  EXPECT_EQ(s->page, 3);
  fx.answer("QuestionAnswerApi.getAllPostList", Answer::fail(1001, "busy"));
  EXPECT_EQ(run([&] { return list.loadData(true); }), LoadResult::fail);
  // The failed refresh never reached the clear, so the five old rows still stand.
  EXPECT_EQ(s->list.size(), 5u);

  int notified = 0;
  auto counting = c.listen(questionListProvider(key), [&](auto*, auto&) { ++notified; });
  // Id 99 is not among 0 to 4, so updatePost finds no row and must not notify.
  auto other = models::QuestionPostModel::fromJson(thread(99));
  run([&] { return list.updatePost(other); });
  EXPECT_EQ(notified, 0);
  auto edited = models::QuestionPostModel::fromJson(thread(3));
  edited->likeNumber = 8;
  run([&] { return list.updatePost(edited); });
  EXPECT_EQ(notified, 1);
  // Read through the list, since updatePost puts a changed copy in the row and leaves the earlier
  // record alone.
  EXPECT_EQ(s->list[3]->likeNumber, 8);
}

TEST_F(QuestionAnswerTest, QuestionReactionsChangeOnlyAfterSuccessAndAGoneQuestionCanLeaveTheFavourites) {
  fx.answer("QuestionAnswerApi.getPostDetail", Answer::ok(thread(1)));
  fx.answer("QuestionAnswerApi.getPostComments", Answer::ok(Json::array({answer("x")})));
  const QuestionDetailKey key{"qc", "1"};
  auto s = settled(questionDetailProvider(key)).value();
  auto& detail = c.notifier(questionDetailProvider(key));
  fx.answer("QuestionAnswerApi.postReaction", Answer::fail(1001, "no"));
  // The refusal has to reach the caller, and the flag must not have been flipped ahead of the
  // answer.
  EXPECT_THROW(run([&] { return detail.postLike(); }), dal::HttpBusinessError);
  EXPECT_FALSE(s->model->isLiked);
  fx.answer("QuestionAnswerApi.postReaction", Answer::ok());
  run([&] { return detail.postLike(); });
  // `reaction` is the wanted value, the inverse of the false held until now, and type 0 is the
  // like.
  EXPECT_EQ(fx.log().back().request.json(), (Json{{"reaction", true}, {"thread_id", "1"}, {"type", 0}}));
  // The same call takes the like back: the count goes from 0 to 1 and returns to 0.
  run([&] { return detail.postLike(); });
  EXPECT_FALSE(s->model->isLiked);
  EXPECT_EQ(s->model->likeNumber, 0);

  std::vector<OperateType> fired;
  auto events = GlobalEvents::instance().listen<GlobalEventCircleOperate>(
      [&](const GlobalEventCircleOperate& e) { fired.push_back(e.operation); });
  fx.answer("QuestionAnswerApi.editPost", Answer::ok());
  fx.answer("QuestionAnswerApi.postRecommend", Answer::ok());
  run([&] { return detail.modifyPostSetting(std::nullopt, 3600); });
  EXPECT_EQ(fx.log().back().request.method, "PUT");
  EXPECT_TRUE(fx.log().back().request.json().empty() || fx.log().back().request.json() == Json::object());
  // The number 1 goes out as `true`, and the accepted change leaves a positive recommendAt in the
  // model.
  run([&] { return detail.modifyPostSetting(std::nullopt, std::nullopt, 1); });
  EXPECT_EQ(fx.log().back().request.json(), (Json{{"recommend", true}, {"thread_id", "1"}}));
  EXPECT_GT(s->model->recommendAt.value_or(0), 0);
  // Pending events must be delivered before the listener is cancelled, or `fired` could lack the
  // ones checked below.
  GlobalEvents::instance().deliverPending();
  events.cancel();
  // Stops the test before `size() - 2`, an unsigned value, could wrap around. Only the last two
  // events are compared, so earlier ones do no harm.
  ASSERT_GE(fired.size(), 2u);
  EXPECT_EQ(fired[fired.size() - 2], OperateType::refreshList);
  EXPECT_EQ(fired.back(), OperateType::update);

  // Code 2700 is in QuestionDetail's first missing list, so this detail settles with a value. A
  // second key is used because question 1 is already built.
  fx.answer("QuestionAnswerApi.getPostDetail", Answer::fail(2700, "gone"));
  fx.answer("QuestionAnswerApi.postFavorite", Answer::ok());
  const QuestionDetailKey goneKey{"qc", "2"};
  auto gone = settled(questionDetailProvider(goneKey)).value();
  EXPECT_TRUE(gone->missing);
  // The caller supplies the current value, so the request can be formed without a loaded question:
  // false goes in, true is sent and returned.
  EXPECT_TRUE(run([&] { return c.notifier(questionDetailProvider(goneKey)).postFavorite(false); }));
  EXPECT_EQ(fx.log().back().request.json(), (Json{{"favorite", true}, {"thread_id", "2"}}));
}

TEST_F(QuestionAnswerTest, AnAnswerRemovesItsDraftAndAReplyToAnUnknownCommentGoesLast) {
  fx.answer("QuestionAnswerApi.getPostDetail", Answer::ok(thread(1)));
  fx.answer("QuestionAnswerApi.getPostComments", Answer::ok(Json::array({answer("x")})));
  fx.answer("QuestionAnswerApi.sendComment", Answer::ok(answer("y")));
  // The draft's key joins channel and post id with an underscore, matching the detail key {"qc",
  // "1"} below.
  auto draftSub = c.listen(draftProvider("qc_1"), [](auto*, auto&) {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(draftProvider("qc_1")).isLoading(); }, 10000));
  run([&] { return c.notifier(draftProvider("qc_1")).upsert("half an answer"); });
  // Makes sure a draft exists, since its absence at the end would otherwise prove nothing.
  ASSERT_TRUE(c.read(draftProvider("qc_1")).value());

  const QuestionDetailKey key{"qc", "1"};
  auto s = settled(questionDetailProvider(key)).value();
  auto mine = std::make_shared<models::CommentModel>();
  mine->content = "an answer";
  run([&] { return c.notifier(questionDetailProvider(key)).sendComment(mine); });
  // A new answer stands first and carries the id from the service's reply, not one of its own.
  EXPECT_EQ(s->comments.front()->commentId, "y");
  // The 2 from thread() plus the answer just sent.
  EXPECT_EQ(s->model->commentNumber, 3);
  // Waited for, as the removal may finish later than sendComment does.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(draftProvider("qc_1")).value(); }, 10000));

  fx.answer("QuestionAnswerApi.getAnswerDetail", Answer::ok(answer("x")));
  fx.answer("QuestionAnswerApi.commentList", Answer::ok(Json::array({answer("c1", "x"), answer("c2", "x")})));
  fx.answer("QuestionAnswerApi.sendComment", [](const fake::Request&) {
    Answer slow = Answer::fail(1001, "later");
    slow.delay = std::chrono::milliseconds(50);
    return slow;
  });
  const AnswerDetailKey answerKey{"qc", "1", "x"};
  auto a = settled(answerDetailProvider(answerKey)).value();
  auto reply = std::make_shared<models::CommentModel>();
  reply->content = "a reply";
  // Neither c1 nor c2 has the id "nobody", so there is no comment to place the reply under.
  EXPECT_THROW(run([&] { return c.notifier(answerDetailProvider(answerKey)).sendComment(reply, "nobody"); }),
               dal::HttpBusinessError);
  // Two loaded comments plus the failed one, which stays in the list so that it can be sent again.
  ASSERT_EQ(a->comments.size(), 3u);
  // Compares pointers: the list holds the caller's own object, which is why the id and status can
  // be read from `reply`.
  EXPECT_EQ(a->comments.back(), reply);
  EXPECT_EQ(reply->commentId, "2");
  EXPECT_EQ(reply->sendStatus, models::SendStatus::failed);
}

TEST_F(QuestionAnswerTest, AnAnswerPagesRepliesJumpsWithFocusAndSendsOneLikeAtATime) {
  Json first = answer("c1", "x");
  // Four replies counted but one delivered, so c1 must report more to load.
  first["comment_number"] = 4;
  first["comments"] = Json::array({answer("r1", "c1")});
  Json deeper = answer("c2", "x");
  // The quote_l2 makes opensReplies false for c2, although it brings a reply along.
  deeper["quote_l2"] = "x";
  deeper["comments"] = Json::array({answer("r2", "c2")});
  fx.answer("QuestionAnswerApi.getAnswerDetail", [](const fake::Request& r) {
    Json a = answer("x");
    // Answers by the query, so c9 comes back only if the jump really sent its focus.
    if (r.queryValue("focus") == "c9") a = answer("c9", "x");
    return Answer::ok(a);
  });
  fx.answer("QuestionAnswerApi.commentList", Answer::ok(Json::array({first, deeper, answer("c9", "x")})));
  const AnswerDetailKey key{"qc", "1", "x"};
  auto s = settled(answerDetailProvider(key)).value();
  auto& detail = c.notifier(answerDetailProvider(key));
  EXPECT_TRUE(s->subCommentPages.at("c1").hasMore);
  EXPECT_FALSE(s->subCommentPages.count("c2"));  // two levels down: no reply paging

  run([&] { return detail.loadJumpComment("x", "c9"); });
  EXPECT_EQ(fx.log().back().request.queryValue("focus"), "c9");
  // The list was loaded with c9 last; the jump brings it to the front.
  EXPECT_EQ(s->comments.front()->commentId, "c9");

  fx.answer("QuestionAnswerApi.commentLike", [](const fake::Request&) {
    Answer slow = Answer::ok();
    // Long enough for the second postLike to start while the first is still waiting.
    slow.delay = std::chrono::milliseconds(100);
    return slow;
  });
  fx.clearLog();
  // A QCoro task starts running when it is called, not when awaited, so this request is already
  // out when the next line runs.
  auto a = detail.postLike();
  auto b = detail.postLike();  // the first still runs: nothing sent
  // The lambda holds `a` and `b` by reference, which works because run() returns only after both
  // have finished.
  run([&]() -> QCoro::Task<> {
    co_await std::move(a);
    co_await std::move(b);
  });
  EXPECT_EQ(fx.log().size(), 1u);
  EXPECT_TRUE(s->model->isLiked);
  // One like counted once; a second toggle would have ended at 0 again.
  EXPECT_EQ(s->model->likeNumber, 1);

  fx.answer("QuestionAnswerApi.deleteComment", Answer::ok(Json{{"answer_number", 7}}));
  run([&] { return detail.deleteComment("c1"); });
  // Reply r1 arrived under c1 and has to leave the map together with it.
  EXPECT_EQ(s->commentMap.count("r1"), 0u);
  // The count comes from the service's answer_number, not from subtracting one here.
  EXPECT_EQ(s->model->commentNumber, 7);
}

}  // namespace
}  // namespace korvella::bl
