// The circle client against the fake.
#include "data_access_layer/src/api/circle_api.h"

#include <QtCore/QTimer>

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

using namespace models;

// Checks, call by call, which request a CircleApi client sends and how it reads the reply; further
// tests cover unreadable replies, a refusal, a time-out and a cancel. Each table row pairs a reply
// with a coroutine that makes one call and the request that call must produce. The table is built
// anew whenever circleCases is called, so the registration object and the table test share no
// rows. The other tests set a method's answer by name before they call it, and replace it before
// the next step.
Json postJson(const std::string& id) {
  return Json{{"post_id", id}, {"author", Json{{"user_id", "9"}}}, {"content", "hi"}};
}
// The comment hangs on post "5", which the getComment row reads back as postId. It has no content
// key, so the rows using it also show that a comment without content can be read.
Json commentJson(const std::string& id) {
  return Json{{"comment_id", id}, {"post_id", "5"}, {"author", Json{{"user_id", "9"}}}};
}
// Built outside the coroutines: GCC rejects string literals in nested
// aggregate initialisers there.
PositionTopicBody newOrder() { return PositionTopicBody{{{"78", 0}, {"77", 1}}}; }

// Wraps statements in a coroutine with its own client. The lambda captures nothing: fx is a
// parameter and api lives in the coroutine frame, so both survive a suspension as long as the
// fixture outlives the task. Being variadic, the macro accepts commas outside parentheses. A body
// needs a co_await or co_return to be a coroutine at all. gtest's ASSERT macros expand to a plain
// return, which a coroutine rejects, so a row that must stop early uses EXPECT and then a guarded
// co_return.
#define CALL(...)                           \
  [](ApiFixture& fx) -> QCoro::Task<void> { \
    CircleApi api(fx.main());               \
    __VA_ARGS__                             \
  }

// A row lists method name, what is checked, reply, call, and the expected verb, path, query pairs
// and body. Rows with std::nullopt as the reply name installContentSamples as a last field
// instead. Optional query values vanish when unset: topic "77" and page 2 give topic_id, page,
// size, order_by_hot, while without them the query starts at size.
std::vector<ApiCase> circleCases() {
  // Replies differ in what counts as empty: an object in place of the post list reads as an empty
  // list, but null leaves r.data without a value. In bodies, unset fields are dropped while zero
  // is kept: display 1 alone makes a one-key edit, and sendPost still sends display 0. An empty
  // comment content is sent too. createTopic must send type 12 although its row sets no type, and
  // getCircleTopic takes topic "77" without putting it in the request.
  return {
      {"CircleApi.getPostList",
       "no topic, no page: size and order_by_hot only",
       std::nullopt,
       CALL(auto r = co_await api.getPostList("42", false, std::nullopt, 20, std::nullopt);
            EXPECT_EQ(r.data->size(), 1u); if (r.data->empty()) co_return; EXPECT_EQ(r.data->front()->postId, "5001");
            EXPECT_EQ(r.data->front()->channelId, "42");),
       {"GET", "/v1/circle/posts/42", {{"size", "20"}, {"order_by_hot", "false"}}},
       installContentSamples},
      {"CircleApi.getPostList",
       "topic and page, in order; object data is an empty list",
       okWith(Json::object()),
       CALL(auto r = co_await api.getPostList("42", true, 2, 20, std::string("77")); EXPECT_TRUE(r.data);
            if (!r.data) co_return; EXPECT_TRUE(r.data->empty());),
       {"GET", "/v1/circle/posts/42", {{"topic_id", "77"}, {"page", "2"}, {"size", "20"}, {"order_by_hot", "true"}}}},
      {"CircleApi.getPostList",
       "null data is no payload",
       okWith(nullptr),
       CALL(auto r = co_await api.getPostList("42", false, std::nullopt, 20, std::nullopt); EXPECT_FALSE(r.data);),
       {"GET", "/v1/circle/posts/42", {{"size", "20"}, {"order_by_hot", "false"}}}},
      {"CircleApi.getPostDetail",
       "one post",
       std::nullopt,
       CALL(auto r = co_await api.getPostDetail("42", "5"); EXPECT_EQ((*r.data)->postId, "5");),
       {"GET", "/v1/circle/post/42/5"},
       installContentSamples},
      {"CircleApi.getShareCircleInfo",
       "shared post",
       okWith(postJson("5")),
       CALL(auto r = co_await api.getShareCircleInfo("5"); EXPECT_EQ((*r.data)->content, "hi");),
       {"GET", "/v1/circle/shard/post/5"}},
      {"CircleApi.getMyPostList",
       "never sends user_id; no list reads empty",
       okWith(Json{{"total", 0}}),
       CALL(auto r = co_await api.getMyPostList("300", 20, std::nullopt); EXPECT_TRUE(r.data->list.empty());),
       {"GET", "/v1/circle/user/posts", {{"community_id", "300"}, {"size", "20"}}}},
      {"CircleApi.getUserPostList",
       "a user's posts",
       okWith(Json{{"list", Json::array({postJson("5")})}, {"total", 1}}),
       CALL(auto r = co_await api.getUserPostList("42", "9", 1, 20); EXPECT_EQ(r.data->total, 1);
            EXPECT_EQ(r.data->list.at(0)->postId, "5");),
       {"GET", "/v1/circle/42/9/moments", {{"page", "1"}, {"size", "20"}}}},
      {"CircleApi.sendPost",
       "the publish body",
       okWith(postJson("5")),
       CALL(SendPostBody b; b.title = "T"; b.content = "C"; b.postType = "image"; b.attachments = "[]"; b.display = 0;
            auto r = co_await api.sendPost("42", b, dal::RequestOptions()); EXPECT_EQ((*r.data)->postId, "5");),
       {"POST",
        "/v1/circle/post/42",
        {},
        Json{{"title", "T"}, {"content", "C"}, {"post_type", "image"}, {"attachments", "[]"}, {"display", 0}}}},
      {"CircleApi.editPost",
       "visibility only: one key",
       okWith(nullptr),
       CALL(SendPostBody b; b.display = 1; co_await api.editPost("42", "5", b);),
       {"PATCH", "/v1/circle/post/42/5", {}, Json{{"display", 1}}}},
      {"CircleApi.deletePost",
       "delete",
       okWith(nullptr),
       CALL(co_await api.deletePost("42", "5");),
       {"DELETE", "/v1/circle/post/42/5"}},
      {"CircleApi.postTop",
       "pin",
       okWith(nullptr),
       CALL(co_await api.postTop("42", "5");),
       {"POST", "/v1/circle/post/top/42/5"}},
      {"CircleApi.postCancelTop",
       "unpin",
       okWith(nullptr),
       CALL(co_await api.postCancelTop("42", "5");),
       {"DELETE", "/v1/circle/post/top/42/5"}},
      {"CircleApi.postLike",
       "like",
       okWith(nullptr),
       CALL(co_await api.postLike("42", "5");),
       {"POST", "/v1/circle/post/like/42/5"}},
      {"CircleApi.postCancelLike",
       "unlike",
       okWith(nullptr),
       CALL(co_await api.postCancelLike("42", "5");),
       {"DELETE", "/v1/circle/post/like/42/5"}},
      {"CircleApi.getPostLikeList",
       "likers",
       okWith(Json{{"is_liked", true}, {"user", Json::array({Json{{"user_id", "3"}}})}}),
       CALL(auto r = co_await api.getPostLikeList("42", "5", 1, 20); EXPECT_TRUE(r.data->isLiked);
            EXPECT_EQ(r.data->user.at(0).userId, "3");),
       {"GET", "/v1/circle/post/like/42/5", {{"page", "1"}, {"size", "20"}}}},
      {"CircleApi.getPostComments",
       "first page",
       std::nullopt,
       CALL(auto r = co_await api.getPostComments("5", std::nullopt, 20); EXPECT_EQ(r.data->at(0).commentId, "6001");),
       {"GET", "/v1/circle/posts/5/comments", {{"size", "20"}}},
       installContentSamples},
      {"CircleApi.sendComment",
       "an empty content is still sent",
       std::nullopt,
       CALL(SendCommentsBody body; auto r = co_await api.sendComment("5", body); EXPECT_EQ(r.data->content, "");),
       {"POST", "/v1/circle/posts/5/comments", {}, Json{{"content", ""}}},
       installContentSamples},
      {"CircleApi.getPostSubComments",
       "replies",
       okWith(Json::array({commentJson("c2")})),
       CALL(auto r = co_await api.getPostSubComments("c1", 2, 20); EXPECT_EQ(r.data->at(0).commentId, "c2");),
       {"GET", "/v1/circle/comments/c1/replies", {{"page", "2"}, {"size", "20"}}}},
      {"CircleApi.getComment",
       "focus",
       okWith(commentJson("c1")),
       CALL(auto r = co_await api.getComment("c1"); EXPECT_EQ(r.data->postId, "5");),
       {"GET", "/v1/circle/comments/c1/focus"}},
      {"CircleApi.deleteComment",
       "remaining count",
       okWith(Json{{"comment_number", 3}}),
       CALL(auto r = co_await api.deleteComment("c1"); EXPECT_EQ(r.data->commentNumber, 3);),
       {"DELETE", "/v1/circle/comments/c1"}},
      {"CircleApi.commentLike",
       "like a comment",
       okWith(nullptr),
       CALL(co_await api.commentLike("42", "c1");),
       {"POST", "/v1/circle/comments/like/42/c1"}},
      {"CircleApi.commentCancelLike",
       "unlike a comment",
       okWith(nullptr),
       CALL(co_await api.commentCancelLike("42", "c1");),
       {"DELETE", "/v1/circle/comments/like/42/c1"}},
      {"CircleApi.getCircleTopic",
       "never sends topic_id",
       okWith(Json::array({Json{
           {"name", "Cats"}, {"post_like_number", 1}, {"post_number", 2}, {"post_pv_number", 3}, {"topic_id", "77"}}})),
       CALL(auto r = co_await api.getCircleTopic("42", std::string("77")); EXPECT_EQ(r.data->at(0).topicId, "77");),
       {"GET", "/v1/circle/topic/42"}},
      {"CircleApi.createTopic",
       "topic body",
       okWith(Json{{"channel_id", "78"}, {"name", "Dogs"}, {"parent_id", "42"}}),
       CALL(CreateTopicBody body; body.communityId = "300"; body.name = "Dogs"; body.position = 1;
            auto r = co_await api.createTopic("42", body); EXPECT_EQ(r.data->channelId, "78");),
       {"POST",
        "/v1/circle/42/topic",
        {},
        Json{{"community_id", "300"}, {"name", "Dogs"}, {"position", 1}, {"type", 12}}}},
      {"CircleApi.deleteTopic",
       "delete topic",
       okWith(nullptr),
       CALL(co_await api.deleteTopic("42", "78");),
       {"DELETE", "/v1/circle/42/topic/78"}},
      {"CircleApi.positionTopic",
       "new order",
       okWith(nullptr),
       CALL(const auto body = newOrder(); co_await api.positionTopic("42", body);),
       {"PATCH",
        "/v1/circle/position/42",
        {},
        Json{{"channels", Json::array({Json{{"channel_id", "78"}, {"position", 0}},
                                       Json{{"channel_id", "77"}, {"position", 1}}})}}}},
  };
}
#undef CALL

// Constructed during static initialisation, without any test running. It is handed the function,
// not a finished table, so circleCases must not depend on globals of other translation units.
const RegisterCases kCircleCases("CircleApi", circleCases);

// The range-for keeps the temporary vector alive until the loop ends. The rows share this test's
// fixture, so each runs after whatever the earlier rows set up.
TEST_F(ApiTest, CircleApiCases) {
  for (const auto& c : circleCases()) runCase(fx, c);
}

TEST_F(ApiTest, CircleApiFailures) {
  CircleApi api(fx.main());
  // An author without post_id must fail to decode, not yield a post with an empty id.
  fx.answer("CircleApi.getPostDetail", okWith(Json{{"author", Json{{"user_id", "9"}}}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getPostDetail("42", "5"); }));
  // A total without list fails here, although getMyPostList reads the same omission as an empty
  // list.
  fx.answer("CircleApi.getUserPostList", okWith(Json{{"total", 1}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getUserPostList("42", "9", 1, 20); }));
  // The only entry has display 9, where the publish rows use 0 and 1. A single unreadable post
  // fails the whole list; it is not skipped.
  fx.answer("CircleApi.getPostList",
            okWith(Json::array({Json{{"post_id", "1"}, {"author", Json{{"user_id", "9"}}}, {"display", 9}}})));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getPostList("42", false, std::nullopt, 20, std::nullopt); }));
  // A refusal by the service surfaces as ServiceBusinessError with its code, distinct from
  // decoding and HTTP errors.
  fx.answer("CircleApi.postLike", fake::Answer::fail(1033, "Post deleted"));
  auto refused = failure<ServiceBusinessError>([&] { return api.postLike("42", "5"); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, 1033);
}

// A publish may take longer than the client's time-outs; only the caller's
// token ends it early. Ordinary circle requests keep the time-outs and are
// not retried.
TEST_F(ApiTest, CircleApiSendPostOutlivesTheClientTimeoutAndEndsOnCancel) {
  dal::TransportSettings settings;
  settings.keys = {QStringLiteral("T3stAppKey0123456789abcd"), QStringLiteral("T3stSecret0123456789wxyz")};
  // The delays below are chosen around this 300 ms: 900 overruns it, 5000 far overruns it, and the
  // cancel at 200 comes before it.
  settings.timeout = std::chrono::milliseconds(300);
  // Completes at once, so a wait made through this hook adds no real time to the test.
  settings.sleep = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
  settings.waitConnected = []() -> QCoro::Task<void> { co_return; };
  dal::setTransportSettings(settings);
  dal::initializeDio({{"X-Locale", "en_US"}});
  CircleApi api(fx.main());

  // Counts requests reaching the fake; a retry after the time-out would raise it above 1.
  int detailCalls = 0;
  fx.answer("CircleApi.getPostDetail", [&](const fake::Request&) {
    ++detailCalls;
    fake::Answer a = okWith(postJson("5"));
    a.delay = std::chrono::milliseconds(900);
    return a;
  });
  auto timedOut = failure<dal::HttpError>([&] { return api.getPostDetail("42", "5"); });
  ASSERT_TRUE(timedOut);
  EXPECT_EQ(timedOut->type, dal::HttpErrorType::receiveTimeout);
  EXPECT_EQ(detailCalls, 1);

  fx.answer("CircleApi.sendPost", [](const fake::Request&) {
    fake::Answer a = okWith(postJson("5"));
    // The same 900 ms delay that just timed out getPostDetail, so a normal result here shows that
    // sendPost is not bound by the 300 ms.
    a.delay = std::chrono::milliseconds(900);
    return a;
  });
  dal::RequestOptions options;
  // This token is left uncancelled: merely having one must not end the request.
  options.cancelToken = std::make_shared<dal::CancelToken>();
  auto r = run([&] { return api.sendPost("42", SendPostBody{}, options); });
  EXPECT_EQ((*r.data)->postId, "5");

  fx.answer("CircleApi.sendPost", [](const fake::Request&) {
    fake::Answer a = okWith(postJson("5"));
    a.delay = std::chrono::milliseconds(5000);
    return a;
  });
  auto token = std::make_shared<dal::CancelToken>();
  // Replaces the token of the finished request, so the cancel concerns this publish alone.
  options.cancelToken = token;
  // Armed before the call, because failure returns only once the outcome is known. The lambda
  // holds its own shared pointer, which keeps the token alive until the timer fires.
  QTimer::singleShot(200, [token] { token->cancel(); });
  auto cancelled = failure<dal::HttpError>([&] { return api.sendPost("42", SendPostBody{}, options); });
  ASSERT_TRUE(cancelled);
  // The type matters: a receiveTimeout here would mean that the client's limit, not the token, had
  // ended the publish.
  EXPECT_EQ(cancelled->type, dal::HttpErrorType::cancel);
}

}  // namespace
}  // namespace korvella::api::testing
