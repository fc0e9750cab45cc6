/*
 * Feeds the page of one answer: it listens to the answer's provider and to the question's, mirrors
 * the loaded comments as list rows, and derives texts and gates from the two states whenever QML
 * asks. open() resets the view and subscribes; take() receives each answer state, hooks its
 * row-change callback and starts a pending jump. User actions go to the provider's notifier, and
 * their effects come back through the subscriptions. The state is shared with the provider, so the
 * callback must be taken off before the view lets go of it.
 */
#include "app/pages/question_answer/src/answer_detail_view.h"

#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/circle/src/circle_widget_rules.h"
#include "app/pages/question_answer/src/detail_rows.h"
#include "app/pages/question_answer/src/question_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/opening/join_community.h"
#include "app/utils/post/comment_utils.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/text_utils.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

#include <utility>

namespace korvella::qa {

using bl::question_answer::answerDetailProvider;
using bl::question_answer::questionDetailProvider;

namespace {
// A named callable rather than a bare lambda, so that detach() can ask the std::function for this
// type and tell whose callback is installed.
struct AnswerRowsTo {
  AnswerDetailView* view;
  std::function<void(const bl::RowChange&)> on;
  void operator()(const bl::RowChange& c) const { on(c); }
};

// A reply in an answer's thread names its root comment in its second-level quote.
const std::string* threadRoot(const models::CommentModel& c) {
  return c.quoteL2 && !c.quoteL2->empty() ? &*c.quoteL2 : nullptr;
}
}  // namespace

AnswerDetailView::AnswerDetailView(QObject* parent) : MirroredRows(parent) {
  // A comment went out on this question: without a target, or to the answer itself, the comments header comes
  // into view; a reply to a comment may nudge the list.
  jumpSub_ = GlobalEvents::instance().subscribe<GlobalEventCircleJump>(this, [this](const GlobalEventCircleJump& e) {
    if (key_.postId.empty() || e.postId != key_.postId) return;
    if (!e.commentId || *e.commentId == key_.answerId) emit headerRequested();
    else emit replySent(QString::fromStdString(*e.commentId));
  });
}

// Tasks still in flight hold alive_ and look at it before touching the view. The state may outlive
// the view as well, so its callback goes too.
AnswerDetailView::~AnswerDetailView() {
  *alive_ = false;
  detach();
}

void AnswerDetailView::detach() {
  if (!state_) return;
  // Taken off only if it is this view's own: another view of the same answer may have put its
  // callback there since.
  if (const auto* to = state_->rowsChanged.target<AnswerRowsTo>(); to && to->view == this) state_->rowsChanged = nullptr;
}

void AnswerDetailView::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* r = circle::pageRoute<routes::AnswerDetailPageRoute>(key)) {
    // Set before open(), which can reach take() straight away, where the jump is used up.
    jumpTo_ = r->commentId.value_or(QString()).toStdString();
    open({r->channelId.toStdString(), r->postId.toStdString(), r->answerId.toStdString()}, r->autoShowInput);
    // Opened to reply: the record the route gave is the first reply target.
    if (r->autoShowInput && r->extra && member_) {
      // This has to follow open(), which clears the reply target and works out member_.
      reply_ = std::make_shared<models::CommentModel>(*r->extra);
      emit replyTargetChanged();
    }
  }
}

void AnswerDetailView::openIds(const QString& channelId, const QString& postId, const QString& answerId,
                               const QString& commentId) {
  jumpTo_ = commentId.toStdString();
  open({channelId.toStdString(), postId.toStdString(), answerId.toStdString()}, false);
}

void AnswerDetailView::open(bl::question_answer::AnswerDetailKey key, bool autoShowInput) {
  // Comes before the reset below, as it needs the old state to find the callback.
  detach();
  key_ = std::move(key);
  autoShowInput_ = autoShowInput;
  loading_ = true;
  failed_ = false;
  state_.reset();
  reply_.reset();
  replaceRows({});
  communityId_.clear();
  auto* root = provider::Container::root();
  if (root) {
    const auto& channels = root->read(bl::channelsProvider);
    // An unknown channel leaves the community empty, and permissionBits() then grants nothing.
    if (const auto* found = channels.find(key_.channelId); found && *found) communityId_ = (*found)->communityId;
  }
  member_ = bl::inCommunityList(QString::fromStdString(communityId_));
  emit keyChanged();
  emit changed();
  // The old subscriptions end before the early return, so a view with an incomplete key no longer
  // hears from the previous answer.
  sub_ = {};
  questionSub_ = {};
  if (!root || key_.channelId.empty() || key_.postId.empty() || key_.answerId.empty()) return;
  // The question gives the title and the visibility gate.
  questionSub_ = root->listen(questionDetailProvider({key_.channelId, key_.postId}),
                              [this](const auto*, const auto&) { emit changed(); });
  sub_ = root->listen(answerDetailProvider(key_), [this](const auto*, const Value& v) { take(v); });
  // The value the provider holds already is taken at once, so a loaded answer does not wait for
  // the next change.
  take(root->read(answerDetailProvider(key_)));
  if (autoShowInput_ && member_) emit inputRequested();
}

void AnswerDetailView::take(const Value& value) {
  if (value.hasError()) {
    failed_ = true;
    emit changed();
    return;
  }
  // A value still loading changes nothing, so rows already shown stay in place.
  if (!value.hasValue() || !value.value()) return;
  loading_ = false;
  // The rows are copied anew when the state is another object, when nobody listens to its row
  // changes, or when the counts differ; otherwise mirror() has kept them in step. The first test
  // also covers a null state_, so the later ones may dereference it.
  if (value.value() != state_ || state_->rowsChanged == nullptr || rows_.size() != state_->comments.size()) {
    detach();
    state_ = value.value();
    state_->rowsChanged = AnswerRowsTo{this, [this](const bl::RowChange& c) {
                                         if (state_) mirror(c, state_->comments);
                                       }};
    replaceRows(state_->comments);
  } else if (!rows_.empty()) {
    // A thread's paging changes the "View more" line of rows no tell names.
    emit dataChanged(index(0), index(int(rows_.size()) - 1), {HasMoreRole, MoreLoadingRole});
  }
  // The jump waits until the answer is there and no page is loading. std::exchange empties jumpTo_
  // at once, so later calls of take() do not start it again.
  if (!jumpTo_.empty() && state_->model && !state_->isLoading) {
    if (auto* n = notifier()) runDetached(n->loadJumpComment(key_.answerId, std::exchange(jumpTo_, {})));
  }
  emit changed();
}

QString AnswerDetailView::jumpCommentId() const { return jumpCommentIdOf(state_); }

void AnswerDetailView::clearJump() {
  if (clearJumpOf(state_)) emit changed();
}

// Null until the question has been read. Nothing is cached here: the getters read the provider's
// current value.
bl::question_answer::QuestionDetail::StatePtr AnswerDetailView::questionState() const {
  auto* root = provider::Container::root();
  if (!root || key_.postId.empty()) return nullptr;
  const auto& v = root->read(questionDetailProvider({key_.channelId, key_.postId}));
  return v.hasValue() ? v.value() : nullptr;
}

// The pointer leads into the provider's state, so it is for immediate use and not to be kept.
const models::QuestionPostModel* AnswerDetailView::question() const {
  const auto s = questionState();
  return s && s->model ? &*s->model : nullptr;
}

bl::question_answer::AnswerDetail* AnswerDetailView::notifier() const {
  auto* root = provider::Container::root();
  if (!root || key_.answerId.empty()) return nullptr;
  return &root->notifier(answerDetailProvider(key_));
}

uint64_t AnswerDetailView::permissionBits() const {
  auto* root = provider::Container::root();
  if (!root || communityId_.empty()) return 0;
  return root->read(bl::permissionProvider({key_.channelId, communityId_}));
}

// Names what the page shows. Refusals come first, then failure, then loading; "answer" is given
// only when the question, too, has been read, so the answer does not appear before its gate is
// decided.
QString AnswerDetailView::view() const {
  const auto* q = question();
  QuestionFacts facts;
  facts.questionPublic = questionPublicFor(member_, bl::isVisitorMode(communityId()), q);
  facts.settled = !loading_ && !failed_;
  // The gate needs the question: until it is read the answer waits.
  const auto qs = questionState();
  facts.settled = facts.settled && qs;
  // Deletion counts as missing, and so does a missing question, even if the answer itself was
  // found.
  facts.missing = (state_ && (state_->missing || (state_->model && state_->model->isDeleted.value_or(false)))) ||
                  (qs && qs->missing);
  if (q) {
    facts.display = q->display;
    facts.author = bl::post_ext::isAuthor(*q);
    // The permission is looked up only where it can matter: for someone other than the writer, on
    // a question not shown to all.
    if (facts.settled && !facts.author && facts.display != models::PostVisible::all)
      facts.manageChannels = bl::PermissionX::hasPermission(bl::Permission::manageChannels, permissionBits());
  }
  switch (questionRefusal(facts)) {
    case QuestionRefusal::nonPublic: return QStringLiteral("nonPublic");
    case QuestionRefusal::missing: return QStringLiteral("missing");
    case QuestionRefusal::hidden: return QStringLiteral("hidden");
    case QuestionRefusal::none: break;
  }
  if (failed_) return QStringLiteral("failed");
  if (loading_ || !qs || !state_ || !state_->model) return QStringLiteral("loading");
  return QStringLiteral("answer");
}

QString AnswerDetailView::refusalText() const { return refusalTextOf(view()); }

QString AnswerDetailView::title() const {
  const auto* q = question();
  return q ? QString::fromStdString(q->title.value_or("")) : QString();
}

QString AnswerDetailView::authorId() const {
  return state_ && state_->model ? QString::fromStdString(state_->model->author.userId) : QString();
}

QString AnswerDetailView::content() const {
  return state_ && state_->model ? QString::fromStdString(state_->model->content).trimmed() : QString();
}

QStringList AnswerDetailView::images() const {
  return state_ && state_->model ? attachmentUrls(state_->model->attachments) : QStringList();
}

void AnswerDetailView::openImage(int index) {
  if (state_ && state_->model) openAttachmentGallery(state_->model->attachments, index);
}

QString AnswerDetailView::timeText() const {
  if (!state_ || !state_->model) return {};
  if (!state_->model->createdAt) return l10n::tr().qaRepliedAt();
  return l10n::tr().qaRepliedAt() + QLatin1Char(' ') +
         utils::DateTimeFormatter::humanFriendlyRelatively(*state_->model->createdAt);
}

QString AnswerDetailView::statsText() const {
  const auto* q = question();
  if (!q) return {};
  return bl::formatNum(q->viewNumber) + l10n::tr().qaView() + QStringLiteral(" \u00B7 ") +
         bl::formatNum(q->commentNumber) + l10n::tr().qaAnswer();
}

QString AnswerDetailView::commentCount() const {
  return bl::formatNum(state_ && state_->model ? state_->model->commentNumber : 0);
}

bool AnswerDetailView::liked() const { return state_ && state_->model && state_->model->isLiked; }

QString AnswerDetailView::likeText() const {
  const int64_t n = state_ && state_->model ? state_->model->likeNumber : 0;
  // No likes give the word for liking instead of a 0; the comment rows show nothing in that case.
  return n > 0 ? bl::formatNum(n) : l10n::tr().circleLike();
}

QString AnswerDetailView::commentHeader() const {
  const int64_t n = state_ && state_->model ? state_->model->commentNumber : 0;
  return l10n::tr().circleComments() + QStringLiteral("  ") + bl::formatNum(n);
}

bool AnswerDetailView::mayComment() const {
  return member_ && bl::PermissionX::hasPermission(bl::Permission::postComment, permissionBits());
}

QString AnswerDetailView::listEnd() const { return listEndName(state_); }

QVariantMap AnswerDetailView::replyTarget() const { return replyTargetMap(reply_.get()); }

bool AnswerDetailView::mayOperate() const {
  bl::CommunityAndChannelContext context;
  context.communityId = communityId();
  context.channelId = channelId();
  context.canOperate = member_;
  return opening::checkCommunityOperate(&context);
}

void AnswerDetailView::toggleLike() {
  auto* n = notifier();
  // One request at a time: a second tap is dropped until the first has ended, by success or by
  // error.
  if (likeBusy_ || !n || !state_ || !state_->model || !mayOperate()) return;
  likeBusy_ = true;
  // The task holds its own subscription, so the provider still has a listener if the view closes
  // or opens another answer before the reply arrives.
  auto keep = std::make_shared<provider::Subscription>(
      provider::Container::root()->listen(answerDetailProvider(key_), [](const auto*, const auto&) {}));
  // Everything is passed as a parameter: those are kept in the coroutine's frame, while captures
  // would be gone with the lambda once this statement ends.
  runDetached([](AnswerDetailView* self, std::shared_ptr<bool> alive, bl::question_answer::AnswerDetail* n,
                 std::shared_ptr<provider::Subscription> keep) -> QCoro::Task<> {
    try {
      co_await n->postLike();
    } catch (const std::exception& e) {
      log::info(std::string("d-aze answer like error: ") + e.what());
    }
    (void)keep;
    if (*alive) self->likeBusy_ = false;
  }(this, alive_, n, std::move(keep)));
}

void AnswerDetailView::loadMore() {
  auto* n = notifier();
  if (!n || !state_ || state_->isLoading || !state_->hasMore) return;
  runDetached(n->loadCommentList());
  emit changed();
}

bl::CommentPtr AnswerDetailView::at(int row) const { return rowAt(rows_, state_ != nullptr, row); }

// Returns the name of what the tap led to. The checks run from the general to the particular: the
// row must exist, the user must be allowed to act, and only then does the comment's send status
// decide.
QString AnswerDetailView::tap(int row) {
  const bl::CommentPtr c = at(row);
  if (!c) return QStringLiteral("ignore");
  if (!mayOperate()) return QStringLiteral("join");
  switch (circle::commentTap(c->sendStatus, mayComment())) {
    case circle::CommentTap::resend:
      if (auto* n = notifier()) runDetached(n->sendComment(c, std::nullopt, true));
      return QStringLiteral("resend");
    case circle::CommentTap::ignore:
      return QStringLiteral("ignore");
    case circle::CommentTap::noPermission:
      design::Toast::instance()->warning(l10n::tr().circleNoPermission(l10n::tr().circleComments()));
      return QStringLiteral("noPermission");
    case circle::CommentTap::reply:
      reply_ = c;
      emit replyTargetChanged();
      emit inputRequested();
      return QStringLiteral("reply");
  }
  return {};
}

void AnswerDetailView::viewMore(int row) {
  const bl::CommentPtr c = at(row);
  if (!c || !data(index(row), HasMoreRole).toBool()) return;
  // HasMoreRole was true, so the row is a reply and threadRoot() is not null. Row 4 passes 5, the
  // position right after itself.
  if (auto* n = notifier()) runDetached(n->loadSubCommentList(*threadRoot(*c), size_t(row) + 1));
}

bool AnswerDetailView::offersDelete(int row) const {
  const bl::CommentPtr c = at(row);
  return c && qaOffersDelete(*c, member_, permissionBits());
}

void AnswerDetailView::remove(int row) { removeRowOf(notifier(), at(row), offersDelete(row)); }

void AnswerDetailView::like(int row) { likeRowOf(notifier(), at(row), mayOperate()); }

bool AnswerDetailView::commentOnAnswer() {
  if (!mayOperate() || !mayComment()) return false;
  // Drops a chosen comment first, so that the next text goes to the answer.
  cancelReply();
  emit inputRequested();
  return true;
}

void AnswerDetailView::sendComment(const QString& text) {
  auto* n = notifier();
  if (!n || !state_ || !state_->model || text.trimmed().isEmpty() || !mayComment()) return;
  auto comment = std::make_shared<models::CommentModel>(app::post::buildInputComment(
      std::nullopt, key_.channelId, key_.postId, reply_.get(), text.toStdString(), key_.answerId));
  // Without a target the answer is the one replied to: the comment lands after the loaded ones.
  const std::string target = reply_ ? reply_->commentId : key_.answerId;
  runDetached(n->sendComment(comment, target));
  // The jump comes back to the constructor's handler: with a comment's id it emits replySent,
  // without one headerRequested. The id and the target are read from reply_, so cancelReply() has
  // to come after both.
  GlobalEventCircleJump jump;
  jump.postId = key_.postId;
  if (reply_) jump.commentId = reply_->commentId;
  cancelReply();
  GlobalEvents::instance().fire(std::move(jump));
}

void AnswerDetailView::openQuestion() {
  if (!mayOperate()) return;
  routes::QuestionDetailIdPageRoute route;
  route.channelId = channelId();
  route.postId = postId();
  // The question opens on this answer, so the reader finds it again among the others.
  route.commentId = answerId();
  if (auto* router = utils::rootRouter())
    runDetached([](router::Router* r, routes::QuestionDetailIdPageRoute route) -> QCoro::Task<> {
      co_await route.push(*r);
    }(router, std::move(route)));
}

design::Pending* AnswerDetailView::join() {
  // Null tells the caller that there is nothing to join: the community is unknown, or the user is
  // in it.
  if (communityId_.empty() || member_) return nullptr;
  return design::Pending::fromTask(opening::joinVisitedCommunity(communityId_), this);
}

void AnswerDetailView::cancelReply() {
  // Without a target nothing is emitted, so callers need not check first.
  if (!reply_) return;
  reply_.reset();
  emit replyTargetChanged();
}

QVariant AnswerDetailView::data(const QModelIndex& index, int role) const {
  // An invalid or outdated index gives an empty value instead of reaching past rows_.
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const size_t row = size_t(index.row());
  const models::CommentModel& c = *rows_[row];
  switch (role) {
    case CommentIdRole: return QString::fromStdString(c.commentId);
    case UserIdRole: return QString::fromStdString(c.author.userId);
    case ContentRole: return QString::fromStdString(c.content);
    case TimeTextRole:
      return c.createdAt ? utils::DateTimeFormatter::humanFriendlyRelatively(*c.createdAt) : QString();
    case LikeTextRole: return c.likeNumber > 0 ? bl::formatNum(c.likeNumber) : QString();
    case IsReplyRole: return threadRoot(c) != nullptr;
    case QuotedUserIdRole: {
      const std::string* root = threadRoot(c);
      // The root must be loaded for a name to be given, which also lets at() below find it without
      // throwing.
      if (!root || !state_ || !state_->commentMap.count(*root)) return QString();
      // A reply to a reply names that reply's writer; a reply to the root names the root's.
      if (c.quoteUser && !c.quoteUser->empty()) return QString::fromStdString(*c.quoteUser);
      return QString::fromStdString(state_->commentMap.at(*root)->author.userId);
    }
    case StatusRole: return rowStatus(c.sendStatus);
    case LikedRole: return c.isLiked;
    case ImagesRole: return attachmentUrls(c.attachments);
    // Only the last loaded reply of a thread with further pages carries the line. With rows A, a1,
    // a2, B, where a1 and a2 answer A, it is a2: the row after it names no root, so the thread
    // ends there.
    case HasMoreRole: {
      const std::string* root = threadRoot(c);
      if (!state_ || !root) return false;
      const auto page = state_->subCommentPages.find(*root);
      if (page == state_->subCommentPages.end() || !page->second.hasMore) return false;
      return row + 1 == rows_.size() || !threadRoot(*rows_[row + 1]);
    }
    case MoreLoadingRole: {
      const std::string* root = threadRoot(c);
      if (!state_ || !root) return false;
      const auto page = state_->subCommentPages.find(*root);
      return page != state_->subCommentPages.end() && page->second.isLoading;
    }
    case IsAuthorRole:
      // Empty ids are ruled out first, since two unknown writers would otherwise count as the
      // same.
      return state_ && state_->model && !c.author.userId.empty() && c.author.userId == state_->model->author.userId;
  }
  return {};
}

// QML reaches the roles by these names, so renaming one also means changing the delegates that use
// it.
QHash<int, QByteArray> AnswerDetailView::roleNames() const {
  return {{CommentIdRole, "commentId"}, {UserIdRole, "userId"},         {ContentRole, "content"},
          {TimeTextRole, "timeText"},   {LikeTextRole, "likeText"},     {IsReplyRole, "isReply"},
          {QuotedUserIdRole, "quotedUserId"}, {StatusRole, "status"}, {LikedRole, "liked"},
          {ImagesRole, "images"},       {HasMoreRole, "hasMore"},       {MoreLoadingRole, "moreLoading"},
          {IsAuthorRole, "isAuthor"}};
}

}  // namespace korvella::qa
