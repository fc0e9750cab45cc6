/*
 * Presents one question and its answer rows to QML as a list model over a shared, reference-held
 * detail record. Opening a question stores its key, clears what the last one left, then listens to
 * that key's provider; take() adopts the record it delivers, hooks its row changes and copies its
 * rows. Getters read through model(), which prefers the loaded record to the post the route handed
 * over, so a page can show something before loading ends. Actions go through notifier() as
 * detached coroutines, which check a shared alive flag before they touch the view again.
 */
#include "app/pages/question_answer/src/question_detail_view.h"

#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/circle/src/circle_widget_rules.h"
#include "app/pages/question_answer/src/detail_rows.h"
#include "app/pages/question_answer/src/question_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/opening/channel_opener.h"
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
#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/text_utils.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

#include <utility>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace korvella::qa {

using bl::question_answer::questionDetailProvider;

namespace {
// The row tells of a detail record, bound to the view that hears them.
struct DetailRowsTo {
  // A named type rather than a bare lambda, so that detach() can find it inside the record's
  // std::function with target<>() and compare this pointer with itself.
  QuestionDetailView* view;
  std::function<void(const bl::RowChange&)> on;
  void operator()(const bl::RowChange& c) const { on(c); }
};
}  // namespace

QuestionDetailView::QuestionDetailView(QObject* parent) : MirroredRows(parent) { listen(); }

// Both handlers compare the event's post id with the open key, and an empty key is turned away
// first so that an event with an empty id cannot match a view with nothing open.
void QuestionDetailView::listen() {
  auto& bus = GlobalEvents::instance();
  events_.push_back(bus.subscribe<GlobalEventCircleFocus>(this, [this](const GlobalEventCircleFocus& e) {
    if (!member_ || key_.postId.empty() || e.postId != key_.postId) return;
    if (e.comment) {
      // The comment is copied into a pointer of the view's own, so the reply target outlives the
      // event.
      reply_ = std::make_shared<models::CommentModel>(*e.comment);
      emit replyTargetChanged();
    }
    emit inputRequested();
  }));
  // Another page of this question (or this one) sent an answer or a reply.
  events_.push_back(bus.subscribe<GlobalEventCircleJump>(this, [this](const GlobalEventCircleJump& e) {
    if (key_.postId.empty() || e.postId != key_.postId) return;
    // Without a comment id the event is about a new answer and the list goes to the top of the
    // answers; with one it is about a reply to that comment.
    if (!e.commentId) emit answerTopRequested();
    else emit replySent(QString::fromStdString(*e.commentId));
  }));
}

QuestionDetailView::~QuestionDetailView() {
  *alive_ = false;
  // The record is shared and may outlive this view, while its row hook holds a raw pointer to it,
  // so the hook has to go before the view does.
  detach();
}

// Takes the row hook off the record if it is still this view's. The record has room for one hook,
// and another view of the same question may have put its own there; target<>() together with the
// pointer comparison leaves that one in place.
void QuestionDetailView::detach() {
  if (!state_) return;
  if (const auto* to = state_->rowsChanged.target<DetailRowsTo>(); to && to->view == this) state_->rowsChanged = nullptr;
}

void QuestionDetailView::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  // Cleared before the routes are tried, so a jump left from the earlier page is not carried out
  // in the next question.
  jumpTo_.clear();
  if (const auto* r = circle::pageRoute<routes::QuestionDetailPageRoute>(key)) {
    models::QuestionPostPtr q = r->extra ? *r->extra : nullptr;
    // Ids come from the handed-over question when there is one, so the key and the model describe
    // the same post; the route's own ids serve when it is absent, and missing ones become empty
    // strings.
    open({q ? q->channelId : r->channelId.value_or(QString()).toStdString(),
          q ? q->postId : r->postId.value_or(QString()).toStdString()},
         q);
  } else if (const auto* byIds = circle::pageRoute<routes::QuestionDetailIdPageRoute>(key)) {
    // Opened from one of its answers: that answer comes first and glows.
    jumpTo_ = byIds->commentId.value_or(QString()).toStdString();
    open({byIds->channelId.toStdString(), byIds->postId.toStdString()}, byIds->question());
  } else if (const auto* dialog = circle::pageRoute<routes::LandscapeQuestionDetailPageRoute>(key)) {
    models::QuestionPostPtr q = dialog->extra ? *dialog->extra : nullptr;
    open({q ? q->channelId : dialog->channelId.value_or(QString()).toStdString(),
          q ? q->postId : dialog->questionId.value_or(QString()).toStdString()},
         q);
  }
}

void QuestionDetailView::openIds(const QString& channelId, const QString& postId, const QString& commentId) {
  // Set before open(), because open() ends in take(), which may use up the jump at once if the
  // record is already loaded.
  jumpTo_ = commentId.toStdString();
  open({channelId.toStdString(), postId.toStdString()}, nullptr);
}

QString QuestionDetailView::jumpCommentId() const { return jumpCommentIdOf(state_); }

void QuestionDetailView::clearJump() {
  if (clearJumpOf(state_)) emit changed();
}

// Switches the view to another question. detach() must run while state_ still points to the old
// record, and watch() comes last because it may deliver a loaded record immediately, on top of the
// fields reset here.
void QuestionDetailView::open(bl::question_answer::QuestionDetailKey key, models::QuestionPostPtr question) {
  detach();
  key_ = std::move(key);
  paramModel_ = std::move(question);
  // With a question in hand the page can draw at once; opened by ids alone it stays loading until
  // take() gets a record.
  loading_ = !paramModel_;
  failed_ = false;
  state_.reset();
  replaceRows({});
  communityId_.clear();
  if (auto* root = provider::Container::root()) {
    // The channel's community is preferred and the post's own is the fallback. If neither is known
    // the id stays empty, and take() fills it from the loaded record.
    const auto& channels = root->read(bl::channelsProvider);
    if (const auto* found = channels.find(key_.channelId); found && *found) communityId_ = (*found)->communityId;
  }
  if (communityId_.empty() && paramModel_) communityId_ = paramModel_->communityId;
  const QString community = QString::fromStdString(communityId_);
  member_ = bl::inCommunityList(community);
  questionPublic_ = questionPublicFor(member_, bl::isVisitorMode(community), paramModel_.get());
  emit keyChanged();
  emit changed();
  watch();
}

void QuestionDetailView::watch() {
  // Dropped before the early return, so that even a key with an empty id stops the previous
  // question's listener from delivering into this one.
  sub_ = {};
  auto* root = provider::Container::root();
  if (!root || key_.channelId.empty() || key_.postId.empty()) return;
  sub_ = root->listen(questionDetailProvider(key_), [this](const auto*, const Value& v) { take(v); });
  // The listener reports changes; this read brings in the value that already exists. Should both
  // deliver the same record, take() sees the same pointer and does not adopt it twice.
  take(root->read(questionDetailProvider(key_)));
}

void QuestionDetailView::take(const Value& value) {
  // An error keeps the record and rows already held; view() decides what to show from failed_.
  if (value.hasError()) {
    failed_ = true;
    emit changed();
    return;
  }
  // A value still pending, or a null record, changes nothing and the view goes on as it was.
  if (!value.hasValue() || !value.value()) return;
  loading_ = false;
  // Compares pointers, not contents: the same record can come back with its fields changed in
  // place. For a different one, detach() runs before state_ is replaced, since it reaches the old
  // hook through state_.
  if (value.value() != state_) {
    detach();
    state_ = value.value();
    state_->rowsChanged = DetailRowsTo{this, [this](const bl::RowChange& c) { onRows(c); }};
    replaceRows(state_->comments);
  } else if (state_->rowsChanged == nullptr || rows_.size() != state_->comments.size()) {
    // Another view of the same question held the row tells meanwhile.
    state_->rowsChanged = DetailRowsTo{this, [this](const bl::RowChange& c) { onRows(c); }};
    // A full copy, since changes told to the other view never reached these rows. If 20 rows were
    // mirrored here and the record has meanwhile grown to 40, the differing sizes lead to this
    // branch.
    replaceRows(state_->comments);
  }
  if (state_->model) {
    // A community already known from the channel or the handed-over post is kept. Membership is
    // worked out again because open() had asked about an empty id.
    if (communityId_.empty()) {
      communityId_ = state_->model->communityId;
      member_ = bl::inCommunityList(QString::fromStdString(communityId_));
    }
    questionPublic_ = questionPublicFor(member_, bl::isVisitorMode(QString::fromStdString(communityId_)),
                                        &*state_->model);
  }
  // The jump waits for the question and for the end of the running load. std::exchange empties
  // jumpTo_ as it hands the id over, so later calls of take() do not start it again; without a
  // notifier the id stays for the next call.
  if (!jumpTo_.empty() && state_->model && !state_->isLoading)
    if (auto* n = notifier()) runDetached(n->loadJumpComment(std::exchange(jumpTo_, {})));
  emit changed();
}

void QuestionDetailView::onRows(const bl::RowChange& change) {
  if (state_) mirror(change, state_->comments);
}

// The loaded record wins over the route's post. The pointer is borrowed from one of the two and
// may be null, so it should be used at once and not kept across open() or a record change.
const models::QuestionPostModel* QuestionDetailView::model() const {
  if (state_ && state_->model) return &*state_->model;
  return paramModel_.get();
}

// Null without a provider container or with an incomplete key. The actions test this result first,
// which also covers keepDetail(), where the container is used unchecked.
bl::question_answer::QuestionDetail* QuestionDetailView::notifier() const {
  auto* root = provider::Container::root();
  if (!root || key_.channelId.empty() || key_.postId.empty()) return nullptr;
  return &root->notifier(questionDetailProvider(key_));
}

// Names the page's state for QML. Refusals are tested before failure and loading, so a question
// the reader may not see is reported as such even if its request failed.
QString QuestionDetailView::view() const {
  const models::QuestionPostModel* m = model();
  QuestionFacts facts;
  facts.questionPublic = questionPublic_;
  facts.settled = !loading_ && !failed_;
  // A handed-over post marked deleted counts as missing until a record arrives; from then on the
  // record's own flag decides.
  facts.missing = (state_ && state_->missing) || (paramModel_ && paramModel_->isDeleted.value_or(false) && !state_);
  if (m) {
    facts.display = m->display;
    facts.author = bl::post_ext::isAuthor(*m);
    // The permission is looked up just when it can matter: the page has settled, the reader is not
    // the author and the post is not visible to everyone. Otherwise manageChannels keeps its
    // default.
    if (facts.settled && !facts.author && facts.display != models::PostVisible::all)
      if (auto* root = provider::Container::root())
        facts.manageChannels = bl::PermissionX::hasPermission(
            bl::Permission::manageChannels, root->read(bl::permissionProvider({key_.channelId, m->communityId})));
  }
  switch (questionRefusal(facts)) {
    case QuestionRefusal::nonPublic: return QStringLiteral("nonPublic");
    case QuestionRefusal::missing: return QStringLiteral("missing");
    case QuestionRefusal::hidden: return QStringLiteral("hidden");
    case QuestionRefusal::none: break;
  }
  if (failed_) return QStringLiteral("failed");
  if (loading_) return QStringLiteral("loading");
  return QStringLiteral("question");
}

QString QuestionDetailView::refusalText() const { return refusalTextOf(view()); }

bool QuestionDetailView::unsupported() const {
  const auto* m = model();
  return m && m->postType == models::PostAttachmentType::unknown;
}

bool QuestionDetailView::blockedBanner() const {
  const auto* m = model();
  return m && m->title && !m->title->empty() && questionBlockedBanner(m->display, bl::post_ext::isAuthor(*m));
}

QString QuestionDetailView::title() const {
  const auto* m = model();
  return m ? QString::fromStdString(m->title.value_or("")) : QString();
}

QString QuestionDetailView::content() const {
  const auto* m = model();
  return m ? QString::fromStdString(m->content).trimmed() : QString();
}

QStringList QuestionDetailView::images() const {
  const auto* m = model();
  return m ? attachmentUrls(m->attachments) : QStringList();
}

void QuestionDetailView::openImage(int index) {
  if (const auto* m = model()) openAttachmentGallery(m->attachments, index);
}

QString QuestionDetailView::authorId() const {
  const auto* m = model();
  return m ? QString::fromStdString(m->author.userId) : QString();
}

QString QuestionDetailView::askedText() const {
  const auto* m = model();
  if (!m || !m->createdAt) return {};
  return l10n::tr().qaAskedIn() + QLatin1Char(' ') + utils::DateTimeFormatter::humanFriendlyRelatively(*m->createdAt);
}

bool QuestionDetailView::asked() const { return model() && model()->isAsked; }
bool QuestionDetailView::liked() const { return model() && model()->isLiked; }

QString QuestionDetailView::askText() const {
  return questionReactionText(l10n::tr().qaSameQuestion(), model() ? model()->askNumber : 0);
}

QString QuestionDetailView::helpfulText() const {
  return questionReactionText(l10n::tr().qaHelpful(), model() ? model()->likeNumber : 0);
}

bool QuestionDetailView::favorited() const { return model() && model()->isFavorited; }

// Needs the loaded record, so a handed-over post alone is not enough. A deleted mark on either
// copy, or a missing record, rules the question out.
bool QuestionDetailView::usable() const {
  const bool deleted = (paramModel_ && paramModel_->isDeleted.value_or(false)) ||
                       (state_ && state_->model && state_->model->isDeleted.value_or(false));
  return state_ && state_->model && !deleted && !state_->missing;
}

bool QuestionDetailView::starShown() const {
  if (!member_ || loading_ || failed_ || !model()) return false;
  // A question already favourited keeps its star even when it is deleted or missing, so the reader
  // can still take the favourite back.
  return favorited() || usable();
}

QString QuestionDetailView::answerHeader() const {
  return l10n::tr().qaAnswer() + QStringLiteral("  ") + bl::formatNum(model() ? model()->commentNumber : 0);
}

QString QuestionDetailView::listEnd() const { return listEndName(state_); }

// A listener of its own keeps the detail while a request of the page runs.
std::shared_ptr<provider::Subscription> QuestionDetailView::keepDetail() const {
  // The callback does nothing; being subscribed is the point. The shared pointer goes into a
  // coroutine's parameters, so the subscription lasts as long as the coroutine does, even if the
  // view moves to another question.
  return std::make_shared<provider::Subscription>(
      provider::Container::root()->listen(questionDetailProvider(key_), [](const auto*, const auto&) {}));
}

void QuestionDetailView::toggleAsked() { react(true); }
void QuestionDetailView::toggleHelpful() { react(false); }

// Shared by both reactions. Each has its own busy flag, so a second tap on one is ignored while
// its request runs, yet the other can still be sent.
void QuestionDetailView::react(bool ask) {
  bool& busy = ask ? askBusy_ : helpfulBusy_;
  auto* n = notifier();
  if (busy || !n || !state_) return;
  bl::CommunityAndChannelContext context;
  context.communityId = QString::fromStdString(communityId_);
  context.channelId = QString::fromStdString(key_.channelId);
  context.canOperate = member_;
  if (!opening::checkCommunityOperate(&context)) return;
  // Raised after the permission check, so a refused tap does not leave the button busy.
  busy = true;
  emit changed();
  // The lambda captures nothing and takes its state as parameters, because parameters are copied
  // into the coroutine's frame while captures would die with the temporary lambda at the first
  // suspension.
  runDetached([](QuestionDetailView* self, std::shared_ptr<bool> alive, bl::question_answer::QuestionDetail* n,
                 std::shared_ptr<provider::Subscription> keep, bool ask) -> QCoro::Task<> {
    try {
      co_await (ask ? n->postAsked() : n->postLike());
    } catch (const std::exception& e) {
      // Catching here lets the code below run after a failure too, so the busy flag is lowered and
      // the reader can try again.
      log::info(std::string("d-aze question reaction error: ") + e.what());
    }
    (void)keep;
    // The view may have been destroyed during the await. The flag is a shared pointer of the
    // coroutine's own, so it can be read even then, and self is not touched if it says false.
    if (!*alive) co_return;
    (ask ? self->askBusy_ : self->helpfulBusy_) = false;
    emit self->changed();
  }(this, alive_, n, keepDetail(), ask));
}

void QuestionDetailView::toggleFavorite() {
  auto* n = notifier();
  // starShown() covers membership, loading and failure, so a call from QML is held to the same
  // conditions as the visible star.
  if (favoriteBusy_ || !n || !state_ || !starShown()) return;
  favoriteBusy_ = true;
  runDetached([](QuestionDetailView* self, std::shared_ptr<bool> alive, bl::question_answer::QuestionDetail* n,
                 std::shared_ptr<provider::Subscription> keep, bool current) -> QCoro::Task<> {
    try {
      // The current state is sent and the returned one picks the message. The toast does not use
      // the view, so it appears even if the page was closed meanwhile.
      const bool now = co_await n->postFavorite(current);
      design::Toast::instance()->success(now ? l10n::tr().qaFavoriteDone() : l10n::tr().qaUnfavorited());
    } catch (const std::exception& e) {
      log::info(std::string("d-aze question favourite error: ") + e.what());
    }
    (void)keep;
    if (*alive) self->favoriteBusy_ = false;
  }(this, alive_, n, keepDetail(), favorited()));
}

void QuestionDetailView::loadMore() {
  auto* n = notifier();
  // One page at a time: a running load or an exhausted list makes this a no-op, so a scroll
  // handler may call it repeatedly.
  if (!n || !state_ || state_->isLoading || !state_->hasMore) return;
  runDetached(n->loadCommentList());
  // Sent after the request has been started, so getters such as listEnd() are read again with the
  // load under way.
  emit changed();
}

// The record keeps it, so a row scrolled away and back stays open.
void QuestionDetailView::expand(int row) {
  if (!state_ || row < 0 || row >= int(rows_.size())) return;
  // Keyed by comment id rather than row number, so the mark stays with its comment when rows are
  // inserted or removed above it.
  state_->expandedComments[rows_[size_t(row)]->commentId] = true;
  emit dataChanged(index(row), index(row), {ExpandedRole});
}

uint64_t QuestionDetailView::permissionBits() const {
  auto* root = provider::Container::root();
  const auto* m = model();
  // Zero means no permission at all, so callers refuse moderator actions until a question is
  // known.
  if (!root || !m) return 0;
  return root->read(bl::permissionProvider({key_.channelId, m->communityId}));
}

int QuestionDetailView::moreGlyph() const {
  const auto* m = model();
  if (!member_ || loading_ || failed_ || !m || !usable()) return 0;
  // The icon font has no plain share glyph: others get its "share to a friend".
  const bool manage = bl::PermissionX::hasPermission(bl::Permission::manageMessages, permissionBits());
  // The condition is (author or manager) as a whole: either of them gets the first glyph, other
  // members the second. Zero, returned above, means there is no glyph to show.
  return bl::post_ext::isAuthor(*m) || manage ? 0xF182 : 0xF198;
}

QVariantMap QuestionDetailView::postJson() const {
  const auto* m = model();
  if (!m) return {};
  // Goes through JSON text to turn the model's own JSON type into Qt's, and from there into a map
  // QML can read. No model gives an empty map.
  return QVariant::fromValue(QJsonDocument::fromJson(QByteArray::fromStdString(m->toJson().dump())).object()).toMap();
}

QString QuestionDetailView::shareLink() const { return bl::LinkUtils::getQuestionPostLink(channelId(), postId()); }

QVariantMap QuestionDetailView::replyTarget() const { return replyTargetMap(reply_.get()); }

bool QuestionDetailView::mayOperate() const {
  bl::CommunityAndChannelContext context;
  context.communityId = QString::fromStdString(communityId_);
  context.channelId = QString::fromStdString(key_.channelId);
  context.canOperate = member_;
  return opening::checkCommunityOperate(&context);
}

bl::CommentPtr QuestionDetailView::at(int row) const { return rowAt(rows_, state_ != nullptr, row); }

// Acts on a tapped row and returns a word that tells QML what happened. The order matters: the
// right to take part comes first, then a failed row is sent again, and a row that is neither
// failed nor sent is ignored.
QString QuestionDetailView::tap(int row) {
  const bl::CommentPtr c = at(row);
  if (!c) return QStringLiteral("ignore");
  if (!mayOperate()) return QStringLiteral("join");
  if (c->sendStatus == models::SendStatus::failed) {
    if (auto* n = notifier()) runDetached(n->sendComment(c, nullptr, true));
    return QStringLiteral("resend");
  }
  if (c->sendStatus != models::SendStatus::sent) return QStringLiteral("ignore");
  // A reply opens the page of the answer it belongs to.
  bl::CommentPtr answer = c;
  if (c->quoteL1 && !c->quoteL1->empty()) {
    const auto it = state_->commentMap.find(*c->quoteL1);
    // The answer may not be among the loaded comments; null then means that just its id is known.
    answer = it != state_->commentMap.end() ? it->second : nullptr;
  }
  routes::AnswerDetailPageRoute route;
  route.postId = postId();
  route.channelId = channelId();
  // quoteL1 is dereferenced when answer is null, which can happen only inside the branch that
  // found it non-empty. For a reply quoting "a7" with no such comment loaded, answerId is "a7" and
  // extra stays unset.
  route.answerId = QString::fromStdString(answer ? answer->commentId : *c->quoteL1);
  if (answer) route.extra = *answer;
  route.autoShowInput = true;
  if (auto* router = utils::rootRouter())
    runDetached([](router::Router* r, routes::AnswerDetailPageRoute route) -> QCoro::Task<> {
      // The route is a parameter, so it lives in the coroutine's frame while the push runs, and
      // the view is not needed any more.
      co_await route.push(*r);
    }(router, std::move(route)));
  return QStringLiteral("open");
}

bool QuestionDetailView::offersDelete(int row) const {
  const bl::CommentPtr c = at(row);
  return c && qaOffersDelete(*c, member_, permissionBits());
}

void QuestionDetailView::remove(int row) { removeRowOf(notifier(), at(row), offersDelete(row)); }

void QuestionDetailView::like(int row) { likeRowOf(notifier(), at(row), mayOperate()); }

void QuestionDetailView::sendComment(const QString& text) {
  const auto* m = model();
  auto* n = notifier();
  // Trimming serves the test alone: blank text is dropped, and other text is passed on as typed,
  // with its outer spaces.
  if (!m || !n || !state_ || text.trimmed().isEmpty()) return;
  // A reply stays in its answer's thread: its first-level quote is that answer.
  auto answer = std::make_shared<models::CommentModel>(
      app::post::buildInputComment(std::nullopt, m->channelId, m->postId, reply_.get(), text.toStdString(),
                                   app::post::resolveReplyRootId(reply_.get())));
  // Not awaited, so the input closes without waiting for the server. reply_ is used here and for
  // the jump below, so completeInput(), which clears it, has to come last.
  runDetached(n->sendComment(answer, reply_));
  GlobalEventCircleJump jump;
  jump.postId = m->postId;
  // Set for a reply, which makes listeners emit replySent; left unset for a new answer, which
  // sends them to the top of the answers.
  if (reply_) jump.commentId = reply_->commentId;
  GlobalEvents::instance().fire(std::move(jump));
  completeInput();
}

void QuestionDetailView::cancelReply() {
  reply_.reset();
  emit replyTargetChanged();
}

void QuestionDetailView::completeInput() {
  cancelReply();
  emit inputClosed();
}

QVariant QuestionDetailView::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const models::CommentModel& c = *rows_[size_t(index.row())];
  switch (role) {
    case CommentIdRole: return QString::fromStdString(c.commentId);
    case UserIdRole: return QString::fromStdString(c.author.userId);
    case ContentRole: return QString::fromStdString(c.content);
    case TimeTextRole:
      return c.createdAt ? utils::DateTimeFormatter::humanFriendlyRelatively(*c.createdAt) : QString();
    // No likes give an empty text instead of "0", unlike the reply count below, which is formatted
    // as it is.
    case LikeTextRole: return c.likeNumber > 0 ? bl::formatNum(c.likeNumber) : QString();
    case IsReplyRole: return c.quoteL1 && !c.quoteL1->empty();
    case IsOpRole: {
      const auto* m = model();
      // An empty user id is excluded first, so a comment without an author is not marked as the
      // asker's when the question's author id is empty too.
      return m && !c.author.userId.empty() && c.author.userId == m->author.userId;
    }
    case FailedRole: return c.sendStatus == models::SendStatus::failed;
    case ExpandedRole: {
      if (!state_) return false;
      // find() rather than operator[], so that reading a row does not add an entry to the record.
      const auto it = state_->expandedComments.find(c.commentId);
      return it != state_->expandedComments.end() && it->second;
    }
    case StatusRole: return rowStatus(c.sendStatus);
    case LikedRole: return c.isLiked;
    case ReplyCountRole: return bl::formatNum(c.commentNumber);
    case ImagesRole: return attachmentUrls(c.attachments, 3);
    case ImagesMoreRole: {
      const int n = c.attachments ? int(c.attachments->size()) : 0;
      // The number beyond the three asked for above: five attachments give 2, while three or fewer
      // give 0.
      return n > 3 ? n - 3 : 0;
    }
    case HasMoreRole:
      // The row number is used as an index into the record's comments, which holds because rows_
      // mirrors that list position by position.
      return state_ && circle::showMoreReplies(state_->comments, state_->subCommentPages, size_t(index.row()));
    case MoreLoadingRole: {
      if (!state_ || !c.quoteL1) return false;
      // Paging state is kept under the answer's id, so replies to one answer share a single
      // loading flag; a row without that quote reports false.
      const auto it = state_->subCommentPages.find(*c.quoteL1);
      return it != state_->subCommentPages.end() && it->second.isLoading;
    }
  }
  return {};
}

QHash<int, QByteArray> QuestionDetailView::roleNames() const {
  // These are the names QML delegates bind to. A new role needs an entry here as well as a case in
  // data().
  return {{CommentIdRole, "commentId"}, {UserIdRole, "userId"},   {ContentRole, "content"},
          {TimeTextRole, "timeText"},   {LikeTextRole, "likeText"}, {IsReplyRole, "isReply"},
          {IsOpRole, "isOp"},           {FailedRole, "failed"},       {ExpandedRole, "expanded"},
          {StatusRole, "status"},       {LikedRole, "liked"},         {ReplyCountRole, "replyCount"},
          {ImagesRole, "images"},       {ImagesMoreRole, "imagesMore"}, {HasMoreRole, "hasMore"},
          {MoreLoadingRole, "moreLoading"}};
}

}  // namespace korvella::qa
