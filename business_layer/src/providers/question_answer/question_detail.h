// The detail of a question with its answers, and of an answer with its
// comments. Question likes, asks and favourites change the shown values only
// after the service accepted them.
#pragma once

#include <compare>
#include <optional>
#include <string>

#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/circle/post_detail_state.h"

namespace korvella::bl::question_answer {

struct QuestionDetailKey {
  // The ids are compared in the order they are declared, channel before post, so two keys with
  // equal ids are equal wherever they were made. A field added here joins both comparisons by
  // itself, but not toString(), which gives "qc, 1" for channel "qc" and post "1".
  std::string channelId;
  std::string postId;
  bool operator==(const QuestionDetailKey&) const = default;
  auto operator<=>(const QuestionDetailKey&) const = default;
  std::string toString() const { return channelId + ", " + postId; }
};

// Adds the answer id, so two answers of one question have unequal keys and separate details.
struct AnswerDetailKey {
  std::string channelId;
  std::string postId;
  std::string answerId;
  bool operator==(const AnswerDetailKey&) const = default;
  auto operator<=>(const AnswerDetailKey&) const = default;
  std::string toString() const { return channelId + ", " + postId + ", " + answerId; }
};

// Here the state's `model` is the question and its `comments` are the answers, so an "answer id"
// and a "comment id" of this class mean the same thing.
class QuestionDetail : public PostDetailNotifier<models::QuestionPostModel>, public PostDetailBase {
 public:
  explicit QuestionDetail(QuestionDetailKey key) : key_(std::move(key)) {}
  QCoro::Task<StatePtr> build(provider::Ref& ref) override;
  // Refers into key_, so the reference is good only as long as the notifier lives.
  const std::string& channelId() const { return key_.channelId; }
  const std::string& postId() const { return key_.postId; }

  QCoro::Task<models::QuestionPostModel> loadRemoteDetail() override;
  QCoro::Task<std::vector<models::CommentModel>> loadRemoteComments(std::optional<int64_t> page) override;
  QCoro::Task<std::vector<models::CommentModel>> loadRemoteSubComments(std::string commentId, int64_t page) override;
  QCoro::Task<models::CommentModel> loadRemoteComment(std::string commentId) override;

  // A resend sends a failed entry again where it stands.
  QCoro::Task<> sendComment(CommentPtr answer, CommentPtr reply = nullptr, bool resend = false);
  // A refusal by the service reaches the caller as an exception, with the flag and the count still
  // at their old values.
  QCoro::Task<> postLike();
  QCoro::Task<> postAsked();
  // Gives the new favourite value.
  QCoro::Task<bool> postFavorite(bool current);
  QCoro::Task<> commentLike(CommentPtr answer);
  QCoro::Task<> deleteComment(std::string answerId);
  QCoro::Task<> deletePost() override;
  QCoro::Task<> topPost(bool top) override;
  // Pass only the setting to change and leave the rest absent. C++ takes default arguments from
  // the static type of the object, so a call through a base class uses the defaults declared
  // there, and the two sets must stay equal.
  QCoro::Task<> modifyPostSetting(std::optional<models::PostVisible> display = std::nullopt,
                                  std::optional<int64_t> hotTime = std::nullopt,
                                  std::optional<int64_t> recommend = std::nullopt) override;
 protected:
  // A detail load that fails with a code of the first list, such as 2700, still ends in a state,
  // with `missing` set, instead of an error.
  MissingCodes missingCodes() const override {
    return {{1002, 1200, 2700}, {2023, 2420}, true, "loadQuestionDetail error: "};
  }
  const std::string& contentChannelId() const override { return key_.channelId; }
  QCoro::Task<models::CommentModel> sendRemoteComment(const models::SendCommentsBody& body) override;
  void commentSent(State& state, const CommentPtr& comment, const models::CommentModel& stored) override;

 private:
  // A reaction of `kind` (0 like, 1 ask) inverting `flag` and moving `count`.
  QCoro::Task<> react(int64_t kind, bool models::QuestionPostModel::*flag, int64_t models::QuestionPostModel::*count);
  QuestionDetailKey key_;
};

// One level below QuestionDetail: `model` is the answer itself and `comments` are the comments on
// it. It doesn't derive from PostDetailBase, so it has no deletePost, topPost or
// modifyPostSetting.
class AnswerDetail : public PostDetailNotifier<models::CommentModel> {
 public:
  explicit AnswerDetail(AnswerDetailKey key) : key_(std::move(key)) {}
  QCoro::Task<StatePtr> build(provider::Ref& ref) override;
  const std::string& channelId() const { return key_.channelId; }
  const std::string& postId() const { return key_.postId; }
  const std::string& answerId() const { return key_.answerId; }

  QCoro::Task<models::CommentModel> loadRemoteDetail() override;
  QCoro::Task<std::vector<models::CommentModel>> loadRemoteComments(std::optional<int64_t> page) override;
  QCoro::Task<std::vector<models::CommentModel>> loadRemoteSubComments(std::string commentId, int64_t page) override;
  // The answer with "focus" on the comment.
  QCoro::Task<models::CommentModel> loadRemoteComment(std::string commentId) override;
  using PostDetailNotifier::loadJumpComment;
  // The jump within this detail's answer.
  QCoro::Task<> loadJumpComment(std::string answerId, std::string commentId);

  // Takes the id of the comment replied to, where QuestionDetail takes the comment itself. An id
  // that no held comment has is no error: with two comments held, the new one becomes the third.
  QCoro::Task<> sendComment(CommentPtr comment, std::optional<std::string> replyCommentId = std::nullopt,
                            bool resend = false);
  QCoro::Task<> postLike();
  QCoro::Task<> commentLike(CommentPtr comment);
  QCoro::Task<> deleteComment(std::string commentId);
  void fireEvent(OperateType) override {}  // an answer's changes reach its question by a refresh

 protected:
  MissingCodes missingCodes() const override { return {{1002, 2700}, {}, false}; }
  // Only a comment directly under the answer gets reply paging. One that has a quoteL2, such as
  // "x", already lies deeper; an absent and an empty quoteL2 count the same.
  bool opensReplies(const models::CommentModel& c) const override { return !c.quoteL2 || c.quoteL2->empty(); }
  const std::string& contentChannelId() const override { return key_.channelId; }
  QCoro::Task<models::CommentModel> sendRemoteComment(const models::SendCommentsBody& body) override;
  void commentSent(State& state, const CommentPtr& comment, const models::CommentModel& stored) override;

 private:
  // One like request of each kind at a time.
  QCoro::Task<> toggleLike(models::CommentModel& target, bool& busy);
  AnswerDetailKey key_;
  // Two flags, so a like of the answer that is still running doesn't hold back a like of one of
  // its comments. toggleLike takes its flag by reference, which must stay valid for as long as the
  // coroutine uses it.
  bool likeBusy_ = false;
  bool commentLikeBusy_ = false;
};

// Calling a family with a key names the one detail of that key; its methods are reached through
// the container's notifier for it.
extern const provider::AsyncNotifierFamily<QuestionDetail, QuestionDetailKey> questionDetailProvider;
extern const provider::AsyncNotifierFamily<AnswerDetail, AnswerDetailKey> answerDetailProvider;

}  // namespace korvella::bl::question_answer
