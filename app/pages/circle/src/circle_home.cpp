/*
 * Keeps a circle's tabs and access rights up to date and feeds its post cards to a recycling grid.
 * Topics arrive from a provider subscription and become tabs, while each feed subscribes to its
 * own post list and turns every answer into posts, then card positions, then a window of shown
 * cards. The steps of a feed run in that order, because the window reads posts, cells and line
 * counts by the same index. Global events for publishing, deleting and editing lead back to a tab
 * switch, a reload or a list edit.
 */
#include "app/pages/circle/src/circle_home.h"

#include "app/pages/circle/src/circle_route_params.h"

#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>

#include <tuple>

#include "app/components/format/src/format_widgets.h"
#include "app/link_handler/link_handlers.h"
#include "app/pages/web_pc/components/settings/src/settings_dialog_route.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/post/post_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/providers/circle/circle_topics.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/utils/small_utils.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/detached_task.h"
#include "router/src/router.h"

namespace korvella::circle {

// ---- the home ----

CircleHomeState::CircleHomeState(QObject* parent) : QObject(parent) {
  // The draft key of a publication is compared with the circle id, so a success in another circle
  // leaves this page on its tab.
  publishSub_ = GlobalEvents::instance().subscribe<GlobalEventCirclePublish>(
      this, [this](const GlobalEventCirclePublish& e) {
        if (!e.progress || e.progress->isSuccess != true || e.progress->draftKey != circleId_.toStdString()) return;
        setCurrentIndex(0);
      });
}

CircleHomeState::~CircleHomeState() = default;

// An unchanged id must return early, because start() puts the page back on its first tab. start()
// also emits keyChanged, so it is not emitted here.
void CircleHomeState::setCircleId(const QString& id) {
  if (id == circleId_) return;
  circleId_ = id;
  start();
}

void CircleHomeState::setPageKey(const QString& key) {
  // routeTopic_ is set before start(), which can call takeTopics() at once for topics already
  // held, and that reads it. A key without a circle home route leaves circle and topic as they
  // were.
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* route = pageRoute<routes::CircleHomePageRoute>(key)) {
    routeTopic_ = route->topicId.value_or(QString());
    if (route->circleId != circleId_) {
      circleId_ = route->circleId;
      start();
      return;
    }
  }
  // Reached only when start() was not run, which would have emitted this itself.
  emit keyChanged();
}

// Works out membership, gate and rights anew and puts the tabs back to those of a circle without
// topics. The old subscription goes first, so topics of the previous circle cannot reach
// takeTopics() under the new id.
void CircleHomeState::start() {
  topicsSub_ = {};
  auto* root = provider::Container::root();
  const std::string circle = circleId_.toStdString();
  // Left empty when the channel is not found. Membership, both rights and the community lookup
  // below then come out negative without a check of their own.
  communityId_.clear();
  bool banned = false;
  if (root && !circle.empty()) {
    if (const auto* channel = root->read(bl::channelsProvider).find(circle); channel && *channel) {
      communityId_ = QString::fromStdString((*channel)->communityId);
      // A ban counts only while it has an expiry time that is still active.
      banned = (*channel)->banExpiryTime && bl::ExpirationUtils::isActive(*(*channel)->banExpiryTime);
    }
  }
  member_ = !communityId_.isEmpty() && bl::inCommunityList(communityId_);
  const models::CommunityStruct* community =
      root && !communityId_.isEmpty() ? root->read(bl::communitiesProvider).find(communityId_.toStdString()) : nullptr;
  communityKnown_ = community != nullptr;
  // An unknown community is passed as no value, which keeps it apart from one known to be private.
  gate_ = circleHomeGate(banned, member_,
                         community ? std::optional(bl::community_ext::circlePublic(*community)) : std::nullopt);
  // Both rights need an empty gate_, so the gate has to be worked out before them.
  mayPost_ = member_ && gate_.isEmpty() &&
             bl::PermissionCalculator::hasChannelPermission(circle, bl::Permission::postCircle);
  mayManage_ = member_ && gate_.isEmpty() &&
               bl::PermissionCalculator::hasChannelPermission(circle, bl::Permission::manageChannelsCircle);
  tabs_ = circleHomeTabs({});
  currentIndex_ = 0;
  ++tabsRevision_;
  // The signals wait until all fields hold the new circle's values, so a handler reading several
  // properties never sees a mix of two circles.
  emit keyChanged();
  emit tabsChanged();
  emit currentIndexChanged();
  if (!root || circle.empty()) return;
  // Topics held from an earlier visit are shown at once and fetched again.
  const bool cached = root->exists(bl::circleTopicListProvider(circle));
  // Whether the list was held had to be asked above, before this listen and the read below bring
  // it into use, or a first visit would look like a return.
  topicsSub_ = root->listen(bl::circleTopicListProvider(circle), [this](const auto*, const auto& value) {
    if (value.hasValue()) takeTopics(value.value().topics);
  });
  // The subscription serves later changes; a value already there is taken here.
  const auto& now = root->read(bl::circleTopicListProvider(circle));
  if (now.hasValue()) takeTopics(now.value().topics);
  // The refetch waits for the next turn of the event loop, after the held topics were taken. By
  // then another circle may be set, so the captured id is compared again; the timer is dropped if
  // this object is destroyed.
  if (cached)
    QTimer::singleShot(0, this, [this, circle] {
      if (auto* r = provider::Container::root(); r && circle == circleId_.toStdString())
        r->invalidate(bl::circleTopicListProvider(circle));
    });
}

// Needs tabs_ to hold at least one tab, as the clamp and the lookup of the shown key rely on it.
// That key is read before tabs_ is replaced.
void CircleHomeState::takeTopics(const std::vector<models::TopicModel>& topics) {
  auto next = circleHomeTabs(topics);
  // The route's topic is selected once it is known; otherwise the tab shown stays by its key.
  std::string selected = tabs_[size_t(std::clamp(currentIndex_, 0, int(tabs_.size()) - 1))].key();
  if (!routeTopic_.isEmpty())
    for (const auto& t : topics)
      if (t.topicId == routeTopic_.toStdString()) selected = t.topicId;
  // Decided from the two tab counts alone. On a refusal the old tabs, index and revision all stay.
  if (!circleTabsRebuild(tabs_.size(), next.size())) return;
  tabs_ = std::move(next);
  // The index is looked up again by key: if the shown tab stood at 2 and now stands at 3,
  // currentIndex_ becomes 3 and the same tab stays open.
  currentIndex_ = circleTabIndex(tabs_, selected);
  ++tabsRevision_;
  emit tabsChanged();
  emit currentIndexChanged();
}

// The right is the one worked out by the last start(); without it the call does nothing.
void CircleHomeState::openSettings() const {
  if (!mayManage_) return;
  auto* router = utils::rootRouter();
  if (!router) return;
  using webpc::settings::Settings;
  const routes::DialogRoute route =
      webpc::settings::settingsDialogRoute(Settings::circleChannelInfo, Settings::circleSettings, circleId_, communityId_);
  router->pushLocation(route.location(), route.extraValue());
}

void CircleHomeState::openSearch() const {
  auto* router = utils::rootRouter();
  if (!router || circleId_.isEmpty()) return;
  routes::CircleSearchPageRoute route;
  route.circleId = circleId_;
  router->pushLocation(route.location());
}

QString CircleHomeState::circleLink() const { return links::CircleHomeLinkHandler::getLink(communityId_, circleId_); }

void CircleHomeState::copyLink() const { components::CopyText::copy(circleLink()); }

void CircleHomeState::openPermissions() const {
  auto* router = utils::rootRouter();
  if (!router) return;
  routes::ChannelPermissionRoute route;
  route.channelId = circleId_;
  router->pushLocation(route.location());
}

void CircleHomeState::openRecommendedTopics() const {
  auto* router = utils::rootRouter();
  if (!router) return;
  routes::RecommendedTopicsPageRoute route;
  route.circleId = circleId_;
  route.communityId = communityId_;
  router->pushLocation(route.location());
}

// Every list type other than recommend reads "publish", the two words that
// CircleFeedModel::setListType() takes; a topic tab is told apart by its topicId.
QVariantList CircleHomeState::tabs() const {
  QVariantList out;
  for (const auto& t : tabs_)
    out.push_back(QVariantMap{
        {QStringLiteral("key"), QString::fromStdString(t.key())},
        {QStringLiteral("title"), t.title()},
        {QStringLiteral("listType"), t.listType() == models::CircleListType::recommend ? QStringLiteral("recommend")
                                                                                        : QStringLiteral("publish")},
        {QStringLiteral("topicId"), QString::fromStdString(t.topicId().value_or(""))},
        {QStringLiteral("topicName"), t.topic ? QString::fromStdString(t.topic->name) : QString()}});
  return out;
}

// Out of range values are pulled in rather than refused: with four tabs, 9 selects 3 and -1
// selects 0.
void CircleHomeState::setCurrentIndex(int index) {
  index = std::clamp(index, 0, int(tabs_.size()) - 1);
  if (index == currentIndex_) return;
  currentIndex_ = index;
  emit currentIndexChanged();
}

// ---- a feed ----

CircleFeedModel::CircleFeedModel(QObject* parent) : QAbstractListModel(parent) {
  // A zero interval fires once on the next turn of the event loop. updateWindow() starts it again
  // as long as cards of the window still wait for a post.
  bindLater_.setSingleShot(true);
  bindLater_.setInterval(0);
  connect(&bindLater_, &QTimer::timeout, this, &CircleFeedModel::updateWindow);
  auto& bus = GlobalEvents::instance();
  events_.push_back(bus.subscribe<GlobalEventCirclePublish>(
      this, [this](const GlobalEventCirclePublish& e) { onPublished(e); }));
  events_.push_back(bus.subscribe<GlobalEventCircleOperate>(
      this, [this](const GlobalEventCircleOperate& e) { onOperate(e); }));
}

CircleFeedModel::~CircleFeedModel() {
  // A feed left trims its cached list to the first page.
  if (auto* root = provider::Container::root(); root && !key_.circleId.empty() && root->exists(bl::circleListProvider(key_)))
    korvella::runDetached(root->notifier(bl::circleListProvider(key_)).keepOnlyFirstPage());
}

// Rows are the pooled cards, not the posts, so the count follows the size of the window and not
// the length of the feed.
int CircleFeedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(slots_.size()); }

// Answers from the slot's own copies and never from posts_, so a hidden card goes on showing its
// last post. Its IndexRole is then -1.
QVariant CircleFeedModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(slots_.size())) return {};
  const Slot& slot = slots_[size_t(index.row())];
  const auto& post = *slot.post;
  const auto& cell = slot.cell;
  switch (role) {
    case IndexRole: return slot.at;
    case PostIdRole: return QString::fromStdString(post.postId);
    case XRole: return cell.x;
    case YRole: return cell.y;
    case WidthRole: return cell.width;
    case HeightRole: return cell.height;
    case TitleLinesRole: return slot.lines;
    default: return cardData(post, cell, role);
  }
}

// Static and free of model state, so other lists can show the same card. Roles that belong to a
// slot, such as its position, fall to the default and give an empty value.
QVariant CircleFeedModel::cardData(const models::PostModel& post, const MasonryCell& cell, int role) {
  switch (role) {
    case CoverRole:
      if (!post.cover) return QString();
      // The uploaded file name wins, and the thumbnail is used only when that name is empty.
      return QString::fromStdString(post.cover->uploadedFilename.empty() ? post.cover->thumbnail.value_or("")
                                                                          : post.cover->uploadedFilename);
    case CoverHeightRole:
      return circleCoverHeight(post, cell.width);
    case TitleRole: return QString::fromStdString(post.title.value_or("")).trimmed();
    case TopicRole:
      return post.topic && !post.topic->name.empty()
                 ? QLatin1Char('#') + QString::fromStdString(post.topic->name) + QLatin1Char('#')
                 : QString();
    case AuthorIdRole: return QString::fromStdString(post.author.userId);
    case AuthorNameRole:
      // The community nickname comes first, then the general nickname, then the username when that
      // nickname is empty.
      return QString::fromStdString(post.author.communityNickname.value_or(
          post.author.nickname.empty() ? post.author.username : post.author.nickname));
    case AvatarRole: return QString::fromStdString(post.author.avatar);
    case LikesRole: return bl::formatNum(post.likeNumber);
    case LikedRole: return post.likeList && post.likeList->isLiked;
    case VideoRole: return post.postType == models::PostAttachmentType::video;
    case PinnedRole: return post.top.value_or(false);
    // Worked out from the clock at the moment of the read, not stored with the post.
    case BadgesRole: return circleCardBadges(post, models::SystemTime::instance().nowMs());
    default: return {};
  }
}

QHash<int, QByteArray> CircleFeedModel::roleNames() const { return cardRoleNames(); }

QHash<int, QByteArray> CircleFeedModel::cardRoleNames() {
  return {{IndexRole, "postIndex"}, {PostIdRole, "postId"}, {XRole, "cardX"}, {YRole, "cardY"},
          {WidthRole, "cardWidth"}, {HeightRole, "cardHeight"}, {CoverRole, "cover"},
          {CoverHeightRole, "coverHeight"}, {TitleRole, "title"}, {TitleLinesRole, "titleLines"},
          {TopicRole, "topic"}, {AuthorIdRole, "authorId"}, {AuthorNameRole, "authorName"}, {AvatarRole, "avatar"},
          {LikesRole, "likes"}, {LikedRole, "liked"}, {VideoRole, "video"}, {PinnedRole, "pinned"},
          {BadgesRole, "badges"}};
}

// Each of the three key setters watches the new list at once. While circleId is empty rewatch()
// stops early, so setting the list type and topic first avoids opening lists that are not wanted.
void CircleFeedModel::setCircleId(const QString& id) {
  if (id.toStdString() == key_.circleId) return;
  key_.circleId = id.toStdString();
  emit keyChanged();
  rewatch();
}

QString CircleFeedModel::listType() const {
  return key_.type == models::CircleListType::recommend ? QStringLiteral("recommend") : QStringLiteral("publish");
}

void CircleFeedModel::setListType(const QString& type) {
  const auto t = type == QLatin1String("recommend") ? models::CircleListType::recommend : models::CircleListType::publish;
  if (t == key_.type) return;
  key_.type = t;
  emit keyChanged();
  rewatch();
}

void CircleFeedModel::setTopicId(const QString& id) {
  // An empty string means no topic, which must be stored as no value to match the key of the plain
  // list.
  std::optional<std::string> topic = id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
  if (topic == key_.topicId) return;
  key_.topicId = topic;
  emit keyChanged();
  rewatch();
}

void CircleFeedModel::setWidth(double w) {
  // qFuzzyCompare() is relative and useless near zero, hence the 1 added to both sides: 0 and
  // 1e-14 count as equal here, but would differ without it.
  if (qFuzzyCompare(w + 1, width_ + 1)) return;
  width_ = w;
  relayout();
}

void CircleFeedModel::setMobileBrowser(bool on) {
  if (on == mobileBrowser_) return;
  mobileBrowser_ = on;
  relayout();
}

// Scrolling changes no card's place, so only the window is worked out again and not the layout.
void CircleFeedModel::setViewportY(double y) {
  if (qFuzzyCompare(y + 1, viewportY_ + 1)) return;
  viewportY_ = y;
  emit viewportChanged();
  updateWindow();
}

void CircleFeedModel::setViewportHeight(double h) {
  if (qFuzzyCompare(h + 1, viewportHeight_ + 1)) return;
  viewportHeight_ = h;
  emit viewportChanged();
  updateWindow();
}

// The order matters: take() sets visitor_ only together with failed_, so testing failed_ first
// would hide the visitor view.
QString CircleFeedModel::view() const {
  if (visitor_) return QStringLiteral("visitor");
  if (failed_) return QStringLiteral("failed");
  if (loading_) return QStringLiteral("loading");
  return posts_.empty() ? QStringLiteral("empty") : QStringLiteral("ready");
}

QString CircleFeedModel::pageStatus() const {
  switch (pageStatus_) {
    case bl::PageStatus::loading: return QStringLiteral("loading");
    case bl::PageStatus::hasMore: return QStringLiteral("hasMore");
    case bl::PageStatus::noMore: return QStringLiteral("noMore");
    case bl::PageStatus::fail: return QStringLiteral("fail");
  }
  return {};
}

// Null without a container or a circle, so callers have to check it.
bl::CircleList* CircleFeedModel::notifier() const {
  auto* root = provider::Container::root();
  if (!root || key_.circleId.empty()) return nullptr;
  return &root->notifier(bl::circleListProvider(key_));
}

void CircleFeedModel::rewatch() {
  // Dropped before anything else, so the list of the old key no longer reports here, even when the
  // new key has no circle.
  sub_ = {};
  auto* root = provider::Container::root();
  if (!root || key_.circleId.empty()) return;
  // "Newest" held from an earlier visit shows at once and is fetched again once its cards are drawn.
  const bool cached = root->exists(bl::circleListProvider(key_));
  sub_ = root->listen(bl::circleListProvider(key_), [this](const auto*, const auto& value) { take(value); });
  take(root->read(bl::circleListProvider(key_)));
  // Only the publish list without a topic is marked for a second fetch; a held recommend or topic
  // list is shown as it is.
  const bool stale = cached && key_.type == models::CircleListType::publish && !key_.topicId;
  if (stale != reloadPending_) {
    reloadPending_ = stale;
    emit reloadPendingChanged();
  }
}

// The flag is cleared before the reload, so a second call, even from a handler of the signal, asks
// for nothing more.
void CircleFeedModel::reloadIfPending() {
  if (!reloadPending_) return;
  reloadPending_ = false;
  emit reloadPendingChanged();
  reload();
}

// Turns each answer of the list into what the view shows. An error that still carries a value ends
// in the error view only after a pull; otherwise it falls through to the value branch and the
// cards stay.
void CircleFeedModel::take(const provider::AsyncValue<bl::CircleListState>& value) {
  const QString before = view();
  // The first answer that is not a loading state ends the pull, whether it succeeded or not.
  if (refreshing_ && !value.isLoading()) {
    refreshing_ = false;
    refreshFailed_ = value.hasError();
    if (value.hasError() && value.hasValue()) {
      // The pull failed over shown cards: the error view, as for a first page.
      failed_ = true;
      emit stateChanged();
      return;
    }
  }
  if (value.hasError() && !value.hasValue()) {
    failed_ = true;
    visitor_ = false;
    try {
      std::rethrow_exception(value.error());
    } catch (const dal::HttpBusinessError& e) {
      // Two business codes turn the failure into the visitor view. Any other exception is
      // swallowed below and leaves the plain failure.
      visitor_ = e.code == 2420 || e.code == 2023;
    } catch (...) {
    }
    emit stateChanged();
    return;
  }
  // failed_ is not cleared here, so an error view stays up during a retry until the answer comes.
  if (!value.hasValue()) {
    // A reload keeps the cards shown until its answer.
    if (posts_.empty()) loading_ = true;
    if (before != view()) emit stateChanged();
    return;
  }
  failed_ = visitor_ = loading_ = false;
  const auto& state = value.value();
  posts_ = state.list;
  // The cards follow their posts to their new places: a page added, a post removed or changed rebuilds no card.
  QHash<QString, int> where;
  where.reserve(int(posts_.size()));
  // Should a post id occur twice, the later index replaces the earlier one.
  for (size_t i = 0; i < posts_.size(); ++i) where.insert(QString::fromStdString(posts_[i]->postId), int(i));
  for (Slot& slot : slots_)
    if (slot.at >= 0) slot.at = where.value(QString::fromStdString(slot.post->postId), -1);
  // Set before relayout(), which ends in maybeLoadMore(): with the "loading" left by the last
  // request, the following page would not be asked for.
  pageStatus_ = state.pageStatus;
  relayout();
  emit stateChanged();
}

int CircleFeedModel::cachedTitleLines(const QString& title, double width) {
  // Keyed by the text, not the post: an edited title is measured again.
  static QHash<QPair<QString, double>, int> measured;
  const QPair<QString, double> key{title, width};
  if (auto it = measured.constFind(key); it != measured.constEnd()) return *it;
  // The whole map is emptied once it holds more than 4096 entries, which bounds its memory; titles
  // still in use are simply measured again.
  if (measured.size() > 4096) measured.clear();
  const int lines = titleLines(title, width);
  measured.insert(key, lines);
  return lines;
}

// Counts at most two lines: a title that needs three gives 2. The font set here has to match the
// card's title, or the reserved height will not fit the text.
int CircleFeedModel::titleLines(const QString& title, double width) {
  if (title.isEmpty() || width <= 0) return 0;
  QFont font;
  font.setPixelSize(14);
  font.setWeight(QFont::DemiBold);
  QTextLayout layout(title, font);
  layout.beginLayout();
  int lines = 0;
  while (lines < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width decides how much text this line takes, so it must be set before the next
    // createLine(). When no text is left, that call returns an invalid line and ends the loop.
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  return lines;
}

// Rebuilds lines_ and cells_ in step with posts_, one entry per post. updateWindow() indexes all
// three with the same number, so a change of posts_ must come through here before the window is
// touched.
void CircleFeedModel::relayout() {
  const int cols = columns();
  const double inner = std::max(0.0, width_);
  const double columnWidth = masonryColumnWidth(inner, cols, spacing());
  const double textWidth = circleCardTextWidth(columnWidth, mobileBrowser_);
  std::vector<double> heights;
  heights.reserve(posts_.size());
  lines_.assign(posts_.size(), 0);
  for (size_t i = 0; i < posts_.size(); ++i) {
    const auto& post = *posts_[i];
    lines_[i] = cachedTitleLines(QString::fromStdString(post.title.value_or("")).trimmed(), textWidth);
    heights.push_back(circleCardHeight(post, columnWidth, lines_[i], mobileBrowser_));
  }
  // Fills cells_ with each card's place and returns the height of the whole feed.
  contentHeight_ = placeMasonry(heights, cols, inner, spacing(), cells_);
  emit layoutChanged();
  updateWindow();
}

void CircleFeedModel::updateWindow() {
  // A screen above and below stays shown, so a card is moved to its post before it scrolls in.
  const double margin = std::max(200.0, viewportHeight_);
  // With the viewport at 1000 and 800 high, the margin is 800 and the window covers 200 to 2600. A
  // viewport only 150 high still gets a margin of 200.
  std::tie(first_, last_) = masonryWindow(cells_, viewportY_ - margin, viewportY_ + viewportHeight_ + margin);
  // A view without height shows nothing, so every card is freed below.
  if (viewportHeight_ <= 0) first_ = last_ = 0;
  const int first = first_, last = last_;
  // Which card shows each post of the window: the one showing it already, else a free card that last showed
  // that post, else any free card, else a new one. A card given another post costs a frame its work: the
  // viewport's own cards are given theirs at once, the rest of the window one per turn.
  auto [seenFirst, seenLast] = masonryWindow(cells_, viewportY_, viewportY_ + viewportHeight_);
  if (viewportHeight_ <= 0) seenFirst = seenLast = 0;
  // Counts cards outside the viewport that may get a post in this call; cards inside it do not use
  // it up.
  int budget = 1;
  bool pending = false;
  // Indexed by feed index minus first, and holds the row of the card showing that post, or -1
  // while there is none.
  std::vector<int> shownBy(size_t(last - first), -1);
  const int before = int(slots_.size());
  for (int s = 0; s < before; ++s) {
    Slot& slot = slots_[size_t(s)];
    // If two cards point at the same post the first keeps it. The other is freed like a card
    // outside the window, with its last data left in place for reuse.
    if (slot.at >= first && slot.at < last && shownBy[size_t(slot.at - first)] < 0)
      shownBy[size_t(slot.at - first)] = s;
    else
      slot.at = -1;
  }
  const auto give = [&](int s, int at) {
    slots_[size_t(s)].at = at;
    shownBy[size_t(at - first)] = s;
  };
  // This pass runs before free cards are handed out at will, or a card that already holds the
  // right post could be spent on another one.
  for (int at = first; at < last; ++at) {
    if (shownBy[size_t(at - first)] >= 0) continue;
    for (int s = 0; s < before; ++s)
      if (slots_[size_t(s)].at < 0 && slots_[size_t(s)].post->postId == posts_[size_t(at)]->postId) {
        give(s, at);
        break;
      }
  }
  int added = 0;
  for (int at = first, s = 0; at < last; ++at) {
    if (shownBy[size_t(at - first)] >= 0) continue;
    // With a window of [2, 10), a viewport of [4, 8) and nothing shown yet, post 2 uses the
    // budget, 4 to 7 are served regardless, and 3, 8 and 9 wait for the next turn.
    if ((at < seenFirst || at >= seenLast) && budget-- <= 0) {
      pending = true;
      continue;
    }
    while (s < before && slots_[size_t(s)].at >= 0) ++s;
    if (s < before) {
      give(s, at);
    } else {
      // Only the future row number is noted here. The row itself has to be made between
      // beginInsertRows() and endInsertRows() below.
      shownBy[size_t(at - first)] = before + added++;
    }
  }
  // Each shown card takes its post's data; a card that changed nothing but its index is told only that.
  for (int s = 0; s < before; ++s) {
    Slot& slot = slots_[size_t(s)];
    const bool moved = slot.at != slot.told;
    slot.told = slot.at;
    // For a hidden card -1 wraps to a huge number, so slot.at must be tested before this is used
    // as an index.
    const size_t at = size_t(slot.at);
    if (slot.at >= 0 && (slot.post != posts_[at] || !(slot.cell == cells_[at]) || slot.lines != lines_[at])) {
      slot.post = posts_[at];
      slot.cell = cells_[at];
      slot.lines = lines_[at];
      emit dataChanged(index(s), index(s));
    } else if (moved) {
      emit dataChanged(index(s), index(s), {IndexRole});
    }
  }
  // The only place where slots_ changes size, and it only grows: cards no longer needed stay as
  // hidden rows.
  if (added > 0) {
    beginInsertRows({}, before, before + added - 1);
    slots_.resize(size_t(before + added));
    for (int at = first; at < last; ++at)
      if (const int s = shownBy[size_t(at - first)]; s >= before)
        slots_[size_t(s)] = Slot{at, at, posts_[size_t(at)], cells_[size_t(at)], lines_[size_t(at)]};
    endInsertRows();
  }
  // The next turn runs this whole method again and serves one more waiting card, until none is
  // left.
  if (pending) bindLater_.start();
  maybeLoadMore();
}

// last_ is one past the window, so with 20 posts the next page is asked for once last_ reaches 18,
// when post 17 is in the window.
void CircleFeedModel::maybeLoadMore() {
  // The next page once the card three before the end is built.
  if (pageStatus_ == bl::PageStatus::hasMore && !posts_.empty() && last_ >= int(posts_.size()) - 2) loadMore();
}

// Only marks the list as out of date; the answer comes through the subscription to take(), and the
// posts stay shown meanwhile.
void CircleFeedModel::reload() {
  if (auto* root = provider::Container::root(); root && !key_.circleId.empty())
    root->invalidate(bl::circleListProvider(key_));
}

void CircleFeedModel::refresh() {
  // Without a circle no answer would ever come to clear refreshing_, so the pull is not begun.
  if (refreshing_ || key_.circleId.empty()) return;
  refreshing_ = true;
  refreshFailed_ = false;
  emit stateChanged();
  reload();
}

void CircleFeedModel::loadMore() {
  // A failed page may be asked for again here, whereas maybeLoadMore() insists on hasMore, so
  // scrolling does not repeat a failed request by itself.
  if (pageStatus_ != bl::PageStatus::hasMore && pageStatus_ != bl::PageStatus::fail) return;
  auto* list = notifier();
  if (!list) return;
  // Set at once, without waiting for the list to report, so the next scroll step does not ask for
  // the same page again.
  pageStatus_ = bl::PageStatus::loading;
  emit stateChanged();
  korvella::runDetached(list->loadData());
}

// Takes a feed index, not a row. The -1 of a hidden card is refused by the range check.
void CircleFeedModel::open(int postIndex) const {
  if (postIndex < 0 || postIndex >= int(posts_.size())) return;
  korvella::runDetached(post::openCircleDetail(routes::OpenPostDetailWithModelParams{posts_[size_t(postIndex)]}));
}

void CircleFeedModel::onPublished(const GlobalEventCirclePublish& e) {
  if (!e.progress || e.progress->isSuccess != true || e.progress->draftKey != key_.circleId) return;
  // A feed with a topic is described as a topic tab whatever its list type, as setListType() only
  // ever stores publish or recommend. Of the topic just the id is filled in.
  CircleHomeTab tab{key_.topicId ? models::CircleListType::topic : key_.type, std::nullopt};
  if (key_.topicId) tab.topic = models::TopicModel{.topicId = *key_.topicId};
  if (publicationReloads(tab, e.progress->topicId)) reload();
}

// Deletions and updates are passed to the list by post, without comparing the circle; only a list
// refresh is matched by channel id.
void CircleFeedModel::onOperate(const GlobalEventCircleOperate& e) {
  auto* list = notifier();
  if (!list) return;
  switch (e.operation) {
    case OperateType::delete_:
      if (e.postId) korvella::runDetached(list->deletePost(*e.postId));
      break;
    case OperateType::update:
      // The post is copied into an object of its own, because the detached task may still run when
      // the event is gone.
      if (e.post) korvella::runDetached(list->updatePost(std::make_shared<models::PostModel>(*e.post)));
      break;
    case OperateType::refreshList:
      if (e.channelId == key_.circleId) reload();
      break;
    default:
      break;
  }
}

}  // namespace korvella::circle
