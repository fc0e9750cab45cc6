/*
 * Loads and changes the question page, with its answers, and the answer page, with its comments,
 * through two notifiers that share a base for paging and sending. The loadRemote and
 * sendRemoteComment overrides supply the requests, while sendComment picks a place in the list,
 * hands over to sendShown and leaves the counts to commentSent. Likes, reactions and deletions
 * send their request first and change the loaded model only once it has succeeded. A notifier can
 * be gone by the time an answer arrives, so these actions watch life_ through a weak pointer and
 * leave its members alone after it expires. A comment sent on the answer page also refreshes its
 * question's page.
 */
#include "business_layer/src/providers/question_answer/question_detail.h"

#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/question_answer_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl::question_answer {

const provider::AsyncNotifierFamily<QuestionDetail, QuestionDetailKey> questionDetailProvider{
    "questionDetailProvider"};
const provider::AsyncNotifierFamily<AnswerDetail, AnswerDetailKey> answerDetailProvider{"answerDetailProvider"};

namespace {
// Made anew for each call, so a request uses whatever dal::dio() returns at that moment.
api::QuestionAnswerApi qaApi() { return api::QuestionAnswerApi(dal::dio()); }
// Lowers a count but stops at zero: 5 gives 4, and 0 stays 0, so a count that lags behind never
// shows as negative.
int64_t oneLess(int64_t n) { return std::max<int64_t>(0, n - 1); }

// Started without being awaited, so it takes its key by value, to own it across the suspension,
// and logs a failure here, where no caller could catch it.
QCoro::Task<> removeDraft(std::string key) {
  try {
    co_await provider::globalRef().notifier(draftProvider(key)).remove();
  } catch (const std::exception& e) {
    log::error(std::string("d-aze removeDraft error: ") + e.what());
  }
}
}  // namespace

// ---- QuestionDetail ----

QCoro::Task<QuestionDetail::StatePtr> QuestionDetail::build(provider::Ref&) { co_return co_await buildState(); }

QCoro::Task<models::QuestionPostModel> QuestionDetail::loadRemoteDetail() {
  const models::QuestionPostPtr q = co_await dal::maybeError(qaApi().getPostDetail(key_.channelId, key_.postId));
  co_return *q;
}

// The answers take the place of comments on this page, 20 at a time.
QCoro::Task<std::vector<models::CommentModel>> QuestionDetail::loadRemoteComments(std::optional<int64_t> page) {
  co_return co_await toastError(qaApi().getPostComments(key_.postId, page, 20));
}

// Answers are paged as a whole: a question has no reply pages.
QCoro::Task<std::vector<models::CommentModel>> QuestionDetail::loadRemoteSubComments(std::string, int64_t) {
  co_return std::vector<models::CommentModel>{};
}

// The jump target of a question is one of its answers.
QCoro::Task<models::CommentModel> QuestionDetail::loadRemoteComment(std::string answerId) {
  co_return co_await dal::maybeError(qaApi().getAnswerDetail(answerId));
}

// Shows the answer and sends it. A new one goes to the top of the list and a reply right after the
// one it answers, or to the top if that one is not loaded. A resend passes no position, as the
// answer already has its place.
QCoro::Task<> QuestionDetail::sendComment(CommentPtr answer, CommentPtr reply, bool resend) {
  if (!state().hasValue() || !answer) co_return;
  // Named first: GCC 12 mishandles temporaries inside a co_await expression.
  std::optional<size_t> at;
  if (!resend) at = reply ? current()->indexAfter(reply->commentId).value_or(0) : 0;
  co_await sendShown(answer, at);
}

QCoro::Task<models::CommentModel> QuestionDetail::sendRemoteComment(const models::SendCommentsBody& body) {
  co_return co_await toastError(qaApi().sendComment(key_.postId, body));
}

// Takes the stored answer into account: the count rises, the question's item in lists is refreshed
// and the draft, kept under channel id, underscore and post id, is dropped without waiting for it.
void QuestionDetail::commentSent(State& state, const CommentPtr&, const models::CommentModel&) {
  if (state.model) state.model->commentNumber += 1;
  fireEvent(OperateType::refreshItem);
  (void)removeDraft(key_.channelId + "_" + key_.postId);
}

// Switches one reaction on or off. The member pointers say which flag and count belong to it, and
// kind tells the service: 0 is a like, 1 is asked. A question with isLiked false and 4 likes
// becomes true and 5, and the next call brings it back to false and 4.
QCoro::Task<> QuestionDetail::react(int64_t kind, bool models::QuestionPostModel::*flag,
                                    int64_t models::QuestionPostModel::*count) {
  if (!state().hasValue()) co_return;
  // Taken before the request, so the model that was read is also the one changed afterwards.
  const StatePtr s = current();
  if (!s->model) co_return;
  const std::weak_ptr<int> life = life_;  // the page may close, and the notifier with it, while a request is out
  try {
    const bool next = !((*s->model).*flag);
    co_await toastErrorStatus(qaApi().postReaction(key_.channelId, next, key_.postId, kind));
    // From here on members are used, so a closed page ends the call quietly although the request
    // went through.
    if (life.expired()) co_return;
    (*s->model).*flag = next;
    (*s->model).*count = next ? (*s->model).*count + 1 : oneLess((*s->model).*count);
    fireEvent(OperateType::update);
    notify();
  } catch (const std::exception& e) {
    log::error(std::string(kind == 0 ? "postLike error: " : "postAsked error: ") + e.what());
    // Thrown on so that the caller learns of the failure; the model has not been touched.
    throw;
  }
}

QCoro::Task<> QuestionDetail::postLike() {
  co_await react(0, &models::QuestionPostModel::isLiked, &models::QuestionPostModel::likeNumber);
}

QCoro::Task<> QuestionDetail::postAsked() {
  co_await react(1, &models::QuestionPostModel::isAsked, &models::QuestionPostModel::askNumber);
}

// Returns the new favourite state. The parameter hides the method of the same name, hence
// this->current(), and it counts only when no question is loaded.
QCoro::Task<bool> QuestionDetail::postFavorite(bool current) {
  const StatePtr s = state().hasValue() ? this->current() : nullptr;
  models::QuestionPostModel question;
  if (s && s->model) {
    // Works on a copy, so a failed request leaves the shown question as it was.
    question = *s->model;
  } else {  // a question that no longer opens still has to leave the favourites
    question.postId = key_.postId;
    question.isFavorited = current;
    question.isDeleted = true;
  }
  const std::weak_ptr<int> life = life_;
  try {
    // For a question that does not open, current = true gives next = false, so the request takes
    // it out of the favourites.
    const bool next = !question.isFavorited;
    co_await toastErrorStatus(qaApi().postFavorite(key_.channelId, next, key_.postId));
    question.isFavorited = next;
    // With no state or a closed page there is nothing to update, but the service has accepted the
    // change, so the result is still returned.
    if (s && !life.expired()) {
      s->model = question;
      fireEvent(OperateType::update);
      notify();
    }
    co_return next;
  } catch (const std::exception& e) {
    log::error(std::string("postFavorite error: ") + e.what());
    throw;
  }
}

// An exception from the request passes straight to the caller, before the flag or the count has
// changed.
QCoro::Task<> QuestionDetail::commentLike(CommentPtr answer) {
  if (!state().hasValue() || !answer) co_return;
  const StatePtr s = current();
  const std::weak_ptr<int> life = life_;
  if (answer->isLiked) {
    co_await toastErrorStatus(qaApi().cancelCommentLike(answer->commentId));
  } else {
    co_await toastErrorStatus(qaApi().commentLike(answer->commentId));
  }
  if (life.expired()) co_return;
  answer->isLiked = !answer->isLiked;
  answer->likeNumber = answer->isLiked ? answer->likeNumber + 1 : oneLess(answer->likeNumber);
  s->changed(answer);
  notify();
}

QCoro::Task<> QuestionDetail::deleteComment(std::string answerId) {
  if (!state().hasValue()) co_return;
  const StatePtr s = current();
  const std::weak_ptr<int> life = life_;
  try {
    co_await toastError(qaApi().deleteComment(answerId));
    if (life.expired()) co_return;
    // Takes out the entries that underComment matches for this id; the lookup map is separate and
    // loses its entry on the next line.
    s->removeWhere([&](const models::CommentModel& c) { return underComment(c, {answerId}); });
    s->commentMap.erase(answerId);
    // Lowered by one here, whereas the answer page takes its new count from the service.
    if (s->model) s->model->commentNumber = oneLess(s->model->commentNumber);
    fireEvent(OperateType::refreshItem);
    notify();
  } catch (const std::exception& e) {
    log::info(std::string("d-aze deleteComment error: ") + e.what());
    throw;
  }
}

// Needs no loaded state, so a question can be deleted even if its page failed to load. The event
// alone tells the rest of the app.
QCoro::Task<> QuestionDetail::deletePost() {
  const std::weak_ptr<int> life = life_;
  co_await toastErrorStatus(qaApi().deletePost(key_.channelId, key_.postId));
  if (life.expired()) co_return;
  fireEvent(OperateType::delete_);
}

QCoro::Task<> QuestionDetail::topPost(bool top) {
  if (!state().hasValue()) co_return;
  const StatePtr s = current();
  const std::weak_ptr<int> life = life_;
  co_await dal::maybeErrorWithoutData(qaApi().postTop(key_.channelId, key_.postId));
  if (life.expired()) co_return;
  if (s->model) s->model->isTop = top;
  fireEvent(OperateType::refreshList);
}

QCoro::Task<> QuestionDetail::modifyPostSetting(std::optional<models::PostVisible> display,
                                                std::optional<int64_t> hotTime, std::optional<int64_t> recommend) {
  if (!state().hasValue()) co_return;
  const StatePtr s = current();
  const std::weak_ptr<int> life = life_;
  // recommend decides which request is sent: without it the post is edited, with it the
  // recommendation is set for 1 and withdrawn for any other value.
  if (!recommend) {
    models::QuestionSendBody body;
    if (display) body.display = static_cast<int64_t>(*display);
    co_await toastErrorStatus(qaApi().editPost(key_.channelId, key_.postId, body));
  } else {
    co_await toastErrorStatus(qaApi().postRecommend(key_.channelId, *recommend == 1, key_.postId));
  }
  if (life.expired()) co_return;
  if (s->model) {
    if (display) s->model->display = *display;
    // Kept in whole seconds, so the clock's milliseconds are divided: 5500 ms gives 5. Zero stands
    // for not recommended.
    if (recommend) s->model->recommendAt = *recommend == 1 ? models::SystemTime::instance().nowMs() / 1000 : 0;
  }
  fireEvent(hotTime ? OperateType::refreshList : OperateType::update);
  notify();
}

// ---- AnswerDetail ----

QCoro::Task<AnswerDetail::StatePtr> AnswerDetail::build(provider::Ref&) { co_return co_await buildState(); }

// The page's model is an answer, which has the same type as the comments below it.
QCoro::Task<models::CommentModel> AnswerDetail::loadRemoteDetail() {
  co_return co_await dal::maybeError(qaApi().getAnswerDetail(key_.answerId));
}

QCoro::Task<std::vector<models::CommentModel>> AnswerDetail::loadRemoteComments(std::optional<int64_t> page) {
  co_return co_await toastError(qaApi().commentList(key_.answerId, page, 20));
}

QCoro::Task<std::vector<models::CommentModel>> AnswerDetail::loadRemoteSubComments(std::string commentId,
                                                                                   int64_t page) {
  co_return co_await toastError(qaApi().getAnswerSubComments(commentId, page, 20));
}

// The jump target here is a comment, so the request names both the answer and the comment.
QCoro::Task<models::CommentModel> AnswerDetail::loadRemoteComment(std::string commentId) {
  co_return co_await dal::maybeError(qaApi().getAnswerDetail(key_.answerId, commentId));
}

// The first id is not needed: the base finds the comment by its own id.
QCoro::Task<> AnswerDetail::loadJumpComment(std::string, std::string commentId) {
  co_await PostDetailNotifier::loadJumpComment(std::move(commentId));
}

// Places a comment much as the question page does, except that a reply whose target is not loaded
// goes to the end of the list. With 7 comments loaded it gets position 7 and the temporary id "7".
// A resend keeps the id and the place it has.
QCoro::Task<> AnswerDetail::sendComment(CommentPtr comment, std::optional<std::string> replyCommentId, bool resend) {
  if (!state().hasValue() || !comment) co_return;
  std::optional<size_t> at;
  if (!resend) {
    const StatePtr s = current();
    at = replyCommentId ? s->indexAfter(*replyCommentId).value_or(s->comments.size()) : 0;
    comment->commentId = std::to_string(*at);  // until the service gives its id
  }
  co_await sendShown(comment, at);
}

QCoro::Task<models::CommentModel> AnswerDetail::sendRemoteComment(const models::SendCommentsBody& body) {
  co_return co_await toastError(qaApi().sendComment(key_.postId, body));
}

void AnswerDetail::commentSent(State& state, const CommentPtr& comment, const models::CommentModel& stored) {
  comment->channelId = stored.channelId;
  if (state.model) state.model->commentNumber += 1;
  // The question behind this answer has the same channel and post ids, so its key can be built
  // from this page's key.
  const QuestionDetailKey question{key_.channelId, key_.postId};
  auto& root = provider::globalRef();
  // Asked first so that only a question page already in use is refreshed, and none is created for
  // it. The refresh is not waited for.
  if (root.exists(questionDetailProvider(question))) (void)root.notifier(questionDetailProvider(question)).refreshAllData();
}

// Shared by the answer's own like and those of its comments. target must outlive the request,
// which the callers ensure by holding the state or the comment in their own frames; busy is a
// member of the notifier and may be touched only while life holds.
QCoro::Task<> AnswerDetail::toggleLike(models::CommentModel& target, bool& busy) {
  if (busy) co_return;
  // Set before the first suspension, so a second tap during the request returns without sending
  // another.
  busy = true;
  const std::weak_ptr<int> life = life_;
  try {
    if (target.isLiked) {
      co_await toastErrorStatus(qaApi().cancelCommentLike(target.commentId));
    } else {
      co_await toastErrorStatus(qaApi().commentLike(target.commentId));
    }
    if (life.expired()) co_return;
    target.isLiked = !target.isLiked;
    target.likeNumber = target.isLiked ? target.likeNumber + 1 : oneLess(target.likeNumber);
    // Freed before the listeners run, so one that likes again from there is not turned away.
    busy = false;
    notify();
  } catch (...) {
    // With the notifier gone its flag is gone too, and the error ends here because no page is left
    // to show it.
    if (life.expired()) co_return;
    busy = false;
    throw;
  }
}

QCoro::Task<> AnswerDetail::postLike() {
  if (!state().hasValue() || !current()->model) co_return;
  const StatePtr s = current();
  co_await toggleLike(*s->model, likeBusy_);
}

QCoro::Task<> AnswerDetail::commentLike(CommentPtr comment) {
  if (!state().hasValue() || !comment) co_return;
  const StatePtr s = current();
  const std::weak_ptr<int> life = life_;
  // One flag serves all comments of the page, so while one like is out, a like on another comment
  // is ignored.
  co_await toggleLike(*comment, commentLikeBusy_);
  // toggleLike also returns normally when the notifier has gone, so life is checked again here.
  if (life.expired()) co_return;
  s->changed(comment);
}

QCoro::Task<> AnswerDetail::deleteComment(std::string commentId) {
  if (!state().hasValue()) co_return;
  const StatePtr s = current();
  const std::weak_ptr<int> life = life_;
  const models::AnswerDeleteResultModel result = co_await toastError(qaApi().deleteComment(commentId));
  if (life.expired()) co_return;
  s->removeWhere([&](const models::CommentModel& c) { return underComment(c, {commentId}); });
  // The service reports how many remain, which stays right when replies disappear together with
  // their comment.
  if (s->model) s->model->commentNumber = result.answerNumber;
  notify();
}

}  // namespace korvella::bl::question_answer
