/*
 * Feeds the pager from the circle's shared gallery record, which the getters read again on each
 * call instead of keeping a copy. Opening stores the ids, works out community, membership and
 * openness, and subscribes to the record and to the opened post's detail. A change of the record
 * is passed on as galleryChanged; a change of the detail goes through takeDetail(), which may also
 * fill an empty gallery. The panel works apart from this, over the global events, and picks out
 * its own by post id.
 */
#include "app/pages/circle/src/circle_video_gallery_page.h"

#include "app/pages/circle/src/circle_detail_models.h"
#include "app/pages/circle/src/circle_post_detail.h"
#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/circle/src/circle_widget_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/utils/link_utils.h"
#include "extensions/src/logger.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>

namespace korvella::circle {

namespace {

using bl::circle::circleDetailProvider;

// Without a root container the permission counts as not held.
bool holds(const std::string& circleId, const std::string& communityId, bl::Permission p) {
  auto* root = provider::Container::root();
  if (!root) return false;
  return bl::PermissionX::hasPermission(p, root->read(bl::permissionProvider({circleId, communityId})));
}

QString trimmedText(const std::optional<std::string>& s) {
  return s ? QString::fromStdString(*s).trimmed() : QString();
}

}  // namespace

// ---- CircleVideoGalleryView

CircleVideoGalleryView::CircleVideoGalleryView(QObject* parent) : QObject(parent) {}

// The deferred callback in takeDetail() holds its own share of this flag, so the flag outlives the
// view and can still be read there.
CircleVideoGalleryView::~CircleVideoGalleryView() { *alive_ = false; }

void CircleVideoGalleryView::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* r = pageRoute<routes::CircleVideoGalleryRoute>(key))
    if (auto opened = openedPost(r->extra)) open(opened->circleId, opened->postId, opened->post);
}

void CircleVideoGalleryView::openIds(const QString& circleId, const QString& postId) {
  // With no post to hand over, the gallery is filled later by takeDetail(), once the detail has
  // loaded.
  open(circleId.toStdString(), postId.toStdString(), nullptr);
}

void CircleVideoGalleryView::open(std::string circleId, std::string postId, models::PostPtr post) {
  circleId_ = std::move(circleId);
  openedPostId_ = std::move(postId);
  openedModel_ = std::move(post);
  detailMissing_ = false;
  // The community comes from the channel list first, then from the opened post. With neither it
  // stays empty until takeDetail() learns it from the detail.
  communityId_.clear();
  auto* root = provider::Container::root();
  if (root) {
    const auto& channels = root->read(bl::channelsProvider);
    if (const auto* found = channels.find(circleId_); found && *found) communityId_ = (*found)->communityId;
  }
  if (communityId_.empty() && openedModel_) communityId_ = openedModel_->communityId;
  member_ = bl::inCommunityList(QString::fromStdString(communityId_));
  circlePublic_ = getCirclePublic(communityId_, openedModel_.get());
  emit keyChanged();
  // Both are reset before the early return below, so a view left without a container or circle id
  // does not keep listening for the ids it had before.
  gallerySub_ = {};
  detailSub_ = {};
  if (!root || circleId_.empty()) return;
  // Has to come before the first galleryState() call, which answers null while this subscription
  // is not active.
  gallerySub_ = root->listen(bl::circleVideoGalleryProvider(circleId_),
                             [this](const auto*, const auto&) { emit galleryChanged(); });
  // A gallery that already holds posts is left as it is; the single post goes only into an empty
  // one.
  if (openedModel_ && galleryState() && galleryState()->videoPosts.empty())
    gallery()->initializeForSinglePost(openedModel_, false);
  if (!openedPostId_.empty()) {
    detailSub_ = root->listen(circleDetailProvider({circleId_, openedPostId_}),
                              [this](const auto*, const auto&) { takeDetail(); });
    // Called directly as well, so a detail that is already loaded is used at once instead of at
    // its next change.
    takeDetail();
  }
  emit galleryChanged();
}

// Looks the notifier up on each call and does not ask whether this view is subscribed; callers
// that need that check galleryState() too.
bl::CircleVideoGallery* CircleVideoGalleryView::gallery() const {
  auto* root = provider::Container::root();
  if (!root || circleId_.empty()) return nullptr;
  return &root->notifier(bl::circleVideoGalleryProvider(circleId_));
}

bl::CircleVideoGalleryPtr CircleVideoGalleryView::galleryState() const {
  auto* root = provider::Container::root();
  if (!root || circleId_.empty() || !gallerySub_.active()) return nullptr;
  return root->read(bl::circleVideoGalleryProvider(circleId_));
}

// The opened post's detail: its circle's openness, and the post that fills a gallery opened by ids.
void CircleVideoGalleryView::takeDetail() {
  auto* root = provider::Container::root();
  if (!root) return;
  const auto& value = root->read(circleDetailProvider({circleId_, openedPostId_}));
  const auto gs = galleryState();
  const models::PostPtr current = postAtIndex(currentIndex());
  log::info("circlePublic length：" + std::to_string(gs ? gs->videoPosts.size() : 0) +
            ", index: " + std::to_string(currentIndex()) + ", post: " + (current ? "true" : "false") + "，" +
            (circlePublic_ ? "true" : "false"));
  // While the detail has no value, the missing flag and the openness keep their last state and no
  // signal is sent.
  if (!value.hasValue() || !value.value()) return;
  const auto& state = value.value();
  detailMissing_ = state->missing;
  if (state->model) {
    // Happens when the view was opened by ids and the channel list did not know the circle.
    // Membership depends on the community id, so it is worked out again here.
    if (communityId_.empty()) {
      communityId_ = state->model->communityId;
      member_ = bl::inCommunityList(QString::fromStdString(communityId_));
      emit keyChanged();
    }
    circlePublic_ = getCirclePublic(communityId_, &*state->model);
    if (!current && gs && gs->videoPosts.empty()) {
      auto post = std::make_shared<models::PostModel>(*state->model);
      auto alive = alive_;
      // Runs from the event loop, after the current notification has returned, so the gallery is
      // not changed in the middle of it.
      QTimer::singleShot(0, this, [this, alive, post] {
        if (!*alive) return;
        // The state is read again because the gallery may have been filled, or the view reopened,
        // since the timer was set. A non-null state also means gallery() is not null, as both need
        // the container and a circle id.
        const auto s = galleryState();
        if (!s || !s->videoPosts.empty()) return;
        // Caught here because an exception must not escape into Qt's event loop.
        try {
          gallery()->initializeForSinglePost(post, false);
        } catch (const std::exception& e) {
          log::warning(std::string("d-aze video gallery: ") + e.what());
        }
      });
    }
  }
  emit galleryChanged();
}

models::PostPtr CircleVideoGalleryView::postAtIndex(int index) const {
  const auto s = galleryState();
  // Any index outside the list, such as -1 or count(), gives null, so the methods built on this
  // can take indexes from the page unchecked.
  if (!s || index < 0 || index >= int(s->videoPosts.size())) return nullptr;
  return s->videoPosts[size_t(index)];
}

int CircleVideoGalleryView::count() const {
  const auto s = galleryState();
  return s ? int(s->videoPosts.size()) : 0;
}

int CircleVideoGalleryView::currentIndex() const {
  const auto s = galleryState();
  return s ? s->currentIndex : 0;
}

QString CircleVideoGalleryView::currentPostId() const {
  const auto post = postAtIndex(currentIndex());
  return post ? QString::fromStdString(post->postId) : QString();
}

QString CircleVideoGalleryView::pageRefusal() const {
  return circlePublic_ ? QString() : l10n::tr().circleDetailNonPublic();
}

bool CircleVideoGalleryView::manageCircle() const {
  return holds(circleId_, communityId_, bl::Permission::manageCircle);
}

QString CircleVideoGalleryView::refusalAt(int index) const {
  const auto post = postAtIndex(index);
  if (!post) return {};
  // The missing flag tells about the opened post alone, hence the id comparison; other posts are
  // judged by their own deleted mark. Deletion is tested before visibility, so a deleted hidden
  // post reports that it is missing.
  if (post->isDeleted.value_or(false) || (detailMissing_ && post->postId == openedPostId_))
    return l10n::tr().circleDetailMissing();
  const bool hidden =
      post->display == models::PostVisible::onlyMe || post->display == models::PostVisible::onlyMeAndAdmin;
  // The author and a holder of manageCircle get past both hidden settings.
  if (hidden && !bl::post_ext::isAuthor(*post) && !manageCircle()) return l10n::tr().circleDetailAuthorOnly();
  return {};
}

int CircleVideoGalleryView::moreGlyph() const {
  const auto post = postAtIndex(currentIndex());
  if (!member_ || !post) return 0;
  // The icon font has no plain share glyph: others get its "share to a friend".
  return bl::post_ext::isAuthor(*post) || manageCircle() ? 0xF182 : 0xF198;
}

QString CircleVideoGalleryView::shareLink() const {
  const QString post = currentPostId();
  // While no post is in view, for instance before the gallery is filled, the link falls back to
  // the opened post.
  return bl::LinkUtils::getCirclePostLink(circleId(), post.isEmpty() ? openedPostId() : post);
}

QVariantMap CircleVideoGalleryView::currentPostJson() const {
  const auto post = postAtIndex(currentIndex());
  if (!post) return {};
  // The post is written out as JSON text and parsed again by Qt, which turns nested objects and
  // arrays into variant maps and lists that QML can read.
  return QVariant::fromValue(QJsonDocument::fromJson(QByteArray::fromStdString(post->toJson().dump())).object())
      .toMap();
}

QVariantMap CircleVideoGalleryView::postAt(int index) const {
  const auto post = postAtIndex(index);
  if (!post) return {};
  QVariantMap out{{"postId", QString::fromStdString(post->postId)},
                  {"authorId", QString::fromStdString(post->author.userId)},
                  {"title", trimmedText(post->title)},
                  {"content", QString::fromStdString(post->content).trimmed()}};
  // A blank title gives way to the first line of the text.
  const QString title = trimmedText(post->title);
  // The text is trimmed before it is cut, so leading blank lines do not yield an empty result:
  // "\nHi\nyou" gives "Hi".
  out["collapsedText"] =
      title.isEmpty() ? QString::fromStdString(post->content).trimmed().section(QLatin1Char('\n'), 0, 0) : title;
  out["publishedText"] = post->createdAt && post->createdAt->isValid()
                             ? l10n::tr().circlePublishedOn() + QLatin1Char(' ') +
                                   utils::DateTimeFormatter::humanFriendlyRelatively(*post->createdAt)
                             : QString();
  // Only the first attachment counts. Without one, poster, videoWidth and videoHeight are absent
  // from the map, while ratio is set in both branches.
  if (post->attachments && !post->attachments->empty() && post->attachments->front()) {
    const auto& a = *post->attachments->front();
    const double w = a.width.value_or(0), h = a.height.value_or(0);
    out["poster"] = QString::fromStdString(a.thumbnail.value_or(""));
    out["videoWidth"] = w;
    out["videoHeight"] = h;
    // 1920 by 1080 gives about 1.78; a missing or zero side falls back to upright 9:16, which also
    // avoids dividing by zero.
    out["ratio"] = w > 0 && h > 0 ? w / h : 9.0 / 16.0;
  } else {
    out["ratio"] = 9.0 / 16.0;
  }
  return out;
}

QObject* CircleVideoGalleryView::playerAt(int index) const {
  const auto post = postAtIndex(index);
  const auto s = galleryState();
  if (!post || !s) return nullptr;
  const auto it = s->controllers.find(post->postId);
  // Null both when the post has no controller entry and when its entry is empty.
  return it != s->controllers.end() && it->second ? it->second->player() : nullptr;
}

double CircleVideoGalleryView::volume() const {
  auto* root = provider::Container::root();
  if (!root) return 1;
  const auto& room = root->read(bl::currentRoomIdProvider);
  return room && !room->empty() ? 0 : 1;
}

void CircleVideoGalleryView::setPage(double page) {
  // galleryState() is asked too, because gallery() alone would reach the notifier even when this
  // view has no active subscription.
  if (auto* g = gallery(); g && galleryState()) {
    try {
      g->setPage(page);
    } catch (const std::exception& e) {
      log::warning(std::string("d-aze video gallery: ") + e.what());
    }
  }
}

void CircleVideoGalleryView::releaseKeepAlive() {
  if (auto* g = gallery(); g && galleryState()) g->releaseKeepAlive();
}

void CircleVideoGalleryView::editCurrent() const {
  if (const models::PostPtr post = postAtIndex(currentIndex())) CirclePostDetail::editPost(*post);
}

// ---- CircleVideoPanel

CircleVideoPanel::CircleVideoPanel(QObject* parent) : QObject(parent) {
  events_.push_back(GlobalEvents::instance().subscribe<GlobalEventCircleVideoComment>(
      this, [this](const GlobalEventCircleVideoComment& e) {
        // The event reaches every panel subscribed to it, so each one compares the post id; a
        // panel without an id yet ignores them all.
        if (postId_.isEmpty() || e.postId != postId_.toStdString()) return;
        // The sheet opens in either case; lacking the comment permission only turns the later
        // input focus off.
        emit sheetRequested(e.focusInput &&
                            holds(circleId_.toStdString(), communityId_.toStdString(), bl::Permission::postComment));
      }));
}

CircleVideoPanel::~CircleVideoPanel() {
  // The handlers capture this panel, so they are cancelled before it goes away.
  for (auto& e : events_) e.cancel();
}

void CircleVideoPanel::focusInput() {
  GlobalEventCircleFocus event;
  event.postId = postId_.toStdString();
  GlobalEvents::instance().fire(std::move(event));
}

}  // namespace korvella::circle
