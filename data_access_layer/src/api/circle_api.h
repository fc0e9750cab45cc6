// The circle service: posts, comments and replies, likes, a user's posts and
// the topics of a circle. No request carries the retry mark, so a failed
// circle request is not repeated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"

namespace korvella::api {

class CircleApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  using Posts = std::vector<models::PostPtr>;
  using Comments = std::vector<models::CommentModel>;

  QCoro::Task<HttpResult<Posts>> getPostList(const std::string& circleId, bool orderByHot, std::optional<int64_t> page,
                                             int64_t size, std::optional<std::string> topicId) const;
  QCoro::Task<HttpResult<models::PostPtr>> getPostDetail(const std::string& circleId, const std::string& postId) const;
  QCoro::Task<HttpResult<models::PostPtr>> getShareCircleInfo(const std::string& postId) const;
  QCoro::Task<HttpResult<models::CircleMyPostModel>> getMyPostList(const std::string& communityId, int64_t size,
                                                                   std::optional<int64_t> page) const;
  QCoro::Task<HttpResult<models::UserPostListResult>> getUserPostList(const std::string& circleId,
                                                                      const std::string& userId,
                                                                      std::optional<int64_t> page, int64_t size) const;
  // Runs with the caller's options (its cancel token); the client's time-outs
  // do not apply, so a long upload-backed publish is not cut off.
  QCoro::Task<HttpResult<models::PostPtr>> sendPost(const std::string& circleId, const models::SendPostBody& body,
                                                    dal::RequestOptions options) const;
  // With options, the caller's cancel token reaches the request.
  QCoro::Task<HttpResult<Json>> editPost(const std::string& circleId, const std::string& postId,
                                         const models::SendPostBody& body,
                                         std::optional<dal::RequestOptions> options = std::nullopt) const;
  QCoro::Task<HttpResult<Json>> deletePost(const std::string& circleId, const std::string& postId) const;
  QCoro::Task<HttpResult<Json>> postTop(const std::string& circleId, const std::string& postId) const;
  QCoro::Task<HttpResult<Json>> postCancelTop(const std::string& circleId, const std::string& postId) const;
  QCoro::Task<HttpResult<Json>> postLike(const std::string& circleId, const std::string& postId) const;
  QCoro::Task<HttpResult<Json>> postCancelLike(const std::string& circleId, const std::string& postId) const;
  QCoro::Task<HttpResult<models::LikeModel>> getPostLikeList(const std::string& circleId, const std::string& postId,
                                                             std::optional<int64_t> page, int64_t size) const;
  QCoro::Task<HttpResult<Comments>> getPostComments(const std::string& postId, std::optional<int64_t> page,
                                                    int64_t size) const;
  QCoro::Task<HttpResult<models::CommentModel>> sendComment(const std::string& postId,
                                                            const models::SendCommentsBody& body) const;
  QCoro::Task<HttpResult<Comments>> getPostSubComments(const std::string& commentId, std::optional<int64_t> page,
                                                       int64_t size) const;
  QCoro::Task<HttpResult<models::CommentModel>> getComment(const std::string& commentId) const;
  QCoro::Task<HttpResult<models::ResultModel>> deleteComment(const std::string& commentId) const;
  QCoro::Task<HttpResult<Json>> commentLike(const std::string& circleId, const std::string& commentId) const;
  QCoro::Task<HttpResult<Json>> commentCancelLike(const std::string& circleId, const std::string& commentId) const;
  // `topicId` is never sent: the service lists every topic of the circle.
  QCoro::Task<HttpResult<std::vector<models::TopicModel>>> getCircleTopic(
      const std::string& circleId, std::optional<std::string> topicId = std::nullopt) const;
  QCoro::Task<HttpResult<models::CreateTopicResponse>> createTopic(const std::string& circleId,
                                                                   const models::CreateTopicBody& body) const;
  QCoro::Task<HttpResult<Json>> deleteTopic(const std::string& circleId, const std::string& topicId) const;
  QCoro::Task<HttpResult<Json>> positionTopic(const std::string& circleId, const models::PositionTopicBody& body) const;
};

// A caller's options for a request that must not be cut off by the client's
// time-outs: the limits it leaves unset become the longest a timer can wait.
dal::RequestOptions withoutClientTimeouts(dal::RequestOptions options);

}  // namespace korvella::api
