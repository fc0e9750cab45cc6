// The loaded page records of a circle post, a question and an answer, shared by every screen that shows them:
// fetched once while watched, and changed in place by the post's operations.
#pragma once

#include <compare>
#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/post.h"
#include "data_access_layer/src/models/content/question.h"
#include "provider/src/async.h"

namespace korvella::bl {

// Picks one instance of the provider family, so two screens that build equal keys share one
// record. The defaulted comparisons go member by member, channel id first.
struct DetailKey {
  std::string channelId;
  std::string postId;
  bool operator==(const DetailKey&) const = default;
  auto operator<=>(const DetailKey&) const = default;
  std::string toString() const { return channelId + ", " + postId; }
};

// All three ids count for equality: the same answer id under another post id is another key, with
// a record of its own.
struct AnswerDetailKey {
  std::string channelId;
  std::string postId;
  std::string answerId;
  bool operator==(const AnswerDetailKey&) const = default;
  auto operator<=>(const AnswerDetailKey&) const = default;
  std::string toString() const { return channelId + ", " + postId + ", " + answerId; }
};

struct CircleDetailState {
  models::PostModel post;
  // Starts as false after each load. It lets an operation mark the post as deleted while the
  // record stays readable.
  bool deleted = false;
};

struct QuestionDetailState {
  models::QuestionPostModel post;
  bool deleted = false;
};

struct AnswerDetailState {
  models::CommentModel answer;
};

// Adds the in-place change to the three notifiers below. It works on whatever the build has loaded
// and sends no request itself.
template <class S>
class DetailNotifier : public provider::AsyncNotifier<S> {
 public:
  // Changes the loaded record; one still loading or failed has nothing to change.
  void update(const std::function<void(S&)>& change) {
    const auto& current = this->state();
    if (current.kind() != provider::AsyncValue<S>::Kind::data) return;
    // The change runs on a copy and is published by setData in one step. Watchers never see a
    // half-changed record, and if change throws, the old state stays.
    S next = current.value();
    change(next);
    this->setData(std::move(next));
  }
};

class CircleDetailNotifier : public DetailNotifier<CircleDetailState> {
 public:
  // The key is kept because build receives only the Ref and needs the ids for its request.
  explicit CircleDetailNotifier(DetailKey key) : key_(std::move(key)) {}
  QCoro::Task<CircleDetailState> build(provider::Ref& ref) override;

 private:
  DetailKey key_;
};

class QuestionDetailNotifier : public DetailNotifier<QuestionDetailState> {
 public:
  explicit QuestionDetailNotifier(DetailKey key) : key_(std::move(key)) {}
  QCoro::Task<QuestionDetailState> build(provider::Ref& ref) override;

 private:
  DetailKey key_;
};

class AnswerDetailNotifier : public DetailNotifier<AnswerDetailState> {
 public:
  explicit AnswerDetailNotifier(AnswerDetailKey key) : key_(std::move(key)) {}
  QCoro::Task<AnswerDetailState> build(provider::Ref& ref) override;

 private:
  AnswerDetailKey key_;
};

extern const provider::AsyncNotifierFamily<CircleDetailNotifier, DetailKey> circleDetailProvider;
extern const provider::AsyncNotifierFamily<QuestionDetailNotifier, DetailKey> questionDetailProvider;
extern const provider::AsyncNotifierFamily<AnswerDetailNotifier, AnswerDetailKey> answerDetailProvider;

}  // namespace korvella::bl
