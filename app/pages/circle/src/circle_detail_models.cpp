/*
 * Feeds a post's comments, action bar and likers to QML and carries the user's actions back. The
 * comment list and the action bar each own a DetailWatch, which subscribes to the shared detail
 * record for a circle id and post id and calls back when the record is swapped or notifies. The
 * list mirrors the record's comments in its own rows, kept in step through the record's
 * rowsChanged callback, while the bar reads the record directly. Actions run as detached tasks on
 * the record's notifier or go out as global events. The likers list instead asks the API itself,
 * page by page. Nothing is watched or loaded until both ids are set.
 */
#include "app/pages/circle/src/circle_detail_models.h"

#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/circle/src/comment_entry.h"
#include "app/pages/circle/src/circle_widget_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/post/comment_utils.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::circle {

namespace {

using bl::circle::circleDetailProvider;

// quoteL1 names the thread a reply belongs to and is also the key into subCommentPages; a
// top-level comment has it unset or empty.
bool isReplyRow(const models::CommentModel& c) { return c.quoteL1 && !c.quoteL1->empty(); }

QString statusName(CommentStatusLine s) {
  switch (s) {
    case CommentStatusLine::sending:
      return QStringLiteral("sending");
    case CommentStatusLine::failed:
      return QStringLiteral("failed");
    case CommentStatusLine::time:
      return QStringLiteral("time");
    default:
      return QStringLiteral("timeAndReply");
  }
}

// Sets one half of a detail key; true when it changed.
bool setKeyPart(std::string& part, const QString& id) {
  std::string next = id.toStdString();
  // The setters emit keyChanged and watch again only on true, so assigning the same id twice costs
  // nothing.
  if (next == part) return false;
  part = std::move(next);
  return true;
}

// "You have no permission to Comments", as a warning.
void warnNoCommentRight() {
  const QString text = l10n::tr().circleNoPermission(l10n::tr().circleComments());
  if (CircleCommentList::ports().warningToast) {
    CircleCommentList::ports().warningToast(text);
  } else {
    design::Toast::instance()->warning(text);
  }
}

// The user's permission bits in the post's circle.
uint64_t permissionBits(const models::PostModel& post) {
  auto* root = provider::Container::root();
  // The provider key takes the channel id first, then the community id. Without a root container
  // the answer is 0, with no permission bit set.
  return root ? root->read(bl::permissionProvider({post.channelId, post.communityId})) : uint64_t(0);
}

// A prefix test: rfind with position 0 can only match at the start, so "image/png" passes and
// "video/mp4" does not. A missing type counts as not an image.
bool isImageType(const std::optional<std::string>& type) { return type && type->rfind("image", 0) == 0; }

}  // namespace

// The task is moved into this coroutine's frame, which keeps it alive after the caller has
// returned. `what` is kept as a bare pointer until the task ends, so pass a string literal, as the
// callers here do.
QCoro::Task<> circleDetached(QCoro::Task<> task, const char* what) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::info(std::string(what) + e.what());
  }
}

// ---- DetailWatch

void DetailWatch::watch(const bl::CircleDetailKey& key, std::function<void()> changed, std::function<void()> swapped) {
  // Dropping the old subscription and record first means a key with an empty half ends with
  // nothing watched, and state() and detail() both answer null.
  stop();
  key_ = key;
  auto* root = provider::Container::root();
  if (!root || key.circleId.empty() || key.postId.empty()) {
    swapped();
    return;
  }
  // One handler serves both the first read and later notifications. A value that is not there yet,
  // or has failed, counts as no record. swapped() runs before changed(), so that changed() already
  // finds the owner's rows built from the new record.
  const auto take = [this, changed, swapped](const auto& value) {
    std::shared_ptr<State> next = value.hasValue() ? value.value() : nullptr;
    if (next != state_) {
      state_ = std::move(next);
      swapped();
    }
    changed();
  };
  sub_ = root->listen(circleDetailProvider(key), [take](const auto*, const auto& value) { take(value); });
  take(root->read(circleDetailProvider(key)));
}

void DetailWatch::stop() {
  sub_ = {};
  state_.reset();
}

// The notifier belongs to the root container, so callers use the pointer at once and don't keep
// it. Null means that no record is shown, and each action then does nothing.
bl::circle::CircleDetail* DetailWatch::detail() const {
  auto* root = provider::Container::root();
  if (!root || !state_) return nullptr;
  return &root->notifier(circleDetailProvider(key_));
}

bool getCirclePublic(const std::string& communityId, const models::PostModel* post) {
  const QString id = QString::fromStdString(communityId);
  const bool previewed = bl::isVisitorMode(id);
  // Two cases are kept apart here: unset means the previewed community has not been loaded, while
  // 0 means it is loaded but carries no flags.
  std::optional<int64_t> previewedFlags;
  if (previewed)
    if (auto* root = provider::Container::root())
      if (const auto& c = root->read(bl::communityProvider({communityId, false})); c)
        previewedFlags = c->flags.value_or(0);
  return circlePublicFor(previewed, previewedFlags, bl::inCommunityList(id), post);
}

void sendPostComment(const bl::CircleDetailKey& key, const models::PostModel& post, const bl::CommentPtr& reply,
                     const QString& text) {
  auto* root = provider::Container::root();
  if (!root) return;
  auto comment = std::make_shared<models::CommentModel>(
      app::post::buildInputComment(std::nullopt, post.channelId, post.postId, reply.get(), text.toStdString(),
                                   app::post::resolveReplyRootId(reply.get())));
  // QCoro tasks start at once, so the send has already run up to its first suspension when the
  // jump event below is fired.
  circleDetached(root->notifier(circleDetailProvider(key)).sendComment(comment, reply), "d-aze sendComment error: ");
  GlobalEventCircleJump jump;
  jump.postId = post.postId;
  // For an answer the jump names the comment being answered; for a plain comment the id stays
  // unset and only the post is named.
  if (reply) jump.commentId = reply->commentId;
  GlobalEvents::instance().fire(std::move(jump));
}

QVariantMap replyBanner(const bl::CommentPtr& reply) {
  if (!reply) return {};
  return {{"commentId", QString::fromStdString(reply->commentId)},
          {"content", QString::fromStdString(reply->content)},
          {"userId", QString::fromStdString(reply->author.userId)}};
}

// ---- CircleCommentList

CircleCommentList::CircleCommentList(QObject* parent) : QAbstractListModel(parent) {}

CircleCommentList::~CircleCommentList() {
  *alive_ = false;
  // Leaving the list ends the jump's highlight as well.
  if (const auto& s = watch_.state()) {
    // The record is shared and can outlive this list, and the callback captures `this`, so it has
    // to be unset before the list is gone.
    s->rowsChanged = nullptr;
    s->jumpCommentId.reset();
  }
}

// One value for the whole process, handed out by reference: writing through it changes the
// duration for every list.
int& CircleCommentList::highlightMs() {
  static int ms = 3000;
  return ms;
}

int& CircleCommentList::fadeMs() {
  static int ms = 2000;
  return ms;
}

CircleCommentList::Ports& CircleCommentList::ports() {
  static Ports p;
  return p;
}

// The two ids arrive one after the other. With only the circle id set, the watch has half a key
// and settles on no record; setting the post id then starts the real subscription.
void CircleCommentList::setCircleId(const QString& id) {
  if (!setKeyPart(key_.circleId, id)) return;
  emit keyChanged();
  rewatch();
}

void CircleCommentList::setPostId(const QString& id) {
  if (!setKeyPart(key_.postId, id)) return;
  emit keyChanged();
  rewatch();
}

void CircleCommentList::rewatch() {
  // This must come before watch(), which drops the pointer to the old record. Otherwise that
  // record would go on reporting its row changes to this list.
  if (watch_.state()) watch_.state()->rowsChanged = nullptr;
  watch_.watch(
      key_, [this] { changed(); }, [this] { swapped(); });
}

// Rebuilds the rows for another record, or for none. The old rows are removed and the new ones
// inserted as ranges instead of by a model reset.
void CircleCommentList::swapped() {
  // An empty list must skip this, since the range 0 to -1 is not valid for beginRemoveRows.
  if (!rows_.empty()) {
    beginRemoveRows({}, 0, int(rows_.size()) - 1);
    rows_.clear();
    derived_.clear();
    endRemoveRows();
  }
  const auto& s = watch_.state();
  if (!s) {
    emit stateChanged();
    return;
  }
  // From here on rows_[i] and the record's comments[i] have to be the same comment, because
  // showMoreReplies is given a row number and looks it up in the record.
  s->rowsChanged = [this](const bl::RowChange& change) { onRows(change); };
  if (!s->comments.empty()) {
    beginInsertRows({}, 0, int(s->comments.size()) - 1);
    rows_ = s->comments;
    // The flags start at 0. DetailWatch calls changed() right after this method, which works them
    // out and tells the rows that differ.
    derived_.assign(rows_.size(), 0);
    endInsertRows();
  }
  emit stateChanged();
}

// Repeats on rows_ a change the record has already made to its own comments. With first 3 and
// count 2, last is 4: an insert copies the record's comments 3 and 4 in front of the current row
// 3, and a removal erases rows 3 and 4. derived_ is edited alongside so that it keeps one entry
// per row.
void CircleCommentList::onRows(const bl::RowChange& change) {
  const auto& s = watch_.state();
  if (!s) return;
  const int last = change.first + change.count - 1;
  switch (change.kind) {
    case bl::RowChange::Kind::inserted:
      beginInsertRows({}, change.first, last);
      rows_.insert(rows_.begin() + change.first, s->comments.begin() + change.first,
                   s->comments.begin() + change.first + change.count);
      derived_.insert(derived_.begin() + change.first, size_t(change.count), 0);
      endInsertRows();
      break;
    case bl::RowChange::Kind::removed:
      beginRemoveRows({}, change.first, last);
      rows_.erase(rows_.begin() + change.first, rows_.begin() + change.first + change.count);
      derived_.erase(derived_.begin() + change.first, derived_.begin() + change.first + change.count);
      endRemoveRows();
      break;
    case bl::RowChange::Kind::changed:
      // rows_ is left alone here. This relies on the record altering the comment behind the same
      // shared pointer, not putting another object in its place.
      emit dataChanged(index(change.first), index(last));
      break;
  }
}

// Runs after every notification. Properties such as listEnd depend on the record's paging fields,
// which can change without any row changing, so stateChanged is emitted each time.
void CircleCommentList::changed() {
  const auto& s = watch_.state();
  if (s) refreshDerived(0, int(rows_.size()));
  emit stateChanged();
}

// The rows whose "View more comments" or its ring changed since last told; the reply paging changes without rows.
void CircleCommentList::refreshDerived(int from, int to) {
  const auto& s = watch_.state();
  for (int i = from; i < to && i < int(rows_.size()); ++i) {
    // Bit 1 says the control is shown and bit 2 that its page is loading, so the values are 0, 1
    // or 3. A row going from 1 to 3 has just begun to load and is told once; later notifications
    // find 3 again and skip it.
    uint8_t now = 0;
    if (showMoreReplies(*s, size_t(i))) {
      now = 1;
      // Reading quoteL1 unchecked relies on showMoreReplies being true only for rows that have
      // one.
      const auto page = s->subCommentPages.find(*rows_[size_t(i)]->quoteL1);
      if (page != s->subCommentPages.end() && page->second.isLoading) now |= 2;
    }
    if (now == derived_[size_t(i)]) continue;
    derived_[size_t(i)] = now;
    // EntryRole has to be in the list, since it is the only role QML knows by name; without it the
    // delegates would not refresh.
    emit dataChanged(index(i), index(i), {ShowMoreRepliesRole, RepliesLoadingRole, EntryRole});
  }
}

int CircleCommentList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// The rows read their values as one entry: a delegate is handed each named role, so every other name would cost
// every row a property to look up and pass. The single roles stay readable by number.
QHash<int, QByteArray> CircleCommentList::roleNames() const { return {{EntryRole, "entry"}}; }

QVariant CircleCommentList::data(const QModelIndex& index, int role) const {
  const auto& s = watch_.state();
  // The record is needed as well as the row, because several roles read the post, the comment map
  // or the reply pages from it.
  if (!s || !index.isValid() || index.row() >= int(rows_.size())) return {};
  const models::CommentModel& c = *rows_[size_t(index.row())];
  switch (role) {
    case CommentIdRole:
      return QString::fromStdString(c.commentId);
    case AuthorIdRole:
      return QString::fromStdString(c.author.userId);
    case IsReplyRole:
      return isReplyRow(c);
    case ByPostAuthorRole:
      // False as long as the post itself is not loaded, even when its comments are.
      return s->model && s->model->author.userId == c.author.userId;
    case QuotedAuthorIdRole: {
      if (!c.quoteL2 || !hasText(*c.quoteL2)) return QString();
      // quoteL2 is the reply being answered inside the thread, where quoteL1 is the thread itself.
      // Its author is known only if that reply is in the record's map.
      const auto it = s->commentMap.find(*c.quoteL2);
      return it == s->commentMap.end() ? QString() : QString::fromStdString(it->second->author.userId);
    }
    case ContentRole:
      return QString::fromStdString(c.content);
    case HasTextRole:
      return hasText(c.content);
    case HasAttachmentRole:
      return c.attachments && !c.attachments->empty();
    case AttachmentRole: {
      if (!c.attachments || c.attachments->empty() || !c.attachments->front()) return QVariantMap{};
      const models::AttachmentStruct& a = *c.attachments->front();
      // An image is shown from its own file; any other attachment is shown by its thumbnail, in
      // both the remote and the local variant. A missing thumbnail gives an empty url.
      const bool image = isImageType(a.contentType);
      const QString url = QString::fromStdString(image ? a.uploadedFilename : a.thumbnail.value_or(""));
      const QString file = (image ? a.localFile : a.localThumbnail).value_or(QString());
      const QSizeF size = commentImageSize(a.width, a.height);
      return QVariantMap{
          {"url", url}, {"file", file}, {"isImage", image}, {"width", size.width()}, {"height", size.height()}};
    }
    case TimeTextRole:
      return c.createdAt ? utils::DateTimeFormatter::humanFriendlyRelatively(*c.createdAt) : QString();
    case StatusLineRole:
      return statusName(commentStatusLine(c.sendStatus));
    case IsLikedRole:
      return c.isLiked;
    case LikeTextRole:
      return bl::formatNum(c.likeNumber);
    case CanLikeRole:
      return likeAllowed(c.sendStatus);
    case ShowMoreRepliesRole:
      return showMoreReplies(*s, size_t(index.row()));
    case RepliesLoadingRole: {
      if (!isReplyRow(c)) return false;
      const auto page = s->subCommentPages.find(*c.quoteL1);
      return page != s->subCommentPages.end() && page->second.isLoading;
    }
    case ExpandedRole: {
      const auto it = s->expandedComments.find(c.commentId);
      return it != s->expandedComments.end() && it->second;
    }
    case EntryRole: {
      // Going back through data() keeps the entry and the single roles in agreement. Never pass
      // EntryRole to this helper, as that would recurse without end.
      const auto get = [&](int r) { return data(index, r); };
      CommentEntry e;
      e.commentId = QString::fromStdString(c.commentId);
      e.authorId = QString::fromStdString(c.author.userId);
      e.quotedAuthorId = get(QuotedAuthorIdRole).toString();
      e.content = QString::fromStdString(c.content);
      e.timeText = get(TimeTextRole).toString();
      e.statusLine = get(StatusLineRole).toString();
      e.likeText = get(LikeTextRole).toString();
      e.attachment = get(AttachmentRole).toMap();
      e.isReply = get(IsReplyRole).toBool();
      e.byPostAuthor = get(ByPostAuthorRole).toBool();
      e.hasText = get(HasTextRole).toBool();
      e.hasAttachment = get(HasAttachmentRole).toBool();
      e.isLiked = c.isLiked;
      e.canLike = get(CanLikeRole).toBool();
      e.showMoreReplies = get(ShowMoreRepliesRole).toBool();
      e.repliesLoading = get(RepliesLoadingRole).toBool();
      e.expanded = get(ExpandedRole).toBool();
      return QVariant::fromValue(e);
    }
  }
  return {};
}

QString CircleCommentList::listEnd() const {
  const auto& s = watch_.state();
  // No record yet reads as loading, not as an empty list.
  if (!s) return QStringLiteral("loading");
  switch (commentListEnd(rows_.size(), s->hasMore, s->isLoading)) {
    case CommentListEnd::loading:
      return QStringLiteral("loading");
    case CommentListEnd::gap:
      return QStringLiteral("gap");
    case CommentListEnd::noMore:
      return QStringLiteral("noMore");
    case CommentListEnd::empty:
      return QStringLiteral("empty");
  }
  return {};
}

QString CircleCommentList::communityId() const {
  const auto& s = watch_.state();
  return s && s->model ? QString::fromStdString(s->model->communityId) : QString();
}

double CircleCommentList::webInset() const {
  const auto& s = watch_.state();
  // Until the post is loaded, the inset is that of an image post.
  return commentWebInset(s && s->model ? s->model->postType : models::PostAttachmentType::image);
}

QString CircleCommentList::jumpCommentId() const {
  const auto& s = watch_.state();
  // The unchecked read of jumpCommentId relies on topComment() being null whenever no jump is set.
  return s && s->topComment() ? QString::fromStdString(*s->jumpCommentId) : QString();
}

// Answers null for a row out of range and also when no record is shown, so callers that got a
// comment may use watch_.state() without a check. The returned shared pointer keeps the comment
// alive even if its row is removed meanwhile.
bl::CommentPtr CircleCommentList::at(int row) const {
  if (!watch_.state() || row < 0 || row >= int(rows_.size())) return nullptr;
  return rows_[size_t(row)];
}

bool CircleCommentList::mayComment() const {
  const auto& s = watch_.state();
  // Without a loaded post there is no channel or community to look the right up in, so the answer
  // is no.
  if (!s || !s->model) return false;
  return bl::PermissionX::hasPermission(bl::Permission::postComment, permissionBits(*s->model));
}

QString CircleCommentList::tap(int row) {
  const bl::CommentPtr c = at(row);
  if (!c) return QStringLiteral("ignore");
  switch (commentTap(c->sendStatus, mayComment())) {
    case CommentTap::resend:
      // The failed comment object itself is sent again, with no answered comment passed and the
      // last argument true, unlike the first send in sendPostComment.
      if (auto* d = watch_.detail()) circleDetached(d->sendComment(c, nullptr, true), "d-aze resend error: ");
      return QStringLiteral("resend");
    case CommentTap::ignore:
      return QStringLiteral("ignore");
    case CommentTap::noPermission: {
      warnNoCommentRight();
      return QStringLiteral("noPermission");
    }
    case CommentTap::reply: {
      GlobalEventCircleFocus event;
      event.postId = key_.postId;
      // The event carries a copy, so later changes to the comment in the record do not reach
      // whoever holds the event.
      event.comment = std::make_shared<const models::CommentModel>(*c);
      GlobalEvents::instance().fire(std::move(event));
      emit replyRequested(row);
      return QStringLiteral("reply");
    }
  }
  return {};
}

// The right to manage is looked up only for another user's comment that was sent. For the user's
// own comment, or one still sending or failed, it stays false and the shared rule decides on
// status and ownership.
bool CircleCommentList::offersDelete(int row) const {
  const bl::CommentPtr c = at(row);
  const auto& s = watch_.state();
  if (!c || !s->model) return false;
  const bool own = c->author.userId == bl::loggedInUserId();
  bool manage = false;
  if (!own && c->sendStatus == models::SendStatus::sent) {
    manage = bl::PermissionX::hasPermission(bl::Permission::manageCircle, permissionBits(*s->model));
  }
  // The namespace is needed: the member of the same name hides the free function.
  return circle::offersDelete(c->sendStatus, own, manage);
}

void CircleCommentList::remove(int row) {
  const bl::CommentPtr c = at(row);
  // The rule is checked again here, because QML can call remove() without having asked
  // offersDelete() first, or after the row's status has changed.
  if (!c || !offersDelete(row)) return;
  if (auto* d = watch_.detail()) circleDetached(d->deleteComment(c), "d-aze deleteComment error: ");
}

void CircleCommentList::like(int row) {
  const bl::CommentPtr c = at(row);
  if (!c) return;
  const std::string community = watch_.state()->model ? watch_.state()->model->communityId : std::string();
  bl::CommunityAndChannelContext context;
  context.communityId = QString::fromStdString(community);
  context.channelId = QString::fromStdString(key_.circleId);
  // Membership decides whether the user may act at all.
  context.canOperate = bl::inCommunityList(context.communityId);
  // The membership check comes first, so a non-member gets its prompt even on a comment that could
  // not be liked yet.
  if (!opening::checkCommunityOperate(&context) || !likeAllowed(c->sendStatus)) return;
  if (auto* d = watch_.detail()) circleDetached(d->commentLike(c), "d-aze commentLike error: ");
}

void CircleCommentList::viewMore(int row) {
  const bl::CommentPtr c = at(row);
  if (!c || !showMoreReplies(*watch_.state(), size_t(row))) return;
  const auto page = watch_.state()->subCommentPages.find(*c->quoteL1);
  if (page->second.isLoading) return;
  // The position handed over is the one just after this row: for row 4 the replies go in from
  // index 5.
  if (auto* d = watch_.detail())
    circleDetached(d->loadSubCommentList(*c->quoteL1, size_t(row) + 1), "d-aze loadSubCommentList error: ");
}

void CircleCommentList::loadMore() {
  const auto& s = watch_.state();
  // These guards make it fine to call this repeatedly while scrolling: a call during a running
  // load, or after the last page, does nothing.
  if (!s || !s->hasMore || s->isLoading) return;
  if (auto* d = watch_.detail()) circleDetached(d->loadCommentList(), "d-aze loadCommentList error: ");
}

void CircleCommentList::setExpanded(int row, bool expanded) {
  const bl::CommentPtr c = at(row);
  if (!c) return;
  // The flag is kept in the record under the comment's id, not in the row, so it survives rows
  // moving and delegates being rebuilt.
  watch_.state()->expandedComments[c->commentId] = expanded;
  emit dataChanged(index(row), index(row), {ExpandedRole, EntryRole});
}

void CircleCommentList::clearJump() {
  const auto& s = watch_.state();
  if (!s || !s->jumpCommentId) return;
  s->jumpCommentId.reset();
  // Needed because jumpCommentId is a property with stateChanged as its notifier.
  emit stateChanged();
}

void CircleCommentList::openAttachment(int row) {
  const bl::CommentPtr c = at(row);
  if (!c || !c->attachments || c->attachments->empty() || !c->attachments->front()) return;
  // A port that is set replaces the desktop gallery. With neither available the tap has no effect.
  if (ports().openGallery) {
    ports().openGallery(*c->attachments->front());
  } else if (const auto& show = opening::openingPorts().showDesktopGallery) {
    circleDetached(show({c->attachments->front()}, 0, nullptr), "d-aze gallery error: ");
  }
}

// ---- CirclePostBar

CirclePostBar::CirclePostBar(QObject* parent) : QObject(parent) {}

void CirclePostBar::setCircleId(const QString& id) {
  if (!setKeyPart(key_.circleId, id)) return;
  emit keyChanged();
  rewatch();
}

void CirclePostBar::setPostId(const QString& id) {
  if (!setKeyPart(key_.postId, id)) return;
  emit keyChanged();
  rewatch();
}

// The bar copies nothing out of the record, so a swap leaves nothing to rebuild: its getters read
// the current record when asked.
void CirclePostBar::rewatch() {
  watch_.watch(
      key_, [this] { emit changed(); }, [] {});
}

// Stricter than the comment list's loaded(): the post itself must be there, not just the record.
// The other getters test this before they read the post.
bool CirclePostBar::loaded() const { return watch_.state() && watch_.state()->model; }
bool CirclePostBar::liked() const {
  return loaded() && watch_.state()->model->likeList && watch_.state()->model->likeList->isLiked;
}
int CirclePostBar::likeNumber() const { return loaded() ? int(watch_.state()->model->likeNumber) : 0; }
QString CirclePostBar::likeText() const { return bl::formatNum(loaded() ? watch_.state()->model->likeNumber : 0); }
QString CirclePostBar::commentText() const {
  return bl::formatNum(loaded() ? watch_.state()->model->commentNumber : 0);
}
QString CirclePostBar::communityId() const {
  return loaded() ? QString::fromStdString(watch_.state()->model->communityId) : QString();
}

QStringList CirclePostBar::likerIds() const {
  QStringList out;
  if (loaded() && watch_.state()->model->likeList)
    for (const auto& u : watch_.state()->model->likeList->user) out << QString::fromStdString(u.userId);
  return out;
}

void CirclePostBar::like(bool wanted) {
  // postLike() is not told which state is wanted, so this comparison is the only place where
  // `wanted` counts. Asking for true on a liked post returns here and sends nothing.
  if (!loaded() || wanted == liked()) return;
  if (auto* d = watch_.detail()) circleDetached(d->postLike(), "d-aze postLike error: ");
}

void CirclePostBar::prompt(bool videoMode, bool mayComment) {
  if (videoMode) {
    GlobalEvents::instance().fire(GlobalEventCircleVideoComment{.postId = key_.postId, .focusInput = true});
  } else if (mayComment) {
    // The event's comment stays unset, which marks a new comment on the post;
    // CircleCommentList::tap fires the same event with the comment to answer.
    GlobalEventCircleFocus event;
    event.postId = key_.postId;
    GlobalEvents::instance().fire(std::move(event));
  } else {
    warnNoCommentRight();
  }
}

void CirclePostBar::comments(bool videoMode) {
  if (videoMode) {
    GlobalEvents::instance().fire(GlobalEventCircleVideoComment{.postId = key_.postId, .focusInput = false});
  } else {
    GlobalEventCircleJump event;
    event.postId = key_.postId;
    GlobalEvents::instance().fire(std::move(event));
  }
}

// ---- CircleLikeList

CircleLikeList::CircleLikeList(QObject* parent) : QAbstractListModel(parent) {
  // The ids are MEMBER properties without setters of their own, so their change signal is the
  // place to start loading. With the circle id set first, nothing happens; setting the post id
  // then loads page 1.
  connect(this, &CircleLikeList::keyChanged, this, [this] {
    if (!circleId_.isEmpty() && !postId_.isEmpty()) reload();
  });
}

// load() holds its own copy of this flag and reads it after waiting, when the list may already be
// destroyed.
CircleLikeList::~CircleLikeList() { *alive_ = false; }

int CircleLikeList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(users_.size()); }

QVariant CircleLikeList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(users_.size()) || role != UserIdRole) return {};
  return users_[size_t(index.row())];
}

QHash<int, QByteArray> CircleLikeList::roleNames() const { return {{UserIdRole, "userId"}}; }

void CircleLikeList::reload() {
  // load(true) puts page_ to 0 before it waits, and page_ becomes 1 only when the answer arrives,
  // so busy at page 0 means a refresh. Loading a further page leaves page_ at the last page read.
  if (busy_ && page_ == 0) return;  // a refresh runs: it is joined
  failed_ = false;
  circleDetached(load(true), "d-aze like list error: ");
}

void CircleLikeList::loadMore() {
  // After a failure failed_ stays set, so scrolling does not ask again; reload() clears it. Until
  // page 1 has arrived firstLoad_ blocks further pages too.
  if (busy_ || !hasMore_ || firstLoad_ || failed_) return;
  circleDetached(load(false), "d-aze like list error: ");
}

QCoro::Task<> CircleLikeList::load(bool refresh) {
  // The copy lives in the coroutine's frame and so outlasts the list. After the wait, on success
  // and on failure alike, it must be tested before any member is touched.
  auto alive = alive_;
  // With page_ at 2 this asks for page 3. page_ itself moves on only once the page has arrived.
  const int64_t page = refresh ? 1 : page_ + 1;
  if (refresh) page_ = 0;
  busy_ = true;
  emit stateChanged();
  std::vector<QString> got;
  bool ok = true;
  try {
    const api::CircleApi api(dal::dio());
    const models::LikeModel likes =
        co_await bl::toastError(api.getPostLikeList(circleId_.toStdString(), postId_.toStdString(), page, kPageSize));
    if (!*alive) co_return;
    for (const auto& u : likes.user) {
      // Each liker's user data is stored on the side: the list does not wait for it, and a failure
      // for one user is logged without failing the page.
      circleDetached(bl::StorageUtils::setUserAndRoles(u, circleId_.toStdString()), "d-aze like user error: ");
      got.push_back(QString::fromStdString(u.userId));
    }
  } catch (const std::exception& e) {
    if (!*alive) co_return;
    log::info(std::string("d-aze like list error: ") + e.what());
    ok = false;
  }
  busy_ = false;
  // A failure leaves the shown users in place. The failed property is true only when there are
  // none, so a failed refresh keeps the old list visible.
  if (!ok) {
    failed_ = true;
    emit stateChanged();
    co_return;
  }
  firstLoad_ = false;
  failed_ = false;
  page_ = page;
  // A full page is taken as a sign of more: 50 users give true, 49 give false. With exactly 50
  // likers one more request is made, which brings none and ends the paging.
  hasMore_ = int(got.size()) >= kPageSize;
  // The old rows go only now that the new page is here, so the list is not blank while a refresh
  // runs.
  if (refresh && !users_.empty()) {
    beginRemoveRows({}, 0, int(users_.size()) - 1);
    users_.clear();
    endRemoveRows();
  }
  if (!got.empty()) {
    // The new rows go at the end: 50 users and 20 more make rows 50 to 69. After a refresh the
    // list is empty and they start at 0.
    beginInsertRows({}, int(users_.size()), int(users_.size() + got.size()) - 1);
    users_.insert(users_.end(), got.begin(), got.end());
    endInsertRows();
  }
  emit stateChanged();
}

// ---- CircleWidgets

bool CircleWidgets::opensGallery(const QString& pageKey) const {
  // The lookup gives null unless the key belongs to a page of this route type.
  return pageRoute<routes::CircleVideoGalleryRoute>(pageKey) != nullptr;
}

double CircleWidgets::circleRatio(double width, double height) const {
  // QML numbers are doubles, so the fraction is cut off: 99.9 becomes 99.
  return circle::circleRatio(int64_t(width), int64_t(height));
}

QSizeF CircleWidgets::commentImageSize(double width, double height) const {
  // QML passes 0 for an unknown size, or a negative number, and both become "not given". So 0 by
  // 200 goes on as no width and a height of 200.
  return circle::commentImageSize(width > 0 ? std::optional<int64_t>(int64_t(width)) : std::nullopt,
                                  height > 0 ? std::optional<int64_t>(int64_t(height)) : std::nullopt);
}

QVariantMap CircleWidgets::likeAvatars(int users, double size) const {
  const LikeAvatarsLayout l = likeAvatarsLayout(users, size);
  return {{"shown", l.shown}, {"width", l.width}, {"step", l.step}};
}

QString CircleWidgets::formatNum(double n) const { return bl::formatNum(int64_t(n)); }

}  // namespace korvella::circle
