// The detail of one circle post: its comments and replies, writing comments,
// likes, deleting, pinning and the owner's settings. Every change of the post
// is announced on the bus for the lists that hold it.
#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>

#include "business_layer/src/providers/circle/post_detail_state.h"

namespace korvella::bl {

// What the shared post menu calls on a circle post or a question.
class PostDetailBase {
 public:
  virtual ~PostDetailBase() = default;
  virtual QCoro::Task<> deletePost() = 0;
  virtual QCoro::Task<> topPost(bool top) = 0;
  virtual QCoro::Task<> modifyPostSetting(std::optional<models::PostVisible> display = std::nullopt,
                                          std::optional<int64_t> hotTime = std::nullopt,
                                          std::optional<int64_t> recommend = std::nullopt) = 0;
};

struct CircleDetailKey {
  std::string circleId;
  std::string postId;
  bool operator==(const CircleDetailKey&) const = default;
  auto operator<=>(const CircleDetailKey&) const = default;
  std::string toString() const { return circleId + ", " + postId; }
};

namespace circle {

class CircleDetail : public PostDetailNotifier<models::PostModel>, public PostDetailBase {
 public:
  explicit CircleDetail(CircleDetailKey key) : key_(std::move(key)) {}
  QCoro::Task<StatePtr> build(provider::Ref& ref) override;
  const std::string& circleId() const { return key_.circleId; }
  const std::string& postId() const { return key_.postId; }

  QCoro::Task<models::PostModel> loadRemoteDetail() override;
  QCoro::Task<std::vector<models::CommentModel>> loadRemoteComments(std::optional<int64_t> page) override;
  QCoro::Task<std::vector<models::CommentModel>> loadRemoteSubComments(std::string commentId, int64_t page) override;
  QCoro::Task<models::CommentModel> loadRemoteComment(std::string commentId) override;

  // `comment` is the record the screen shows; `reply` the comment it answers.
  QCoro::Task<> sendComment(CommentPtr comment, CommentPtr reply = nullptr, bool resend = false);
  QCoro::Task<> postLike();
  QCoro::Task<> commentLike(CommentPtr comment);
  QCoro::Task<> deleteComment(CommentPtr comment);
  QCoro::Task<> deletePost() override;
  QCoro::Task<> topPost(bool top) override;
  QCoro::Task<> modifyPostSetting(std::optional<models::PostVisible> display = std::nullopt,
                                  std::optional<int64_t> hotTime = std::nullopt,
                                  std::optional<int64_t> recommend = std::nullopt) override;

 protected:
  MissingCodes missingCodes() const override { return {{1002, 2700}, {2023, 2420}, true}; }
  // Also the users who liked it.
  void registerModel(const models::PostModel& model) override;
  const std::string& contentChannelId() const override { return key_.circleId; }
  QCoro::Task<models::CommentModel> sendRemoteComment(const models::SendCommentsBody& body) override;
  void commentSent(State& state, const CommentPtr& comment, const models::CommentModel& stored) override;

 private:
  CircleDetailKey key_;
};

extern const provider::AsyncNotifierFamily<CircleDetail, CircleDetailKey> circleDetailProvider;

}  // namespace circle
}  // namespace korvella::bl
