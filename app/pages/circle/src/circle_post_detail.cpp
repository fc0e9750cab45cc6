/*
 * Keeps the state behind one post's detail page and turns it into the texts, flags and signals the
 * view binds to. Opening a post sets its key and any post already in hand, then subscribes to the
 * detail provider; values arrive in take, and a new record passes through settle before it becomes
 * the shown state. The getters read through model(), which prefers that record over the post
 * handed in, so the page can fill before the load ends. Events from the global bus arrive
 * separately and are matched against the current post or community.
 */
#include "app/pages/circle/src/circle_post_detail.h"

#include "app/pages/circle/src/circle_detail_models.h"
#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/circle/src/circle_widget_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/opening/join_community.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/post/comment_utils.h"
#include "app/utils/post/post_navigation.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/text_utils.h"
#include "extensions/src/logger.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>

namespace korvella::circle {

namespace {

using bl::circle::circleDetailProvider;

// An attachment without a content type counts as a picture.
bool isVideoAttachment(const models::AttachmentStruct& a) {
  return a.contentType && a.contentType->find("video") != std::string::npos;
}

// The operations on the post pass the member check of its community and circle.
bool mayOperate(const std::string& communityId, const std::string& circleId, bool member) {
  bl::CommunityAndChannelContext context;
  context.communityId = QString::fromStdString(communityId);
  context.channelId = QString::fromStdString(circleId);
  context.canOperate = member;
  return opening::checkCommunityOperate(&context);
}

}  // namespace

// The bus is subscribed once for the object's life, not per post, so the handlers compare ids with
// the key held when the event arrives.
CirclePostDetail::CirclePostDetail(QObject* parent) : QObject(parent) { listen(); }

// Clearing the flag tells a settle still waiting on its comment load to stop before it touches
// members that are gone.
CirclePostDetail::~CirclePostDetail() {
  *alive_ = false;
  for (auto& e : events_) e.cancel();
}

void CirclePostDetail::setPageKey(const QString& key) {
  // Setting the same key again must not reload the post or drop what has settled.
  if (key == pageKey_) return;
  pageKey_ = key;
  // A key whose route or extra cannot be read opens nothing and leaves the current post in place.
  if (const auto* r = pageRoute<routes::CircleDetailPageRoute>(key))
    if (auto opened = openedPost(r->extra)) open({opened->circleId, opened->postId}, opened->post, r->commentId);
}

void CirclePostDetail::openIds(const QString& circleId, const QString& postId, const QString& jumpTo) {
  // No post is in hand on this path, so the page starts out loading.
  open({circleId.toStdString(), postId.toStdString()}, nullptr,
       jumpTo.isEmpty() ? std::nullopt : std::optional<QString>(jumpTo));
}

void CirclePostDetail::open(bl::CircleDetailKey key, std::shared_ptr<const models::PostModel> post,
                            std::optional<QString> jumpTo) {
  // The key is set first because the channel lookup below and watch() both read it.
  key_ = std::move(key);
  paramModel_ = std::move(post);
  jumpTo_ = jumpTo && !jumpTo->isEmpty() ? jumpTo : std::nullopt;
  // With a post in hand the page shows it at once and the record replaces it later; only without
  // one is there a loading view.
  loading_ = !paramModel_;
  failed_ = false;
  state_.reset();
  // The community of the circle's channel, else the post's own.
  communityId_.clear();
  if (auto* root = provider::Container::root()) {
    const auto& channels = root->read(bl::channelsProvider);
    // Both tests are needed: the channel may be absent from the map, or present with an empty
    // entry.
    if (const auto* found = channels.find(key_.circleId); found && *found) communityId_ = (*found)->communityId;
  }
  if (communityId_.empty() && paramModel_) communityId_ = paramModel_->communityId;
  // communityId_ can still be empty here, when the channel is not held and no post was given;
  // settle then fills it from the record and asks again.
  member_ = bl::inCommunityList(QString::fromStdString(communityId_));
  circlePublic_ = getCirclePublic(communityId_, paramModel_.get());
  // Told once the held detail, if any, is taken: a post held already is never shown as loading on the way.
  watch();
  // The post's data first: a view made when the key is told (the desktop dialog's column) is then made with it,
  // and its bindings do not all run again.
  emit changed();
  emit keyChanged();
}

// Lets go of the previous post's subscription before anything else, so an empty key or a missing
// container leaves the page with none.
void CirclePostDetail::watch() {
  sub_ = {};
  auto* root = provider::Container::root();
  if (!root || key_.circleId.empty() || key_.postId.empty()) return;
  // The listener brings later values; the read after it takes the current one, so a detail held
  // already is used without waiting for a change.
  sub_ = root->listen(circleDetailProvider(key_), [this](const auto*, const auto& value) { take(value); });
  take(root->read(circleDetailProvider(key_)));
}

void CirclePostDetail::take(const provider::AsyncValue<bl::circle::CircleDetail::StatePtr>& value) {
  // An error sets the flag but keeps state_ and paramModel_, so the getters still have a post to
  // read while view() reports the failure.
  if (value.hasError()) {
    failed_ = true;
    emit changed();
    return;
  }
  // Still loading, with nothing to show: no signal is sent.
  if (!value.hasValue() || !value.value()) return;
  // Pointers are compared, not contents. A new record has to settle first, while the one already
  // held just has the view read it again. settling_ keeps a second settle from starting while the
  // first is suspended.
  if (value.value() != state_ && !settling_) {
    circleDetached(settle(value.value()), "d-aze circle detail error: ");
    return;
  }
  emit changed();
}

// The first data: the jumped-to comment is loaded before the page shows the notifier's record.
QCoro::Task<> CirclePostDetail::settle(bl::circle::CircleDetail::StatePtr state) {
  // A copy of the shared flag, since the object may be destroyed during the wait below; after it,
  // the flag must be checked before any member is used.
  auto alive = alive_;
  settling_ = true;
  // A record that has already jumped is not asked to load the comment again.
  if (jumpTo_ && !state->jumped) {
    auto* root = provider::Container::root();
    if (root) {
      // A comment that cannot be loaded is only logged, and the post is shown without the jump.
      try {
        co_await root->notifier(circleDetailProvider(key_)).loadJumpComment(jumpTo_->toStdString());
      } catch (const std::exception& e) {
        log::info(std::string("d-aze loadJumpComment error: ") + e.what());
      }
    }
    if (!*alive) co_return;
  }
  settling_ = false;
  loading_ = false;
  // Until this line the getters still answer from the earlier state or the handed-in post, so the
  // view does not see the record before its jump is done.
  state_ = std::move(state);
  if (state_->model) {
    // The channel's community, found when opening, wins; the record's own is used only where none
    // was known, and membership has to be asked again for it.
    if (communityId_.empty()) {
      communityId_ = state_->model->communityId;
      member_ = bl::inCommunityList(QString::fromStdString(communityId_));
    }
    // Worked out again even for a known community, because the record may differ from the post
    // that was handed in.
    circlePublic_ = getCirclePublic(communityId_, &*state_->model);
  }
  emit changed();
}

// The result points into state_ or paramModel_ and may be null. Use it within the call and do not
// keep it across a wait, since a new record or another post replaces what it points to.
const models::PostModel* CirclePostDetail::model() const {
  if (state_ && state_->model) return &*state_->model;
  return paramModel_.get();
}

bool CirclePostDetail::manageCircle() const {
  auto* root = provider::Container::root();
  const models::PostModel* m = model();
  if (!root || !m) return false;
  // Permission is read for the post's own community, not communityId_, which may come from the
  // channel.
  const uint64_t bits = root->read(bl::permissionProvider({key_.circleId, m->communityId}));
  return bl::PermissionX::hasPermission(bl::Permission::manageCircle, bits);
}

QString CirclePostDetail::view() const {
  const models::PostModel* m = model();
  DetailFacts facts;
  facts.circlePublic = circlePublic_;
  // Neither loading nor failed: the facts about the post can be relied on for a refusal.
  facts.settled = !loading_ && !failed_;
  facts.missing = state_ && state_->missing;
  if (m) {
    facts.display = m->display;
    facts.author = bl::post_ext::isAuthor(*m);
    // Ordered so that the permission lookup runs last, and only for a settled post by someone else
    // that is not visible to all.
    facts.manageCircle = facts.settled && !facts.author && facts.display != models::PostVisible::all && manageCircle();
  }
  // A refusal comes before the failed and loading views, so a circle closed to this user is
  // reported as such even when its load failed.
  switch (detailRefusal(facts)) {
    case DetailRefusal::nonPublic:
      return QStringLiteral("nonPublic");
    case DetailRefusal::missing:
      return QStringLiteral("missing");
    case DetailRefusal::hidden:
      return QStringLiteral("hidden");
    case DetailRefusal::none:
      break;
  }
  if (failed_) return QStringLiteral("failed");
  if (loading_) return QStringLiteral("loading");
  return QStringLiteral("post");
}

QString CirclePostDetail::refusalText() const {
  const QString v = view();
  if (v == QLatin1String("nonPublic")) return l10n::tr().circleDetailNonPublic();
  if (v == QLatin1String("missing")) return l10n::tr().circleDetailMissing();
  if (v == QLatin1String("hidden")) return l10n::tr().circleDetailAuthorOnly();
  return {};
}

bool CirclePostDetail::jumpMode() const { return state_ && state_->jumped; }

QString CirclePostDetail::communityId() const { return QString::fromStdString(communityId_); }

QString CirclePostDetail::authorId() const {
  const models::PostModel* m = model();
  return m ? QString::fromStdString(m->author.userId) : QString();
}

bool CirclePostDetail::unsupported() const {
  const models::PostModel* m = model();
  return m && m->postType == models::PostAttachmentType::unknown;
}

bool CirclePostDetail::videoPost() const {
  const models::PostModel* m = model();
  return m && m->postType == models::PostAttachmentType::video;
}

QString CirclePostDetail::title() const {
  const models::PostModel* m = model();
  return m && m->title ? QString::fromStdString(*m->title) : QString();
}

QString CirclePostDetail::topicText() const {
  const models::PostModel* m = model();
  if (!m || !m->topic || m->topic->name.empty()) return {};
  return QStringLiteral("#") + QString::fromStdString(m->topic->name) + QStringLiteral("#");
}

QString CirclePostDetail::content() const {
  const models::PostModel* m = model();
  if (!m || !hasText(m->content)) return {};
  if (!richBody()) return QString::fromStdString(m->content);
  // The article's text runs; its pictures and videos are left to the pager of a media post.
  std::string text;
  // Inserts that are not strings are embeds and are skipped: "Hi ", a picture and "there\n" give
  // "Hi there" after trimming.
  for (const auto& op : m->contentDelta->operations())
    if (op.contains("insert") && op["insert"].is_string()) text += op["insert"].get<std::string>();
  return QString::fromStdString(text).trimmed();
}

bool CirclePostDetail::richBody() const {
  const models::PostModel* m = model();
  return m && m->postType == models::PostAttachmentType::richText && m->contentDelta;
}

QString CirclePostDetail::contentDelta() const {
  // richBody() has checked both the post and its delta, so the dereferences below need no test of
  // their own.
  if (!richBody()) return {};
  return QString::fromStdString(model()->contentDelta->toJson().dump());
}

QString CirclePostDetail::publishedText() const {
  const models::PostModel* m = model();
  // A missing or invalid date gives an empty text, without the "published on" prefix.
  if (!m || !m->createdAt || !m->createdAt->isValid()) return {};
  return l10n::tr().circlePublishedOn() + QLatin1Char(' ') +
         utils::DateTimeFormatter::humanFriendlyRelatively(*m->createdAt);
}

// One entry per attachment that is not null; a rich text post gives none, as its media belongs to
// the article body.
QVariantList CirclePostDetail::images() const {
  QVariantList out;
  const models::PostModel* m = model();
  if (!m || m->postType == models::PostAttachmentType::richText || !m->attachments) return out;
  for (const auto& a : *m->attachments) {
    if (!a) continue;
    const bool video = isVideoAttachment(*a);
    // For a video, url is the still picture, empty if there is no thumbnail, and the file itself
    // goes into videoUrl.
    const std::string url = video ? a->thumbnail.value_or("") : a->uploadedFilename;
    out << QVariantMap{{"url", QString::fromStdString(url)},
                       {"isVideo", video},
                       {"tall", !video && imageAspect(a->width, a->height) == ImageAspect::tall},
                       {"ratio", circleRatio(a->width, a->height)},
                       {"videoUrl", video ? QString::fromStdString(a->uploadedFilename) : QString()},
                       {"width", double(a->width.value_or(0))},
                       {"height", double(a->height.value_or(0))}};
  }
  return out;
}

int CirclePostDetail::mediaCount() const {
  const models::PostModel* m = model();
  if (!m || m->postType == models::PostAttachmentType::richText || !m->attachments) return 0;
  // Null entries are left out as in images(), so the count matches the length of that list.
  return int(std::count_if(m->attachments->begin(), m->attachments->end(), [](const auto& a) { return bool(a); }));
}

double CirclePostDetail::pagerHeight(double screenWidth, double screenHeight) const {
  const models::PostModel* m = model();
  // The first attachment sets the height for the whole pager; if there is none, or it is null, the
  // height is 0.
  if (!m || !m->attachments || m->attachments->empty() || !m->attachments->front()) return 0;
  const auto& first = *m->attachments->front();
  return imagePagerHeight(first.width, first.height, screenWidth, screenHeight);
}

double CirclePostDetail::endGap() const { return detailEndGap(state_ ? state_->comments.size() : 0); }

bool CirclePostDetail::liked() const {
  const models::PostModel* m = model();
  return m && m->likeList && m->likeList->isLiked;
}

QString CirclePostDetail::likeLine() const {
  const models::PostModel* m = model();
  return l10n::tr().circleLikeLine(QString::number(m ? m->likeNumber : 0));
}

QStringList CirclePostDetail::likerIds() const {
  QStringList out;
  const models::PostModel* m = model();
  if (m && m->likeList)
    for (const auto& u : m->likeList->user) out << QString::fromStdString(u.userId);
  return out;
}

QString CirclePostDetail::commentHeader() const {
  const models::PostModel* m = model();
  return l10n::tr().circleNumberOfComments() + QStringLiteral("  ") + bl::formatNum(m ? m->commentNumber : 0);
}

int CirclePostDetail::commentCount() const { return state_ ? int(state_->comments.size()) : 0; }

int CirclePostDetail::moreGlyph() const {
  const models::PostModel* m = model();
  // 0 means no button: visitors get none, and members none until the post has loaded without
  // error.
  if (!member_ || loading_ || failed_ || !m) return 0;
  // The icon font has no plain share glyph: others get its "share to a friend".
  return bl::post_ext::isAuthor(*m) || manageCircle() ? 0xF182 : 0xF198;
}

QString CirclePostDetail::shareLink() const {
  return bl::LinkUtils::getCirclePostLink(QString::fromStdString(key_.circleId), QString::fromStdString(key_.postId));
}

QVariantMap CirclePostDetail::postJson() const {
  const models::PostModel* m = model();
  if (!m) return {};
  // Goes through JSON text because the model writes one JSON library's type and the view needs
  // Qt's map.
  return QVariant::fromValue(QJsonDocument::fromJson(QByteArray::fromStdString(m->toJson().dump())).object()).toMap();
}

QVariantMap CirclePostDetail::replyTarget() const { return replyBanner(reply_); }

void CirclePostDetail::like() {
  const models::PostModel* m = model();
  // state_ is required as well: a post shown from the handed-in copy cannot be liked until its
  // record has settled. The member check comes last, after the cheap tests.
  if (!m || !state_ || !mayOperate(m->communityId, key_.circleId, member_)) return;
  if (auto* root = provider::Container::root())
    circleDetached(root->notifier(circleDetailProvider(key_)).postLike(), "d-aze postLike error: ");
}

// Unlike like(), this does not wait for the record, since the handed-in post is enough to check
// membership.
bool CirclePostDetail::mayOpenLikes() const {
  const models::PostModel* m = model();
  return m && mayOperate(m->communityId, key_.circleId, member_);
}

void CirclePostDetail::noteOverBottom(const QString& commentId, double top, double height, double viewportHeight) {
  // True if the comment's end plus a 20 px margin lies below the viewport: top 500 and height 90
  // in 600 px give 610, so yes; height 80 gives exactly 600, so no. The jump handler reads the
  // latest value noted for the comment.
  overBottom_[commentId.toStdString()] = top + height + 20 > viewportHeight;
}

void CirclePostDetail::sendComment(const QString& text) {
  const models::PostModel* m = model();
  if (!m || !state_) return;
  // Must come before completeInput(), which clears the reply target passed here.
  sendPostComment(key_, *m, reply_, text);
  completeInput();
}

void CirclePostDetail::completeInput() {
  reply_.reset();
  emit replyTargetChanged();
  emit inputClosed();
}

// Drops the reply target but leaves the input open, so the text can still be sent as a comment on
// the post.
void CirclePostDetail::cancelReply() {
  reply_.reset();
  emit replyTargetChanged();
}

void CirclePostDetail::openMedia(int index, const QString& heroPrefix) {
  const models::PostModel* m = model();
  if (!m || !m->attachments) return;
  opening::MediaPreviewOptions options;
  // Nulls are dropped as in images(), so an index into that list picks the same item here.
  for (const auto& a : *m->attachments)
    if (a) options.mediaList.push_back(a);
  options.heroPrefix = heroPrefix;
  // The lambda captures nothing and takes its data as parameters: those are kept in the
  // coroutine's frame, while captures would die with the temporary lambda at the first suspension.
  circleDetached(
      [](int i, opening::MediaPreviewOptions o) -> QCoro::Task<> {
        co_await opening::openMediaPreviewer(i, std::move(o));
      }(index, std::move(options)),
      "d-aze circle media preview: ");
}

design::Pending* CirclePostDetail::join() {
  // Null when there is nothing to join, so callers must test the result: the community is unknown
  // or the user is already in it.
  if (communityId_.empty() || member_) return nullptr;
  return design::Pending::fromTask(opening::joinVisitedCommunity(communityId_), this);
}

void CirclePostDetail::openLink(const QString& link) {
  // Shared rather than on the stack as in mayOperate, because the handler may still use the
  // context after this call returns.
  auto context = std::make_shared<bl::CommunityAndChannelContext>();
  context->communityId = QString::fromStdString(communityId_);
  context->channelId = QString::fromStdString(key_.circleId);
  context->canOperate = member_;
  circleDetached(
      [](std::shared_ptr<bl::CommunityAndChannelContext> c, QString l) -> QCoro::Task<> {
        co_await opening::LinkHandler::inApp().handle(c.get(), std::move(l));
      }(context, link),
      "d-aze circle link error: ");
}

void CirclePostDetail::listen() {
  auto& bus = GlobalEvents::instance();
  events_.push_back(bus.subscribe<GlobalEventCircleFocus>(this, [this](const GlobalEventCircleFocus& e) {
    // Visitors cannot comment, so a request for the input is ignored for them, as it is for
    // another post.
    if (!member_ || e.postId != key_.postId) return;
    // Without a comment in the event the reply target stays as it was and only the input is asked
    // for.
    if (e.comment) {
      reply_ = std::make_shared<models::CommentModel>(*e.comment);
      emit replyTargetChanged();
    }
    emit inputRequested();
  }));
  events_.push_back(bus.subscribe<GlobalEventCircleJump>(this, [this](const GlobalEventCircleJump& e) {
    if (e.postId != key_.postId) return;
    // No comment id means a jump to the top of the comments rather than to one of them.
    if (!e.commentId) {
      emit commentTopRequested();
      return;
    }
    const auto it = overBottom_.find(*e.commentId);
    // A comment whose position was never noted, or that fitted the viewport, needs no nudge.
    if (it != overBottom_.end() && it->second) emit nudgeRequested();
  }));
  events_.push_back(bus.subscribe<GlobalEventCircleDetailPop>(this, [this](const GlobalEventCircleDetailPop& e) {
    // The empty test keeps a page with an unknown community from matching an event that carries an
    // empty id.
    if (!communityId_.empty() && e.communityId == communityId_) emit closeRequested();
  }));
  events_.push_back(bus.subscribe<GlobalEventCircleOperate>(this, [this](const GlobalEventCircleOperate& e) {
    // Only a deletion closes the page; other operations on the post are ignored here.
    if (e.postId == key_.postId && e.operation == OperateType::delete_) emit closeRequested();
  }));
}

void CirclePostDetail::editPost() {
  if (const models::PostModel* shown = model()) editPost(*shown);
}

void CirclePostDetail::editPost(const models::PostModel& post) {
  app::post::OpenPublishOptions options;
  // The form works on its own copy, so the shown post does not change under it and stays untouched
  // by it.
  options.model = std::make_shared<models::PostModel>(post);
  options.postType = post.postType;
  circleDetached(
      [](std::string circle, std::string community, app::post::OpenPublishOptions o) -> QCoro::Task<> {
        co_await app::post::openPublish(std::move(circle), std::move(community), std::nullopt, std::move(o));
      }(post.channelId, post.communityId, std::move(options)),
      "d-aze edit post: ");
}

}  // namespace korvella::circle
