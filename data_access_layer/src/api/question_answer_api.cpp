#include "data_access_layer/src/api/question_answer_api.h"

#include "data_access_layer/src/api/circle_api.h"

namespace korvella::api {

using namespace models;

namespace {

Reader<QuestionPostPtr> thread() {
  return read::recordWith([](const Json& j) { return QuestionPostModel::fromJson(j); });
}

Query listQuery(std::optional<bool> resolve, const std::string& order, int64_t limit, int64_t page) {
  Query q;
  q.add("resolve", resolve).add("order", order).add("limit", limit).add("page", page);
  return q;
}

Query pageQuery(std::optional<int64_t> page, int64_t size) {
  Query q;
  q.add("page", page).add("size", size);
  return q;
}

}  // namespace

QCoro::Task<HttpResult<QuestionPostList>> QuestionAnswerApi::getAllPostList(const std::string& channelId, int64_t limit,
                                                                            const std::string& order, int64_t page,
                                                                            std::optional<bool> resolve) const {
  return send(ApiRequest::get(path("/v1/question/{channelId}/threads", channelId))
                  .withQuery(listQuery(resolve, order, limit, page)),
              read::record<QuestionPostList>());
}

QCoro::Task<HttpResult<QuestionPostList>> QuestionAnswerApi::getRecommendPostList(const std::string& channelId,
                                                                                  int64_t limit,
                                                                                  const std::string& order,
                                                                                  int64_t page,
                                                                                  std::optional<bool> resolve) const {
  return send(ApiRequest::get(path("/v1/question/{channelId}/threads/recommends", channelId))
                  .withQuery(listQuery(resolve, order, limit, page)),
              read::record<QuestionPostList>());
}

QCoro::Task<HttpResult<QuestionPostList>> QuestionAnswerApi::getFavoritesPostList(const std::string& channelId,
                                                                                  int64_t limit,
                                                                                  const std::string& order,
                                                                                  int64_t page,
                                                                                  std::optional<bool> resolve) const {
  return send(ApiRequest::get(path("/v1/question/{channelId}/threads/favorites", channelId))
                  .withQuery(listQuery(resolve, order, limit, page)),
              read::record<QuestionPostList>());
}

QCoro::Task<HttpResult<QuestionPostPtr>> QuestionAnswerApi::getPostDetail(const std::string& channelId,
                                                                          const std::string& threadId) const {
  return send(ApiRequest::get(path("/v1/question/{channelId}/threads/{threadId}", channelId, threadId)), thread());
}

QCoro::Task<HttpResult<QuestionPostPtr>> QuestionAnswerApi::getShardQuestionDetail(const std::string& threadId) const {
  return send(ApiRequest::get(path("/v1/question/shard/threads/{threadId}", threadId)), thread());
}

QCoro::Task<HttpResult<QuestionAnswerSend>> QuestionAnswerApi::sendQuestion(const std::string& channelId,
                                                                            const QuestionSendBody& body,
                                                                            dal::RequestOptions options) const {
  return sendWithOptions(ApiRequest::post(path("/v1/question/{channelId}/threads", channelId)).withRecord(body),
                         withoutClientTimeouts(std::move(options)), read::record<QuestionAnswerSend>());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::editPost(const std::string& channelId, const std::string& threadId,
                                                          const QuestionSendBody& body,
                                                          std::optional<dal::RequestOptions> options) const {
  return sendWithOptions(
      ApiRequest::put(path("/v1/question/{channelId}/threads/{threadId}", channelId, threadId)).withRecord(body),
      std::move(options), read::any());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::deletePost(const std::string& channelId,
                                                            const std::string& threadId) const {
  return send(ApiRequest::del(path("/v1/question/{channelId}/threads/{threadId}", channelId, threadId)), read::any());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::postTop(const std::string& channelId,
                                                         const std::string& threadId) const {
  return send(ApiRequest::patch(path("/v1/question/{channelId}/threads/top", channelId))
                  .withBody(Members().add("thread_id", threadId)),
              read::any());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::postRecommend(const std::string& channelId, bool recommend,
                                                               const std::string& threadId) const {
  return send(ApiRequest::patch(path("/v1/question/{channelId}/threads/recommend", channelId))
                  .withBody(Members().add("recommend", recommend).add("thread_id", threadId)),
              read::any());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::postFavorite(const std::string& channelId, bool favorite,
                                                              const std::string& threadId) const {
  return send(ApiRequest::patch(path("/v1/question/{channelId}/threads/favorite", channelId))
                  .withBody(Members().add("favorite", favorite).add("thread_id", threadId)),
              read::any());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::postReaction(const std::string& channelId, bool reaction,
                                                              const std::string& threadId, int64_t type) const {
  return send(ApiRequest::patch(path("/v1/question/{channelId}/threads/reaction", channelId))
                  .withBody(Members().add("reaction", reaction).add("thread_id", threadId).add("type", type)),
              read::any());
}

QCoro::Task<HttpResult<QuestionAnswerApi::Comments>> QuestionAnswerApi::getPostComments(const std::string& threadId,
                                                                                        std::optional<int64_t> page,
                                                                                        int64_t size) const {
  return send(
      ApiRequest::get(path("/v1/question/threads/{threadId}/answers", threadId)).withQuery(pageQuery(page, size)),
      read::listOf<CommentModel>());
}

QCoro::Task<HttpResult<CommentModel>> QuestionAnswerApi::sendComment(const std::string& threadId,
                                                                     const SendCommentsBody& body) const {
  return send(ApiRequest::post(path("/v1/question/threads/{threadId}/answers", threadId)).withRecord(body),
              read::record<CommentModel>());
}

QCoro::Task<HttpResult<CommentModel>> QuestionAnswerApi::getAnswerDetail(const std::string& answerId,
                                                                         std::optional<std::string> id1,
                                                                         std::optional<std::string> id2) const {
  Query q;
  q.add("focus", id1).add("focus_l2", id2);
  return send(ApiRequest::get(path("/v1/question/answers/{answerId}", answerId)).withQuery(std::move(q)),
              read::record<CommentModel>());
}

QCoro::Task<HttpResult<CommentModel>> QuestionAnswerApi::getShardAnswerDetail(const std::string& answerId) const {
  return send(ApiRequest::get(path("/v1/question/shard/answer/{answerId}", answerId)), read::record<CommentModel>());
}

QCoro::Task<HttpResult<QuestionAnswerApi::Comments>> QuestionAnswerApi::commentList(const std::string& answerId,
                                                                                    std::optional<int64_t> page,
                                                                                    int64_t size) const {
  return send(
      ApiRequest::get(path("/v1/question/answers/{answerId}/comments", answerId)).withQuery(pageQuery(page, size)),
      read::listOf<CommentModel>());
}

QCoro::Task<HttpResult<QuestionAnswerApi::Comments>> QuestionAnswerApi::getAnswerSubComments(
    const std::string& commentId, std::optional<int64_t> page, int64_t size) const {
  return send(
      ApiRequest::get(path("/v1/question/comments/{commentId}/replies", commentId)).withQuery(pageQuery(page, size)),
      read::listOf<CommentModel>());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::commentLike(const std::string& commentId) const {
  return send(ApiRequest::post(path("/v1/question/answers/like/{commentId}", commentId)), read::any());
}

QCoro::Task<HttpResult<Json>> QuestionAnswerApi::cancelCommentLike(const std::string& commentId) const {
  return commentLike(commentId);
}

QCoro::Task<HttpResult<AnswerDeleteResultModel>> QuestionAnswerApi::deleteComment(const std::string& answerId) const {
  return send(ApiRequest::del(path("/v1/question/answers/{answerId}", answerId)),
              read::record<AnswerDeleteResultModel>());
}

}  // namespace korvella::api
