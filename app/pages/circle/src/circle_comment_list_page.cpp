/*
 * Follows one post's detail provider for the comment tab and turns bus events into input state and
 * signals for QML. A changed id drops the old subscription, returns the page to loading and, once
 * both ids are set, listens and reads the current value; take stores what arrives, and view and
 * communityId are worked out from it. CircleVideoTabs keeps its counts in a similar way, but lets
 * bus reports take over from the detail. Both classes cancel their bus subscriptions on
 * destruction, because the handlers capture this.
 */
#include "app/pages/circle/src/circle_comment_list_page.h"

#include "app/pages/circle/src/circle_detail_models.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"

namespace korvella::circle {

namespace {

using bl::circle::circleDetailProvider;

// Null without a root container or with either id empty, so callers check before use.
bl::circle::CircleDetail* detailOf(const bl::CircleDetailKey& key) {
  auto* root = provider::Container::root();
  if (!root || key.circleId.empty() || key.postId.empty()) return nullptr;
  return &root->notifier(circleDetailProvider(key));
}

}  // namespace

// ---- CircleCommentListPageState

CircleCommentListPageState::CircleCommentListPageState(QObject* parent) : QObject(parent) {
  auto& bus = GlobalEvents::instance();
  events_.push_back(bus.subscribe<GlobalEventCircleFocus>(this, [this](const GlobalEventCircleFocus& e) {
    // The empty test matters before the ids are set, when an event without a post id would equal
    // the page's own empty one.
    if (e.postId.empty() || e.postId != key_.postId) return;
    // A focus event without a comment keeps the reply target chosen earlier.
    if (e.comment) {
      reply_ = std::make_shared<models::CommentModel>(*e.comment);
      emit replyTargetChanged();
    }
    if (!inputShown_) {
      inputShown_ = true;
      emit inputShownChanged();
    }
    // Sent even when the input was already open, so asking again brings the focus back.
    emit focusRequested();
  }));
  // Not filtered by post: every live page state closes its input on this event.
  events_.push_back(bus.subscribe<GlobalEventCircleCloseInput>(
      this, [this](const GlobalEventCircleCloseInput&) { completeInput(); }));
  events_.push_back(bus.subscribe<GlobalEventCircleJump>(this, [this](const GlobalEventCircleJump& e) {
    if (e.postId == key_.postId && !e.commentId) emit topRequested();
  }));
}

CircleCommentListPageState::~CircleCommentListPageState() {
  for (auto& e : events_) e.cancel();
}

// Each id setter rewatches on its own. While a page is being set up, the first call finds the
// other id empty and just reports loading.
void CircleCommentListPageState::setCircleId(const QString& id) {
  if (id.toStdString() == key_.circleId) return;
  key_.circleId = id.toStdString();
  emit keyChanged();
  rewatch();
}

void CircleCommentListPageState::setPostId(const QString& id) {
  if (id.toStdString() == key_.postId) return;
  key_.postId = id.toStdString();
  emit keyChanged();
  rewatch();
}

void CircleCommentListPageState::rewatch() {
  // The old subscription goes first, so no value of the previous post can land in the cleared
  // state.
  sub_ = {};
  state_.reset();
  loading_ = true;
  failed_ = false;
  auto* root = provider::Container::root();
  if (root && !key_.circleId.empty() && !key_.postId.empty()) {
    sub_ = root->listen(circleDetailProvider(key_), [this](const auto*, const auto& value) { take(value); });
    take(root->read(circleDetailProvider(key_)));
    return;
  }
  emit changed();
}

void CircleCommentListPageState::take(const provider::AsyncValue<bl::circle::CircleDetail::StatePtr>& value) {
  if (value.hasError()) {
    failed_ = true;
  } else if (value.hasValue() && value.value()) {
    loading_ = false;
    state_ = value.value();
  } else {
    // The last state_ is kept, so view says loading while communityId can still answer from it.
    loading_ = true;
  }
  emit changed();
}

QString CircleCommentListPageState::view() const {
  // Tested before loading, because an error on the first read leaves loading_ true.
  if (failed_) return QStringLiteral("failed");
  if (loading_ || !state_) return QStringLiteral("loading");
  return state_->comments.empty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString CircleCommentListPageState::communityId() const {
  if (state_ && state_->model) return QString::fromStdString(state_->model->communityId);
  // Until the detail arrives, the channel list is asked, with the circle's id as the key.
  if (auto* root = provider::Container::root()) {
    const auto& channels = root->read(bl::channelsProvider);
    if (const auto* found = channels.find(key_.circleId); found && *found)
      return QString::fromStdString((*found)->communityId);
  }
  return {};
}

QVariantMap CircleCommentListPageState::replyTarget() const { return replyBanner(reply_); }

void CircleCommentListPageState::sendComment(const QString& text) {
  // Without a loaded post nothing is sent, and the input and reply target stay as they are.
  if (!detailOf(key_) || !state_ || !state_->model) return;
  sendPostComment(key_, *state_->model, reply_, text);
  // Has to follow the send, as it clears reply_.
  completeInput();
}

// Each signal fires just on a real change, so closing an already closed input is silent.
void CircleCommentListPageState::completeInput() {
  if (reply_) {
    reply_.reset();
    emit replyTargetChanged();
  }
  if (inputShown_) {
    inputShown_ = false;
    emit inputShownChanged();
  }
}

// Drops the target but leaves the input open, unlike completeInput.
void CircleCommentListPageState::cancelReply() {
  reply_.reset();
  emit replyTargetChanged();
}

// ---- CircleVideoTabs

CircleVideoTabs::CircleVideoTabs(QObject* parent) : QObject(parent) {
  // The ids are MEMBER properties without setters of their own, so their notify signal is the
  // place to start reading.
  connect(this, &CircleVideoTabs::keyChanged, this, &CircleVideoTabs::readCounts);
  events_.push_back(
      GlobalEvents::instance().subscribe<GlobalEventCircleOperate>(this, [this](const GlobalEventCircleOperate& e) {
        // The event's own post id wins; without one, the id inside the post is compared.
        if (!e.post || e.postId.value_or(e.post->postId) != postId_.toStdString()) return;
        if (e.operation != OperateType::update && e.operation != OperateType::refreshItem) return;
        seen_ = true;
        comments_ = e.post->commentNumber;
        likes_ = e.post->likeNumber;
        emit changed();
      }));
}

CircleVideoTabs::~CircleVideoTabs() {
  for (auto& e : events_) e.cancel();
}

// Until the bus reports a change, the counts are those of the post as its detail holds it.
void CircleVideoTabs::readCounts() {
  // Dropped before the id check, so clearing an id also ends the old post's updates; the counts
  // keep their last values.
  sub_ = {};
  auto* root = provider::Container::root();
  if (!root || circleId_.isEmpty() || postId_.isEmpty()) return;
  const bl::CircleDetailKey key{circleId_.toStdString(), postId_.toStdString()};
  const auto take = [this](const provider::AsyncValue<bl::circle::CircleDetail::StatePtr>& value) {
    // Once seen_ is set, detail values no longer overwrite the counts from the bus.
    if (!value.hasValue() || !value.value() || !value.value()->model || seen_) return;
    comments_ = value.value()->model->commentNumber;
    likes_ = value.value()->model->likeNumber;
    emit changed();
  };
  sub_ = root->listen(circleDetailProvider(key), [take](const auto*, const auto& value) { take(value); });
  take(root->read(circleDetailProvider(key)));
}

QString CircleVideoTabs::commentsTitle() const {
  return l10n::tr().circleComments() + QLatin1Char(' ') + QString::number(comments_);
}

QString CircleVideoTabs::likesTitle() const {
  return l10n::tr().circleLikes() + QLatin1Char(' ') + QString::number(likes_);
}

void CircleVideoTabs::refresh() {
  if (auto* detail = detailOf({circleId_.toStdString(), postId_.toStdString()}))
    circleDetached(detail->refreshAllData(), "d-aze refreshAllData error: ");
}

// Goes over the bus because this object holds no pointer to the page state, which subscribes to
// the event.
void CircleVideoTabs::closeInput() { GlobalEvents::instance().fire(GlobalEventCircleCloseInput{}); }

}  // namespace korvella::circle
