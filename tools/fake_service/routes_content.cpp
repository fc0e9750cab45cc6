/*
 * Declares the endpoint table for circles, activities, questions and answers, and installs fixed
 * sample answers for part of its rows. A row gives a group and a name, and a handler is registered
 * under the two joined by a dot, such as "CircleApi.getPostList", so both spellings must agree.
 * The sample handlers keep nothing: they copy ids from the path into canned records, so sending or
 * deleting here changes no later read. installContentState calls installContentAnswers first and
 * then registers handlers over stored records under many of the same names.
 */
#include "tools/fake_service/routes_content.h"

namespace korvella::fake {

// The table is built on the first call and the same vector is returned by reference each time
// after, so a caller can keep pointers to its rows while the program runs.
const std::vector<Operation>& contentOperations() {
  // A path segment with a leading colon is a parameter, and handlers read it from r.params by that
  // exact name: renaming ":postId" here means changing every r.params.value("postId") that serves
  // the row. commentLike and cancelCommentLike of QuestionAnswerApi share one verb and one path,
  // so a request alone can't tell which was meant. The circle's like and pin pairs share a path
  // too, but differ in verb, POST to set and DELETE to clear, and the stored-state handlers rely
  // on that.
  static const std::vector<Operation> table = {
      {"CircleApi", "getPostList", Host::main, "GET", "/v1/circle/posts/:circleId"},
      {"CircleApi", "getPostDetail", Host::main, "GET", "/v1/circle/post/:circleId/:postId"},
      {"CircleApi", "getShareCircleInfo", Host::main, "GET", "/v1/circle/shard/post/:postId"},
      {"CircleApi", "getMyPostList", Host::main, "GET", "/v1/circle/user/posts"},
      {"CircleApi", "getUserPostList", Host::main, "GET", "/v1/circle/:circleId/:userId/moments"},
      {"CircleApi", "sendPost", Host::main, "POST", "/v1/circle/post/:circleId"},
      {"CircleApi", "editPost", Host::main, "PATCH", "/v1/circle/post/:circleId/:postId"},
      {"CircleApi", "deletePost", Host::main, "DELETE", "/v1/circle/post/:circleId/:postId"},
      {"CircleApi", "postTop", Host::main, "POST", "/v1/circle/post/top/:circleId/:postId"},
      {"CircleApi", "postCancelTop", Host::main, "DELETE", "/v1/circle/post/top/:circleId/:postId"},
      {"CircleApi", "postLike", Host::main, "POST", "/v1/circle/post/like/:circleId/:postId"},
      {"CircleApi", "postCancelLike", Host::main, "DELETE", "/v1/circle/post/like/:circleId/:postId"},
      {"CircleApi", "getPostLikeList", Host::main, "GET", "/v1/circle/post/like/:circleId/:postId"},
      {"CircleApi", "getPostComments", Host::main, "GET", "/v1/circle/posts/:postId/comments"},
      {"CircleApi", "sendComment", Host::main, "POST", "/v1/circle/posts/:postId/comments"},
      {"CircleApi", "getPostSubComments", Host::main, "GET", "/v1/circle/comments/:commentId/replies"},
      {"CircleApi", "getComment", Host::main, "GET", "/v1/circle/comments/:commentId/focus"},
      {"CircleApi", "deleteComment", Host::main, "DELETE", "/v1/circle/comments/:commentId"},
      {"CircleApi", "commentLike", Host::main, "POST", "/v1/circle/comments/like/:circleId/:commentId"},
      {"CircleApi", "commentCancelLike", Host::main, "DELETE", "/v1/circle/comments/like/:circleId/:commentId"},
      {"CircleApi", "getCircleTopic", Host::main, "GET", "/v1/circle/topic/:circleId"},
      {"CircleApi", "createTopic", Host::main, "POST", "/v1/circle/:circleId/topic"},
      {"CircleApi", "deleteTopic", Host::main, "DELETE", "/v1/circle/:circleId/topic/:topicId"},
      {"CircleApi", "positionTopic", Host::main, "PATCH", "/v1/circle/position/:circleId"},

      {"EventApi", "getActivityList", Host::main, "GET", "/v1/channels/:channelId/activities/list/:listType"},
      {"EventApi", "getActivityDetail", Host::main, "GET", "/v2/channels/:channelId/activities/:activityId"},
      {"EventApi", "getActivitySubscribers", Host::main, "GET",
       "/v1/channels/:channelId/activities/:activityId/subscribers"},
      {"EventApi", "getEventExposed", Host::main, "GET", "/v1/channels/:channelId/activities/exposed"},
      {"EventApi", "activityCreat", Host::main, "POST", "/v1/channels/:channelId/activities"},
      {"EventApi", "editActivity", Host::main, "PATCH", "/v1/channels/:channelId/activities/:activityId"},
      {"EventApi", "deleteActivity", Host::main, "DELETE", "/v1/channels/:channelId/activities/:activityId"},
      {"EventApi", "endActivity", Host::main, "PATCH", "/v1/activities/:activityId/end"},
      {"EventApi", "pinActivity", Host::main, "PATCH", "/v1/activities/:activityId/pin"},
      {"EventApi", "setActivityRecommend", Host::main, "PATCH", "/v1/activities/recommend"},
      {"EventApi", "subscribeActivity", Host::main, "POST", "/v1/channels/:channelId/activities/:activityId/subscribe"},
      {"EventApi", "unsubscribeActivity", Host::main, "POST",
       "/v1/channels/:channelId/activities/:activityId/unsubscribe"},
      {"EventApi", "attendActivity", Host::main, "POST", "/v1/channels/:channelId/activities/:activityId/attend"},

      {"QuestionAnswerApi", "getAllPostList", Host::main, "GET", "/v1/question/:channelId/threads"},
      {"QuestionAnswerApi", "getRecommendPostList", Host::main, "GET", "/v1/question/:channelId/threads/recommends"},
      {"QuestionAnswerApi", "getFavoritesPostList", Host::main, "GET", "/v1/question/:channelId/threads/favorites"},
      {"QuestionAnswerApi", "getPostDetail", Host::main, "GET", "/v1/question/:channelId/threads/:threadId"},
      {"QuestionAnswerApi", "getShardQuestionDetail", Host::main, "GET", "/v1/question/shard/threads/:threadId"},
      {"QuestionAnswerApi", "sendQuestion", Host::main, "POST", "/v1/question/:channelId/threads"},
      {"QuestionAnswerApi", "editPost", Host::main, "PUT", "/v1/question/:channelId/threads/:threadId"},
      {"QuestionAnswerApi", "deletePost", Host::main, "DELETE", "/v1/question/:channelId/threads/:threadId"},
      {"QuestionAnswerApi", "postTop", Host::main, "PATCH", "/v1/question/:channelId/threads/top"},
      {"QuestionAnswerApi", "postRecommend", Host::main, "PATCH", "/v1/question/:channelId/threads/recommend"},
      {"QuestionAnswerApi", "postFavorite", Host::main, "PATCH", "/v1/question/:channelId/threads/favorite"},
      {"QuestionAnswerApi", "postReaction", Host::main, "PATCH", "/v1/question/:channelId/threads/reaction"},
      {"QuestionAnswerApi", "getPostComments", Host::main, "GET", "/v1/question/threads/:threadId/answers"},
      {"QuestionAnswerApi", "sendComment", Host::main, "POST", "/v1/question/threads/:threadId/answers"},
      {"QuestionAnswerApi", "getAnswerDetail", Host::main, "GET", "/v1/question/answers/:answerId"},
      {"QuestionAnswerApi", "getShardAnswerDetail", Host::main, "GET", "/v1/question/shard/answer/:answerId"},
      {"QuestionAnswerApi", "commentList", Host::main, "GET", "/v1/question/answers/:answerId/comments"},
      {"QuestionAnswerApi", "getAnswerSubComments", Host::main, "GET", "/v1/question/comments/:commentId/replies"},
      {"QuestionAnswerApi", "commentLike", Host::main, "POST", "/v1/question/answers/like/:commentId"},
      {"QuestionAnswerApi", "cancelCommentLike", Host::main, "POST", "/v1/question/answers/like/:commentId"},
      {"QuestionAnswerApi", "deleteComment", Host::main, "DELETE", "/v1/question/answers/:answerId"},
  };
  return table;
}

namespace {

// Ids are strings here and in the records below, as they are in stored records, so a client can
// parse both alike.
Json author() { return Json{{"user_id", "1001"}, {"nickname", "Ada"}}; }

// The circle's id goes out as "channel_id", the same field stored posts use. A request for
// /v1/circle/post/42/5001 gives post_id "5001" and channel_id "42". The time is a constant in
// seconds, so repeated runs return identical records.
Json samplePost(const QString& circleId, const QString& postId) {
  return Json{{"post_id", postId.toStdString()},
              {"author", author()},
              {"content", "Hello circle"},
              {"post_type", "image"},
              {"channel_id", circleId.toStdString()},
              {"created_at", 1700000000}};
}

// Carries no quote, like or reply-count fields, so a reader has to treat those as optional.
Json sampleComment(const QString& postId, const QString& commentId) {
  return Json{{"comment_id", commentId.toStdString()},
              {"post_id", postId.toStdString()},
              {"author", author()},
              {"content", "Nice"}};
}

// The end is 3600 seconds after the start, a one-hour event. Both times are constants and don't
// follow the clock, so a test that needs a running or coming event must supply its own times.
// "target" repeats the channel id.
Json sampleActivity(const QString& channelId, const QString& activityId) {
  return Json{{"activity_id", activityId.toStdString()},
              {"channel_id", channelId.toStdString()},
              {"title", "Meet-up"},
              {"start_time", 1700000000},
              {"end_time", 1700003600},
              {"status", 0},
              {"type", 0},
              {"target", channelId.toStdString()}};
}

// A question goes by "thread_id" in its fields and paths. This sample has no counters, pin mark or
// creation time, so a client falls back to its own defaults for them.
Json sampleThread(const QString& channelId, const QString& threadId) {
  return Json{{"thread_id", threadId.toStdString()},
              {"author", author()},
              {"title", "How?"},
              {"content", "Question text"},
              {"channel_id", channelId.toStdString()}};
}

}  // namespace

// The handlers capture nothing, so they put no lifetime demand on the caller. Rows not named here,
// such as CircleApi.postLike, get no handler from this function.
void installContentAnswers(OperationRouter& main) {
  // The page and filters of the request are ignored: any page holds the one post 5001, so this
  // answer can't be used to test the end of a list.
  main.answer("CircleApi.getPostList", [](const Request& r) {
    return Answer::ok(Json::array({samplePost(r.params.value("circleId"), "5001")}));
  });
  // Any id is accepted and echoed, so this handler never reports a missing post.
  main.answer("CircleApi.getPostDetail", [](const Request& r) {
    return Answer::ok(samplePost(r.params.value("circleId"), r.params.value("postId")));
  });
  // The listed comment is 6001 and a sent one is 6002, so a client that adds its new comment to
  // the list sees two distinct ids.
  main.answer("CircleApi.getPostComments", [](const Request& r) {
    return Answer::ok(Json::array({sampleComment(r.params.value("postId"), "6001")}));
  });
  // The sent text is echoed, and a body without "content" gives an empty text. The body has to be
  // a JSON object, because value() throws on other kinds.
  main.answer("CircleApi.sendComment", [](const Request& r) {
    Json c = sampleComment(r.params.value("postId"), "6002");
    c["content"] = r.json().value("content", "");
    return Answer::ok(c);
  });
  // "has_history" is false only when the history list itself is asked for. Any other listType,
  // whatever its text, reports true.
  main.answer("EventApi.getActivityList", [](const Request& r) {
    return Answer::ok(Json{{"list", Json::array({sampleActivity(r.params.value("channelId"), "7001")})},
                           {"has_history", r.params.value("listType") != "history"}});
  });
  main.answer("EventApi.getActivityDetail", [](const Request& r) {
    return Answer::ok(sampleActivity(r.params.value("channelId"), r.params.value("activityId")));
  });
  // Only the new id is returned, and 7002 differs from the 7001 of the activity list.
  main.answer("EventApi.activityCreat", [](const Request&) { return Answer::ok(Json{{"activity_id", "7002"}}); });
  // "total" agrees with the single row in "list"; change both together if more samples are added.
  main.answer("QuestionAnswerApi.getAllPostList", [](const Request& r) {
    return Answer::ok(Json{{"list", Json::array({sampleThread(r.params.value("channelId"), "8001")})}, {"total", 1}});
  });
  main.answer("QuestionAnswerApi.getPostDetail", [](const Request& r) {
    return Answer::ok(sampleThread(r.params.value("channelId"), r.params.value("threadId")));
  });
  // Questions and answers without replies yet.
  for (const char* op : {"QuestionAnswerApi.getPostComments", "QuestionAnswerApi.commentList",
                         "QuestionAnswerApi.getAnswerSubComments", "CircleApi.getPostSubComments"})
    main.answer(op, Answer::ok(Json::array()));
  // The answer names question 8001, the one getAllPostList returns, so going from an answer to its
  // question reaches a known id.
  main.answer("QuestionAnswerApi.getAnswerDetail", [](const Request& r) {
    return Answer::ok(Json{{"answer_id", r.params.value("answerId").toStdString()},
                           {"thread_id", "8001"},
                           {"author", author()},
                           {"content", "Answer text"}});
  });
  // Returns the ids alone, not the question. A client that then opens 8002 still gets a record, as
  // getPostDetail echoes any id.
  main.answer("QuestionAnswerApi.sendQuestion", [](const Request& r) {
    return Answer::ok(Json{{"channel_id", r.params.value("channelId").toStdString()}, {"thread_id", "8002"}});
  });
  // Pinning, the settings and deleting are accepted as they come; a test scripts a refusal (1001 the pin limit).
  for (const char* op : {"CircleApi.postTop", "CircleApi.postCancelTop", "CircleApi.editPost", "CircleApi.deletePost",
                         "QuestionAnswerApi.postTop", "QuestionAnswerApi.postRecommend", "QuestionAnswerApi.editPost",
                         "QuestionAnswerApi.deletePost"})
    main.answer(op, [](const Request&) { return Answer::ok(); });
}

}  // namespace korvella::fake
