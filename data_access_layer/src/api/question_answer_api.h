// The question-and-answer service: thread lists, threads, answers and the
// comments under them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/question.h"

namespace korvella::api {

class QuestionAnswerApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  using Comments = std::vector<models::CommentModel>;

  // `resolve` null lists every thread; `order` "latest", "earliest" or "most_ask".
  QCoro::Task<HttpResult<models::QuestionPostList>> getAllPostList(const std::string& channelId, int64_t limit,
                                                                   const std::string& order, int64_t page,
                                                                   std::optional<bool> resolve) const;
  QCoro::Task<HttpResult<models::QuestionPostList>> getRecommendPostList(const std::string& channelId, int64_t limit,
                                                                         const std::string& order, int64_t page,
                                                                         std::optional<bool> resolve) const;
  QCoro::Task<HttpResult<models::QuestionPostList>> getFavoritesPostList(const std::string& channelId, int64_t limit,
                                                                         const std::string& order, int64_t page,
                                                                         std::optional<bool> resolve) const;
  QCoro::Task<HttpResult<models::QuestionPostPtr>> getPostDetail(const std::string& channelId,
                                                                 const std::string& threadId) const;
  QCoro::Task<HttpResult<models::QuestionPostPtr>> getShardQuestionDetail(const std::string& threadId) const;
  // Runs with the caller's options (its cancel token) and without the client's time-outs.
  QCoro::Task<HttpResult<models::QuestionAnswerSend>> sendQuestion(const std::string& channelId,
                                                                   const models::QuestionSendBody& body,
                                                                   dal::RequestOptions options) const;
  // With options, the caller's cancel token reaches the request.
  QCoro::Task<HttpResult<Json>> editPost(const std::string& channelId, const std::string& threadId,
                                         const models::QuestionSendBody& body,
                                         std::optional<dal::RequestOptions> options = std::nullopt) const;
  QCoro::Task<HttpResult<Json>> deletePost(const std::string& channelId, const std::string& threadId) const;
  QCoro::Task<HttpResult<Json>> postTop(const std::string& channelId, const std::string& threadId) const;
  QCoro::Task<HttpResult<Json>> postRecommend(const std::string& channelId, bool recommend,
                                              const std::string& threadId) const;
  QCoro::Task<HttpResult<Json>> postFavorite(const std::string& channelId, bool favorite,
                                             const std::string& threadId) const;
  // `type` 0 a like, 1 asking the same question.
  QCoro::Task<HttpResult<Json>> postReaction(const std::string& channelId, bool reaction, const std::string& threadId,
                                             int64_t type) const;

  QCoro::Task<HttpResult<Comments>> getPostComments(const std::string& threadId, std::optional<int64_t> page,
                                                    int64_t size) const;
  QCoro::Task<HttpResult<models::CommentModel>> sendComment(const std::string& threadId,
                                                            const models::SendCommentsBody& body) const;
  // `id1` is the comment to focus on; `id2` goes to "focus_l2".
  QCoro::Task<HttpResult<models::CommentModel>> getAnswerDetail(const std::string& answerId,
                                                                std::optional<std::string> id1 = {},
                                                                std::optional<std::string> id2 = {}) const;
  QCoro::Task<HttpResult<models::CommentModel>> getShardAnswerDetail(const std::string& answerId) const;
  QCoro::Task<HttpResult<Comments>> commentList(const std::string& answerId, std::optional<int64_t> page,
                                                int64_t size) const;
  QCoro::Task<HttpResult<Comments>> getAnswerSubComments(const std::string& commentId, std::optional<int64_t> page,
                                                         int64_t size) const;
  // The service toggles: both send the same request.
  QCoro::Task<HttpResult<Json>> commentLike(const std::string& commentId) const;
  QCoro::Task<HttpResult<Json>> cancelCommentLike(const std::string& commentId) const;
  QCoro::Task<HttpResult<models::AnswerDeleteResultModel>> deleteComment(const std::string& answerId) const;
};

}  // namespace korvella::api
