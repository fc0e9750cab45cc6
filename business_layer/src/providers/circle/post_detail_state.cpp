#include "business_layer/src/providers/circle/post_detail_state.h"

#include <QtCore/QTimer>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/storage/file_uploader.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

std::chrono::milliseconds& commentSendingDelay() {
  static std::chrono::milliseconds delay{500};
  return delay;
}

namespace {
bool isFullPage(size_t n) { return n > 19; }
}  // namespace

template <class P>
QCoro::Task<typename PostDetailNotifier<P>::StatePtr> PostDetailNotifier<P>::buildState() {
  auto state = std::make_shared<State>();
  co_await loadAllData(state);
  co_return state;
}

template <class P>
QCoro::Task<> PostDetailNotifier<P>::loadAllData(StatePtr state, bool isRefresh) {
  registered_.clear();  // a reload takes in the authors' records again
  // The page may close while a request is out, and the notifier goes with it: nothing of it is touched after.
  const std::weak_ptr<int> life = life_;
  try {
    P model = co_await loadRemoteDetail();
    if (life.expired()) co_return;
    state->model = std::move(model);
    registerModel(*state->model);
  } catch (const dal::HttpBusinessError& e) {
    if (life.expired()) co_return;
    const MissingCodes codes = missingCodes();
    log::error(codes.logText + e.what());
    if (codes.missing.count(e.code)) {
      state->missing = true;
      if (codes.fireDelete) fireEvent(OperateType::delete_);
      co_return;
    }
    if (codes.placeholder.count(e.code)) {
      state->model = P{};
      co_return;
    }
    throw;
  } catch (const std::exception& e) {
    log::error(missingCodes().logText + e.what());
    throw;
  }
  const std::vector<models::CommentModel> page = co_await loadRemoteComments(std::nullopt);
  if (life.expired()) co_return;
  if (isRefresh) state->refresh();
  handleList(*state, page);
  state->isLoading = false;
  state->page += 1;
  state->hasMore = isFullPage(page.size());
}

template <class P>
QCoro::Task<> PostDetailNotifier<P>::refreshAllData() {
  if (!this->state().hasValue()) co_return;
  StatePtr state = current();
  const std::weak_ptr<int> life = life_;
  co_await loadAllData(state, true);
  if (life.expired()) co_return;
  notify();
  fireEvent(OperateType::refreshItem);
}

template <class P>
QCoro::Task<> PostDetailNotifier<P>::loadCommentList() {
  if (!this->state().hasValue()) co_return;
  StatePtr state = current();
  if (state->isLoading || !state->hasMore) co_return;
  state->isLoading = true;
  notify();
  const std::weak_ptr<int> life = life_;
  try {
    const std::vector<models::CommentModel> page = co_await loadRemoteComments(state->page);
    if (life.expired()) co_return;
    handleList(*state, page);
    state->page += 1;
    state->hasMore = isFullPage(page.size());
    log::info("d-aze loadCommentList length: " + std::to_string(state->comments.size()));
  } catch (const std::exception& e) {
    log::error(std::string("d-aze loadCommentList error: ") + e.what());
  }
  if (life.expired()) co_return;
  state->isLoading = false;
  notify();
}

template <class P>
QCoro::Task<> PostDetailNotifier<P>::loadSubCommentList(std::string commentId, size_t insertIndex) {
  if (!this->state().hasValue()) co_return;
  StatePtr state = current();
  auto found = state->subCommentPages.find(commentId);
  if (found == state->subCommentPages.end() || found->second.isLoading || !found->second.hasMore) co_return;
  found->second.isLoading = true;
  notify();
  const int64_t page = found->second.page;
  const std::weak_ptr<int> life = life_;
  try {
    const std::vector<models::CommentModel> replies = co_await loadRemoteSubComments(commentId, page);
    if (life.expired()) co_return;
    insertCommentList(*state, replies, std::min(insertIndex, state->comments.size()));
    auto& info = state->subCommentPages[commentId];
    info.page = page + 1;
    info.hasMore = isFullPage(replies.size());
    log::info("d-aze loadSecondCommentList: length: " + std::to_string(replies.size()));
  } catch (const std::exception& e) {
    log::error(std::string("d-aze loadSecondCommentList error: ") + e.what());
  }
  if (life.expired()) co_return;
  state->subCommentPages[commentId].isLoading = false;
  notify();
}

template <class P>
QCoro::Task<> PostDetailNotifier<P>::loadJumpComment(std::string commentId) {
  if (!this->state().hasValue()) co_return;
  StatePtr state = current();
  state->jumpCommentId = commentId;
  state->jumped = true;
  const std::weak_ptr<int> life = life_;
  try {
    const models::CommentModel target = co_await loadRemoteComment(commentId);
    if (life.expired()) co_return;
    std::vector<models::CommentModel> jump{target};
    if (target.comments) jump.insert(jump.end(), target.comments->begin(), target.comments->end());
    std::set<std::string> ids;
    for (const auto& c : jump) ids.insert(c.commentId);
    state->removeWhere([&](const models::CommentModel& c) { return underComment(c, ids); });
    insertCommentList(*state, jump, 0);
    notify();
  } catch (const std::exception& e) {
    log::error(std::string("d-aze loadJumpComment error: ") + e.what());
  }
}

template <class P>
void PostDetailNotifier<P>::handleList(State& state, const std::vector<models::CommentModel>& list) {
  // Flattened by address: each comment is copied once, into its row.
  std::vector<const models::CommentModel*> flat;
  flat.reserve(list.size());
  for (const auto& c : list) {
    flat.push_back(&c);
    if (c.comments)
      for (const auto& reply : *c.comments) flat.push_back(&reply);
  }
  insertComments(state, flat, std::nullopt);
}

template <class P>
void PostDetailNotifier<P>::insertCommentList(State& state, const std::vector<models::CommentModel>& list,
                                              std::optional<size_t> insertIndex) {
  std::vector<const models::CommentModel*> rows;
  rows.reserve(list.size());
  for (const auto& c : list) rows.push_back(&c);
  insertComments(state, rows, insertIndex);
}

template <class P>
void PostDetailNotifier<P>::insertComments(State& state, const std::vector<const models::CommentModel*>& list,
                                           std::optional<size_t> insertIndex) {
  size_t at = insertIndex.value_or(0);
  for (const models::CommentModel* c : list) {
    if (state.commentMap.count(c->commentId)) continue;
    auto held = std::make_shared<models::CommentModel>(*c);
    if (insertIndex) {
      state.insertAt(at++, held);
    } else {
      state.insertAt(state.comments.size(), held);
    }
    state.commentMap.emplace(c->commentId, held);
    setUserAndRoles(c->author);
    if (c->mentionUsers)
      for (const auto& u : *c->mentionUsers) setUserAndRoles(u);
    if (c->comments && !c->comments->empty() && opensReplies(*c))
      state.subCommentPages[c->commentId] =
          CommentPageInfo{static_cast<int64_t>(c->comments->size()) < c->commentNumber, 1, false};
  }
}

template <class P>
QCoro::Task<> PostDetailNotifier<P>::sendShown(CommentPtr comment, std::optional<size_t> insertAt) {
  StatePtr s = current();
  comment->sendStatus = models::SendStatus::sendingWithoutLoading;
  if (insertAt) {
    s->insertAt(std::min(*insertAt, s->comments.size()), comment);
  } else {
    s->changed(comment);
  }
  notify();
  std::weak_ptr<State> weak = s;
  std::weak_ptr<int> life = life_;
  QTimer::singleShot(commentSendingDelay(), [weak, life, comment, this] {
    const auto held = weak.lock();
    if (!held || life.expired() || comment->sendStatus != models::SendStatus::sendingWithoutLoading) return;
    comment->sendStatus = models::SendStatus::sending;
    held->changed(comment);
    notify();
  });
  try {
    if (comment->attachments) co_await FileUploader::uploadFiles(*comment->attachments, {}, {}, false);
    if (life.expired()) co_return;
    models::SendCommentsBody body;
    body.content = comment->content;
    body.quoteL1 = comment->quoteL1;
    body.quoteL2 = comment->quoteL2;
    body.mentions = comment->mentions;
    if (comment->attachments && !comment->attachments->empty()) body.attachments = models::toJson2(comment->attachments);
    const models::CommentModel stored = co_await sendRemoteComment(body);
    if (life.expired()) co_return;
    comment->commentId = stored.commentId;
    if (stored.createdAt) comment->createdAt = stored.createdAt;
    s->commentMap[comment->commentId] = comment;
    commentSent(*s, comment, stored);
    comment->sendStatus = models::SendStatus::sent;
    s->changed(comment);
    notify();
  } catch (const std::exception& e) {
    log::error(std::string("d-aze sendComment error: ") + e.what());
    if (life.expired()) co_return;
    comment->sendStatus = models::SendStatus::failed;
    s->changed(comment);
    notify();
    throw;
  }
}

template <class P>
void PostDetailNotifier<P>::fireEvent(OperateType kind) {
  if constexpr (std::is_base_of_v<models::PostModel, P>) {
    if (!this->state().hasValue() || !this->state().value() || !this->state().value()->model) return;
    const P& model = *this->state().value()->model;
    GlobalEventCircleOperate event;
    event.postId = model.postId;
    event.post = std::make_shared<const P>(model);
    event.operation = kind;
    event.channelId = contentChannelId();
    GlobalEvents::instance().fire(std::move(event));
  }
}

template <class P>
void PostDetailNotifier<P>::setUserAndRoles(const models::UserStruct& user) {
  // Once per load: every registration rewrites the stored user, and a long thread repeats few authors.
  if (!registered_.insert(user.userId).second) return;
  (void)StorageUtils::setUserAndRoles(user, contentChannelId());
}

template <class P>
void PostDetailNotifier<P>::registerModel(const P& model) {
  setUserAndRoles(model.author);
  if (model.mentionUsers)
    for (const auto& u : *model.mentionUsers) setUserAndRoles(u);
}

template class PostDetailNotifier<models::PostModel>;
template class PostDetailNotifier<models::QuestionPostModel>;
template class PostDetailNotifier<models::CommentModel>;

}  // namespace korvella::bl
