// The question-and-answer client against the fake.
#include "data_access_layer/src/api/question_answer_api.h"

#include <QtCore/QTimer>

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

using namespace models;

Json answerJson(const std::string& id) {
  return Json{{"answer_id", id}, {"thread_id", "8"}, {"author", Json{{"user_id", "9"}}}};
}
const QList<QPair<QString, QString>> kListQuery = {{"order", "latest"}, {"limit", "20"}, {"page", "1"}};
const Json kEmptyPage = Json{{"list", Json::array()}, {"total", 0}};

#define CALL(...)                           \
  [](ApiFixture& fx) -> QCoro::Task<void> { \
    QuestionAnswerApi api(fx.main());       \
    __VA_ARGS__                             \
  }

std::vector<ApiCase> questionCases() {
  return {
      {"QuestionAnswerApi.getAllPostList",
       "resolve null: order, limit, page",
       std::nullopt,
       CALL(auto r = co_await api.getAllPostList("42", 20, "latest", 1, std::nullopt);
            EXPECT_EQ(r.data->list.at(0)->postId, "8001");),
       {"GET", "/v1/question/42/threads", kListQuery},
       installContentSamples},
      {"QuestionAnswerApi.getAllPostList",
       "resolve false is sent",
       okWith(kEmptyPage),
       CALL(co_await api.getAllPostList("42", 20, "most_ask", 2, false);),
       {"GET",
        "/v1/question/42/threads",
        {{"resolve", "false"}, {"order", "most_ask"}, {"limit", "20"}, {"page", "2"}}}},
      {"QuestionAnswerApi.getRecommendPostList",
       "featured",
       okWith(kEmptyPage),
       CALL(co_await api.getRecommendPostList("42", 20, "latest", 1, std::nullopt);),
       {"GET", "/v1/question/42/threads/recommends", kListQuery}},
      {"QuestionAnswerApi.getFavoritesPostList",
       "favourites",
       okWith(kEmptyPage),
       CALL(co_await api.getFavoritesPostList("42", 20, "latest", 1, true);),
       {"GET",
        "/v1/question/42/threads/favorites",
        {{"resolve", "true"}, {"order", "latest"}, {"limit", "20"}, {"page", "1"}}}},
      {"QuestionAnswerApi.getPostDetail",
       "thread_id and status read through the thread reader",
       okWith(Json{{"thread_id", "8"}, {"post_id", "5"}, {"status", 1}, {"author", Json{{"user_id", "9"}}}}),
       CALL(auto r = co_await api.getPostDetail("42", "8"); EXPECT_EQ((*r.data)->postId, "8");
            EXPECT_EQ((*r.data)->isDeleted, true);),
       {"GET", "/v1/question/42/threads/8"}},
      {"QuestionAnswerApi.getShardQuestionDetail",
       "shared thread",
       okWith(Json{{"thread_id", "8"}, {"author", Json{{"user_id", "9"}}}}),
       CALL(co_await api.getShardQuestionDetail("8");),
       {"GET", "/v1/question/shard/threads/8"}},
      {"QuestionAnswerApi.sendQuestion",
       "publish",
       std::nullopt,
       CALL(QuestionSendBody b; b.title = "How?"; b.content = "c"; b.display = 0; b.hasVideo = 0;
            dal::RequestOptions options; auto r = co_await api.sendQuestion("42", b, options);
            EXPECT_EQ(r.data->threadId, "8002");),
       {"POST",
        "/v1/question/42/threads",
        {},
        Json{{"title", "How?"}, {"content", "c"}, {"display", 0}, {"has_video", 0}}},
       installContentSamples},
      {"QuestionAnswerApi.editPost",
       "visibility only",
       okWith(nullptr),
       CALL(QuestionSendBody b; b.display = 1; co_await api.editPost("42", "8", b);),
       {"PUT", "/v1/question/42/threads/8", {}, Json{{"display", 1}}}},
      {"QuestionAnswerApi.deletePost",
       "delete",
       okWith(nullptr),
       CALL(co_await api.deletePost("42", "8");),
       {"DELETE", "/v1/question/42/threads/8"}},
      {"QuestionAnswerApi.postTop",
       "thread_id alone",
       okWith(nullptr),
       CALL(co_await api.postTop("42", "8");),
       {"PATCH", "/v1/question/42/threads/top", {}, Json{{"thread_id", "8"}}}},
      {"QuestionAnswerApi.postRecommend",
       "feature",
       okWith(nullptr),
       CALL(co_await api.postRecommend("42", true, "8");),
       {"PATCH", "/v1/question/42/threads/recommend", {}, Json{{"recommend", true}, {"thread_id", "8"}}}},
      {"QuestionAnswerApi.postFavorite",
       "unfavourite",
       okWith(nullptr),
       CALL(co_await api.postFavorite("42", false, "8");),
       {"PATCH", "/v1/question/42/threads/favorite", {}, Json{{"favorite", false}, {"thread_id", "8"}}}},
      {"QuestionAnswerApi.postReaction",
       "asking the same question is type 1",
       okWith(nullptr),
       CALL(co_await api.postReaction("42", true, "8", 1);),
       {"PATCH", "/v1/question/42/threads/reaction", {}, Json{{"reaction", true}, {"thread_id", "8"}, {"type", 1}}}},
      {"QuestionAnswerApi.getPostComments",
       "object data is an empty list",
       okWith(Json::object()),
       CALL(auto r = co_await api.getPostComments("8", 1, 20); EXPECT_TRUE(r.data); if (!r.data) co_return;
            EXPECT_TRUE(r.data->empty());),
       {"GET", "/v1/question/threads/8/answers", {{"page", "1"}, {"size", "20"}}}},
      {"QuestionAnswerApi.getPostComments",
       "null data is no payload",
       okWith(nullptr),
       CALL(auto r = co_await api.getPostComments("8", std::nullopt, 20); EXPECT_FALSE(r.data);),
       {"GET", "/v1/question/threads/8/answers", {{"size", "20"}}}},
      {"QuestionAnswerApi.sendComment",
       "an answer",
       okWith(answerJson("a1")),
       CALL(SendCommentsBody body; body.content = "Because"; auto r = co_await api.sendComment("8", body);
            EXPECT_EQ(r.data->commentId, "a1"); EXPECT_EQ(r.data->postId, "8");),
       {"POST", "/v1/question/threads/8/answers", {}, Json{{"content", "Because"}}}},
      {"QuestionAnswerApi.getAnswerDetail",
       "without id1: no query",
       okWith(answerJson("a1")),
       CALL(co_await api.getAnswerDetail("a1");),
       {"GET", "/v1/question/answers/a1"}},
      {"QuestionAnswerApi.getAnswerDetail",
       "id1 goes to focus",
       okWith(answerJson("a1")),
       CALL(co_await api.getAnswerDetail("a1", std::string("c9"));),
       {"GET", "/v1/question/answers/a1", {{"focus", "c9"}}}},
      {"QuestionAnswerApi.getShardAnswerDetail",
       "shared answer",
       okWith(answerJson("a1")),
       CALL(co_await api.getShardAnswerDetail("a1");),
       {"GET", "/v1/question/shard/answer/a1"}},
      {"QuestionAnswerApi.commentList",
       "comments of an answer",
       okWith(Json::array({answerJson("c1")})),
       CALL(auto r = co_await api.commentList("a1", 1, 20); EXPECT_EQ(r.data->size(), 1u);),
       {"GET", "/v1/question/answers/a1/comments", {{"page", "1"}, {"size", "20"}}}},
      {"QuestionAnswerApi.getAnswerSubComments",
       "replies",
       okWith(Json::array()),
       CALL(co_await api.getAnswerSubComments("c1", 2, 20);),
       {"GET", "/v1/question/comments/c1/replies", {{"page", "2"}, {"size", "20"}}}},
      {"QuestionAnswerApi.commentLike",
       "like",
       okWith(nullptr),
       CALL(co_await api.commentLike("c1");),
       {"POST", "/v1/question/answers/like/c1"}},
      {"QuestionAnswerApi.cancelCommentLike",
       "the same request as a like",
       okWith(nullptr),
       CALL(co_await api.cancelCommentLike("c1");),
       {"POST", "/v1/question/answers/like/c1"}},
      {"QuestionAnswerApi.deleteComment",
       "remaining answers",
       okWith(Json{{"answer_number", 4}}),
       CALL(auto r = co_await api.deleteComment("a1"); EXPECT_EQ(r.data->answerNumber, 4);),
       {"DELETE", "/v1/question/answers/a1"}},
  };
}
#undef CALL

const RegisterCases kQuestionCases("QuestionAnswerApi", questionCases);

TEST_F(ApiTest, QuestionAnswerApiCases) {
  for (const auto& c : questionCases()) runCase(fx, c);
}

TEST_F(ApiTest, QuestionAnswerApiFailures) {
  QuestionAnswerApi api(fx.main());
  fx.answer("QuestionAnswerApi.getAllPostList", okWith(Json{{"list", Json::array()}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getAllPostList("42", 20, "latest", 1, std::nullopt); }));
  fx.answer("QuestionAnswerApi.getPostDetail", okWith(Json{{"author", Json{{"user_id", "9"}}}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getPostDetail("42", "8"); }));
  fx.answer("QuestionAnswerApi.deleteComment", okWith(Json::object()));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.deleteComment("a1"); }));

  fx.answer("QuestionAnswerApi.sendQuestion", [](const fake::Request&) {
    fake::Answer a = okWith(Json{{"thread_id", "8"}});
    a.delay = std::chrono::milliseconds(5000);
    return a;
  });
  dal::RequestOptions options;
  auto token = std::make_shared<dal::CancelToken>();
  options.cancelToken = token;
  QTimer::singleShot(200, [token] { token->cancel(); });
  auto cancelled = failure<dal::HttpError>([&] { return api.sendQuestion("42", QuestionSendBody{}, options); });
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->type, dal::HttpErrorType::cancel);
}

}  // namespace
}  // namespace korvella::api::testing
