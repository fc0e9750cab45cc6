/*
 * Loads one circle post with its comments and carries out the actions on it, sending requests
 * through CircleApi with the circle and post ids of the key. The load and send overrides are steps
 * that PostDetailNotifier declares, while the public actions start from the screen and work on the
 * record returned by current(). Likes change the shown record first and are taken back on failure;
 * deleting, pinning and settings change it only after the request has succeeded. Methods that
 * touch members after a request first test a weak copy of life_, because the notifier may be gone
 * by then. Outcomes that concern lists go out through fireEvent.
 */
#include "business_layer/src/providers/circle/circle_detail.h"

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace circle {

const provider::AsyncNotifierFamily<CircleDetail, CircleDetailKey> circleDetailProvider{"circleDetailProvider"};

namespace {
api::CircleApi circleApi() { return api::CircleApi(dal::dio()); }
}  // namespace

QCoro::Task<CircleDetail::StatePtr> CircleDetail::build(provider::Ref&) { co_return co_await buildState(); }

QCoro::Task<models::PostModel> CircleDetail::loadRemoteDetail() {
  // The answer arrives as a pointer to the post; the post itself is returned by value.
  const models::PostPtr post = co_await dal::maybeError(circleApi().getPostDetail(key_.circleId, key_.postId));
  co_return *post;
}

// Asks for up to 20 comments a page. An absent page is passed on as absent, not turned into 1.
QCoro::Task<std::vector<models::CommentModel>> CircleDetail::loadRemoteComments(std::optional<int64_t> page) {
  co_return co_await toastError(circleApi().getPostComments(key_.postId, page, 20));
}

QCoro::Task<std::vector<models::CommentModel>> CircleDetail::loadRemoteSubComments(std::string commentId,
                                                                                   int64_t page) {
  co_return co_await toastError(circleApi().getPostSubComments(commentId, page, 20));
}

QCoro::Task<models::CommentModel> CircleDetail::loadRemoteComment(std::string commentId) {
  co_return co_await dal::maybeError(circleApi().getComment(commentId));
}

// The base registration runs first, then the users in the like list are stored; a post without a
// like list adds nobody.
void CircleDetail::registerModel(const models::PostModel& model) {
  PostDetailNotifier::registerModel(model);
  if (model.likeList)
    for (const auto& u : model.likeList->user) setUserAndRoles(u);
}

// Does nothing until the post is loaded or when the comment is null.
QCoro::Task<> CircleDetail::sendComment(CommentPtr comment, CommentPtr reply, bool resend) {
  if (!state().hasValue() || !comment) co_return;
  std::optional<size_t> at;
  // A new comment goes to the top, index 0, and a reply to the index that indexAfter gives for the
  // answered comment, or to 0 if it gives none. For a resend the position stays empty, as opposed
  // to 0, which would name the top.
  if (!resend) at = reply ? current()->indexAfter(reply->commentId).value_or(0) : 0;
  co_await sendShown(comment, at);
}

QCoro::Task<models::CommentModel> CircleDetail::sendRemoteComment(const models::SendCommentsBody& body) {
  co_return co_await toastError(circleApi().sendComment(key_.postId, body));
}

// Adds the new comment to the held count without loading the post again, so 7 becomes 8, and then
// asks for the list item to be refreshed.
void CircleDetail::commentSent(State& state, const CommentPtr&, const models::CommentModel&) {
  if (state.model) state.model->commentNumber += 1;
  fireEvent(OperateType::refreshItem);
}

// Flips the heart and notifies before the request, so the screen reacts at once. The liker list
// and the count follow only after success.
QCoro::Task<> CircleDetail::postLike() {
  if (!state().hasValue()) co_return;
  StatePtr s = current();
  if (!s->model) co_return;
  // A post may come without a like list; an empty one is put in place because the lines below
  // dereference it.
  if (!s->model->likeList) s->model->likeList = models::LikeModel{};
  const bool was = s->model->likeList->isLiked;
  s->model->likeList->isLiked = !was;
  notify();
  const std::weak_ptr<int> life = life_;  // the page may close, and the notifier with it, while a request is out
  try {
    // The request is chosen by the flag before the flip: a post that was not liked gets postLike,
    // a liked one postCancelLike.
    if (!was) {
      co_await toastErrorStatus(circleApi().postLike(key_.circleId, key_.postId));
    } else {
      co_await toastErrorStatus(circleApi().postCancelLike(key_.circleId, key_.postId));
    }
    if (life.expired()) co_return;
    auto& likes = *s->model->likeList;
    const std::string me = loggedInUserId();
    const auto mine = std::find_if(likes.user.begin(), likes.user.end(),
                                   [&](const models::UserStruct& u) { return u.userId == me; });
    // The flag is read again here, as another tap may have turned it during the wait. The count
    // moves only together with the user's entry in the list: with 4 likes and no own entry, a like
    // inserts the user in front and gives 5; if the entry is already there, both stay as they are.
    if (likes.isLiked && mine == likes.user.end()) {
      models::UserStruct user;
      user.userId = me;
      likes.user.insert(likes.user.begin(), user);
      s->model->likeNumber += 1;
    } else if (!likes.isLiked && mine != likes.user.end()) {
      likes.user.erase(mine);
      s->model->likeNumber = std::max<int64_t>(0, s->model->likeNumber - 1);
    }
    notify();
  } catch (const std::exception& e) {
    log::error(std::string("postLike error: ") + e.what());
    if (life.expired()) co_return;
    // Restores the old flag only if it still differs, so a tap that already turned it back is not
    // notified twice.
    if (s->model->likeList->isLiked != was) {
      s->model->likeList->isLiked = was;
      notify();
    }
    // The caller still gets the error after the rollback; if the notifier is gone, the coroutine
    // ends quietly instead.
    throw;
  }
}

// Works like postLike, but on a single comment: the flag flips before the request, and the count
// is touched only after it. changed() is called after each edit of the comment and before
// notify().
QCoro::Task<> CircleDetail::commentLike(CommentPtr comment) {
  if (!state().hasValue() || !comment) co_return;
  StatePtr s = current();
  const bool was = comment->isLiked;
  comment->isLiked = !was;
  s->changed(comment);
  notify();
  const std::weak_ptr<int> life = life_;
  try {
    if (was) {
      co_await toastErrorStatus(circleApi().commentCancelLike(key_.circleId, comment->commentId));
    } else {
      co_await toastErrorStatus(circleApi().commentLike(key_.circleId, comment->commentId));
    }
    if (life.expired()) co_return;
    comment->likeNumber = comment->isLiked ? comment->likeNumber + 1 : std::max<int64_t>(0, comment->likeNumber - 1);
    s->changed(comment);
    notify();
  } catch (const std::exception& e) {
    log::error(std::string("commentLike error: ") + e.what());
    if (life.expired()) co_return;
    if (comment->isLiked != was) {
      comment->isLiked = was;
      s->changed(comment);
      notify();
    }
    throw;
  }
}

QCoro::Task<> CircleDetail::deleteComment(CommentPtr comment) {
  if (!state().hasValue() || !comment) co_return;
  StatePtr s = current();
  // The id is copied because it serves both the request and the removal after the wait.
  const std::string id = comment->commentId;
  const std::weak_ptr<int> life = life_;
  try {
    const models::ResultModel result = co_await toastError(circleApi().deleteComment(id));
    if (life.expired()) co_return;
    // The comments are removed only after the request has succeeded, so a failed delete leaves the
    // list as it was.
    s->removeWhere([&](const models::CommentModel& c) { return underComment(c, {id}); });
    log::info("d-aze deleteComment - commentNumber: " + std::to_string(result.commentNumber));
    // The total comes from the answer and is not counted down here, since one delete may remove
    // several comments.
    if (s->model) s->model->commentNumber = result.commentNumber;
    fireEvent(OperateType::refreshItem);
    notify();
  } catch (const std::exception& e) {
    log::info(std::string("d-aze deleteComment error: ") + e.what());
    throw;
  }
}

// Needs no loaded state: both ids come from the key.
QCoro::Task<> CircleDetail::deletePost() {
  const std::weak_ptr<int> life = life_;
  try {
    co_await toastErrorStatus(circleApi().deletePost(key_.circleId, key_.postId));
    if (life.expired()) co_return;
    fireEvent(OperateType::delete_);
  } catch (const std::exception& e) {
    log::error(std::string("d-aze deletePost error: ") + e.what());
    throw;
  }
}

// An exception from the request leaves the coroutine before the model or the lists are touched.
QCoro::Task<> CircleDetail::topPost(bool top) {
  if (!state().hasValue()) co_return;
  StatePtr s = current();
  const std::weak_ptr<int> life = life_;
  if (top) {
    co_await toastErrorStatus(circleApi().postTop(key_.circleId, key_.postId));
  } else {
    co_await toastErrorStatus(circleApi().postCancelTop(key_.circleId, key_.postId));
  }
  if (life.expired()) co_return;
  if (s->model) s->model->top = top;
  fireEvent(OperateType::refreshList);
}

// Each argument is optional, and an absent one leaves its field unset in the request and unchanged
// in the held post.
QCoro::Task<> CircleDetail::modifyPostSetting(std::optional<models::PostVisible> display,
                                              std::optional<int64_t> hotTime, std::optional<int64_t> recommend) {
  if (!state().hasValue()) co_return;
  StatePtr s = current();
  models::SendPostBody body;
  if (display) body.display = static_cast<int64_t>(*display);
  body.recommendAt = hotTime;
  body.recommend = recommend;
  const std::weak_ptr<int> life = life_;
  co_await toastErrorStatus(circleApi().editPost(key_.circleId, key_.postId, body));
  if (life.expired()) co_return;
  if (s->model) {
    if (display) s->model->display = *display;
    if (hotTime) {
      // The request carries hotTime as given, while the held post stores an end time in seconds,
      // counted from the held value if that is above 0, otherwise from now. With nothing held, a
      // clock at 1000 s and hotTime 3600, it becomes 4600; with 2000 held, 5600. A hotTime of 0
      // sets it to 0.
      const int64_t held = s->model->recommendAt.value_or(0);
      const int64_t base = held > 0 ? held : models::SystemTime::instance().nowMs() / 1000;
      s->model->recommendAt = *hotTime == 0 ? 0 : base + *hotTime;
    }
    if (recommend) s->model->recommend = *recommend == 0;
  }
  // The test is whether hotTime was given, not its value, so 0 also fires refreshList.
  // EventFedCircleList reacts to update but not to refreshList.
  fireEvent(hotTime ? OperateType::refreshList : OperateType::update);
  notify();
}

}  // namespace circle
}  // namespace korvella::bl
