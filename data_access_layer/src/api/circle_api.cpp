#include "data_access_layer/src/api/circle_api.h"

#include <chrono>

namespace korvella::api {

using namespace models;

namespace {

Reader<PostPtr> post() {
  return read::recordWith([](const Json& j) { return PostModel::fromJson(j); });
}
Reader<CommentModel> comment() { return read::record<CommentModel>(); }

}  // namespace

dal::RequestOptions withoutClientTimeouts(dal::RequestOptions options) {
  // QTimer takes an int of milliseconds: 24 days is the longest it can wait.
  constexpr std::chrono::milliseconds kNoLimit = std::chrono::hours(24 * 24);
  if (!options.connectTimeout) options.connectTimeout = kNoLimit;
  if (!options.sendTimeout) options.sendTimeout = kNoLimit;
  if (!options.receiveTimeout) options.receiveTimeout = kNoLimit;
  return options;
}

QCoro::Task<HttpResult<CircleApi::Posts>> CircleApi::getPostList(const std::string& circleId, bool orderByHot,
                                                                 std::optional<int64_t> page, int64_t size,
                                                                 std::optional<std::string> topicId) const {
  Query q;
  q.add("topic_id", topicId).add("page", page).add("size", size).add("order_by_hot", orderByHot);
  return send(ApiRequest::get(path("/v1/circle/posts/{circleId}", circleId)).withQuery(std::move(q)),
              read::listWith([](const Json& j) { return PostModel::fromJson(j); }));
}

QCoro::Task<HttpResult<PostPtr>> CircleApi::getPostDetail(const std::string& circleId,
                                                          const std::string& postId) const {
  return send(ApiRequest::get(path("/v1/circle/post/{circleId}/{postId}", circleId, postId)), post());
}

QCoro::Task<HttpResult<PostPtr>> CircleApi::getShareCircleInfo(const std::string& postId) const {
  return send(ApiRequest::get(path("/v1/circle/shard/post/{postId}", postId)), post());
}

QCoro::Task<HttpResult<CircleMyPostModel>> CircleApi::getMyPostList(const std::string& communityId, int64_t size,
                                                                    std::optional<int64_t> page) const {
  Query q;
  q.add("community_id", communityId).add("user_id", std::optional<std::string>()).add("page", page).add("size", size);
  return send(ApiRequest::get(QStringLiteral("/v1/circle/user/posts")).withQuery(std::move(q)),
              read::record<CircleMyPostModel>());
}

QCoro::Task<HttpResult<UserPostListResult>> CircleApi::getUserPostList(const std::string& circleId,
                                                                       const std::string& userId,
                                                                       std::optional<int64_t> page,
                                                                       int64_t size) const {
  Query q;
  q.add("page", page).add("size", size);
  return send(ApiRequest::get(path("/v1/circle/{circleId}/{userId}/moments", circleId, userId)).withQuery(std::move(q)),
              read::record<UserPostListResult>());
}

QCoro::Task<HttpResult<PostPtr>> CircleApi::sendPost(const std::string& circleId, const SendPostBody& body,
                                                     dal::RequestOptions options) const {
  return sendWithOptions(ApiRequest::post(path("/v1/circle/post/{circleId}", circleId)).withRecord(body),
                         withoutClientTimeouts(std::move(options)), post());
}

QCoro::Task<HttpResult<Json>> CircleApi::editPost(const std::string& circleId, const std::string& postId,
                                                  const SendPostBody& body,
                                                  std::optional<dal::RequestOptions> options) const {
  return sendWithOptions(
      ApiRequest::patch(path("/v1/circle/post/{circleId}/{postId}", circleId, postId)).withRecord(body),
      std::move(options), read::any());
}

QCoro::Task<HttpResult<Json>> CircleApi::deletePost(const std::string& circleId, const std::string& postId) const {
  return send(ApiRequest::del(path("/v1/circle/post/{circleId}/{postId}", circleId, postId)), read::any());
}

QCoro::Task<HttpResult<Json>> CircleApi::postTop(const std::string& circleId, const std::string& postId) const {
  return send(ApiRequest::post(path("/v1/circle/post/top/{circleId}/{postId}", circleId, postId)), read::any());
}

QCoro::Task<HttpResult<Json>> CircleApi::postCancelTop(const std::string& circleId, const std::string& postId) const {
  return send(ApiRequest::del(path("/v1/circle/post/top/{circleId}/{postId}", circleId, postId)), read::any());
}

QCoro::Task<HttpResult<Json>> CircleApi::postLike(const std::string& circleId, const std::string& postId) const {
  return send(ApiRequest::post(path("/v1/circle/post/like/{circleId}/{postId}", circleId, postId)), read::any());
}

QCoro::Task<HttpResult<Json>> CircleApi::postCancelLike(const std::string& circleId, const std::string& postId) const {
  return send(ApiRequest::del(path("/v1/circle/post/like/{circleId}/{postId}", circleId, postId)), read::any());
}

QCoro::Task<HttpResult<LikeModel>> CircleApi::getPostLikeList(const std::string& circleId, const std::string& postId,
                                                              std::optional<int64_t> page, int64_t size) const {
  Query q;
  q.add("page", page).add("size", size);
  return send(
      ApiRequest::get(path("/v1/circle/post/like/{circleId}/{postId}", circleId, postId)).withQuery(std::move(q)),
      read::record<LikeModel>());
}

QCoro::Task<HttpResult<CircleApi::Comments>> CircleApi::getPostComments(const std::string& postId,
                                                                        std::optional<int64_t> page,
                                                                        int64_t size) const {
  Query q;
  q.add("page", page).add("size", size);
  return send(ApiRequest::get(path("/v1/circle/posts/{postId}/comments", postId)).withQuery(std::move(q)),
              read::listOf<CommentModel>());
}

QCoro::Task<HttpResult<CommentModel>> CircleApi::sendComment(const std::string& postId,
                                                             const SendCommentsBody& body) const {
  return send(ApiRequest::post(path("/v1/circle/posts/{postId}/comments", postId)).withRecord(body), comment());
}

QCoro::Task<HttpResult<CircleApi::Comments>> CircleApi::getPostSubComments(const std::string& commentId,
                                                                           std::optional<int64_t> page,
                                                                           int64_t size) const {
  Query q;
  q.add("page", page).add("size", size);
  return send(ApiRequest::get(path("/v1/circle/comments/{commentId}/replies", commentId)).withQuery(std::move(q)),
              read::listOf<CommentModel>());
}

QCoro::Task<HttpResult<CommentModel>> CircleApi::getComment(const std::string& commentId) const {
  return send(ApiRequest::get(path("/v1/circle/comments/{commentId}/focus", commentId)), comment());
}

QCoro::Task<HttpResult<ResultModel>> CircleApi::deleteComment(const std::string& commentId) const {
  return send(ApiRequest::del(path("/v1/circle/comments/{commentId}", commentId)), read::record<ResultModel>());
}

QCoro::Task<HttpResult<Json>> CircleApi::commentLike(const std::string& circleId, const std::string& commentId) const {
  return send(ApiRequest::post(path("/v1/circle/comments/like/{circleId}/{commentId}", circleId, commentId)),
              read::any());
}

QCoro::Task<HttpResult<Json>> CircleApi::commentCancelLike(const std::string& circleId,
                                                           const std::string& commentId) const {
  return send(ApiRequest::del(path("/v1/circle/comments/like/{circleId}/{commentId}", circleId, commentId)),
              read::any());
}

QCoro::Task<HttpResult<std::vector<TopicModel>>> CircleApi::getCircleTopic(const std::string& circleId,
                                                                           std::optional<std::string>) const {
  return send(ApiRequest::get(path("/v1/circle/topic/{circleId}", circleId)), read::listOf<TopicModel>());
}

QCoro::Task<HttpResult<CreateTopicResponse>> CircleApi::createTopic(const std::string& circleId,
                                                                    const CreateTopicBody& body) const {
  return send(ApiRequest::post(path("/v1/circle/{circleId}/topic", circleId)).withRecord(body),
              read::record<CreateTopicResponse>());
}

QCoro::Task<HttpResult<Json>> CircleApi::deleteTopic(const std::string& circleId, const std::string& topicId) const {
  return send(ApiRequest::del(path("/v1/circle/{circleId}/topic/{topicId}", circleId, topicId)), read::any());
}

QCoro::Task<HttpResult<Json>> CircleApi::positionTopic(const std::string& circleId,
                                                       const PositionTopicBody& body) const {
  return send(ApiRequest::patch(path("/v1/circle/position/{circleId}", circleId)).withRecord(body), read::any());
}

}  // namespace korvella::api
