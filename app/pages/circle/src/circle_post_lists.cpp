/*
 * Feeds post cards to masonry grids from circle data held in the root container. A shared base
 * keeps the posts, computes a cell for each one and derives the view and page states; three
 * subclasses bind it to own posts, one user's posts and search results. Each subclass drops its
 * old subscription, listens to the provider for its current key, then passes the value already
 * there through the same handler, which ends in setPosts. Reloading and paging only nudge the
 * provider, and their answers come back through that handler. A change of width or browser mode
 * recomputes the cells without touching the posts.
 */
#include "app/pages/circle/src/circle_post_lists.h"

#include <algorithm>
#include <limits>

#include <QtCore/QPointer>

#include "app/pages/circle/src/circle_home.h"
#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/circle/src/circle_topic_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/post/post_helpers.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "extensions/src/detached_task.h"

namespace korvella::circle {

// ---- the grid ----

CirclePostGridModel::CirclePostGridModel(QObject* parent) : QAbstractListModel(parent) {}

int CirclePostGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(posts_.size()); }

QVariant CirclePostGridModel::data(const QModelIndex& index, int role) const {
  // A row needs both its post and its cell. The two vectors are filled one after the other, so a
  // read in between gets an empty value instead of running past the shorter one.
  if (!index.isValid() || index.row() >= int(posts_.size()) || index.row() >= int(cells_.size())) return {};
  const size_t at = size_t(index.row());
  const auto& cell = cells_[at];
  using R = CircleFeedModel::Role;
  switch (role) {
    case R::IndexRole: return int(at);
    case R::XRole: return cell.x;
    case R::YRole: return cell.y;
    case R::WidthRole: return cell.width;
    case R::HeightRole: return cell.height;
    default: return CircleFeedModel::cardData(*posts_[at], cell, role);
  }
}

// The feed's roles, so the same card delegate reads both.
QHash<int, QByteArray> CirclePostGridModel::roleNames() const { return CircleFeedModel::cardRoleNames(); }

void CirclePostGridModel::setWidth(double w) {
  // qFuzzyCompare is unreliable when one side is 0, and width_ starts at 0; adding 1 to both sides
  // avoids that. An unchanged width then costs no relayout.
  if (qFuzzyCompare(w + 1, width_ + 1)) return;
  width_ = w;
  relayout();
}

void CirclePostGridModel::setMobileBrowser(bool on) {
  if (on == mobileBrowser_) return;
  mobileBrowser_ = on;
  relayout();
}

int CirclePostGridModel::columns() const { return columnsForMaxWidth(width_, maxColumnWidth(), spacing()); }

double CirclePostGridModel::maxPlacedWidth() const { return std::numeric_limits<double>::infinity(); }

// A negative width becomes 0, and the base's infinite limit never cuts. The search's limit does:
// outside the mobile browser it is 2 * 260 + 24 = 544, so a width of 1000 places its cards across
// 544.
double CirclePostGridModel::placedWidth() const { return std::clamp(width_, 0.0, maxPlacedWidth()); }

// The order of the tests matters: a failure hides cards that are still held, and "empty" appears
// only once a load has finished without posts.
QString CirclePostGridModel::view() const {
  if (failed_) return QStringLiteral("failed");
  if (loading_) return QStringLiteral("loading");
  return posts_.empty() ? QStringLiteral("empty") : QStringLiteral("ready");
}

QString CirclePostGridModel::pageStatus() const {
  switch (status_) {
    case bl::PageStatus::loading: return QStringLiteral("loading");
    case bl::PageStatus::hasMore: return QStringLiteral("hasMore");
    case bl::PageStatus::noMore: return QStringLiteral("noMore");
    case bl::PageStatus::fail: return QStringLiteral("fail");
  }
  return {};
}

void CirclePostGridModel::setPosts(std::vector<models::PostPtr> posts, bl::PageStatus status) {
  loading_ = failed_ = false;
  status_ = status;
  // The layout is computed inside the reset, so that views asking for rows after endResetModel
  // find cells that match the new posts.
  beginResetModel();
  posts_ = std::move(posts);
  relayout();
  endResetModel();
  emit stateChanged();
}

// Does nothing while cards are held, so a reload does not swap them for the placeholder. It also
// stays silent when already loading, and callers with other state to announce must emit
// stateChanged themselves.
void CirclePostGridModel::setLoading() {
  if (!posts_.empty() || loading_) return;
  loading_ = true;
  failed_ = false;
  emit stateChanged();
}

// The posts are kept; only view() changes, until setPosts clears the flag.
void CirclePostGridModel::setFailed() {
  failed_ = true;
  loading_ = false;
  emit stateChanged();
}

void CirclePostGridModel::refresh() {
  if (refreshing_) return;
  // Set before reload(), because settleRefresh ignores answers that arrive while no refresh is
  // marked as running.
  refreshing_ = true;
  refreshFailed_ = false;
  emit stateChanged();
  reload();
}

// A loading value is not an answer, even if it carries the earlier cards, so the refresh runs on
// until a settled value or an error arrives.
void CirclePostGridModel::settleRefresh(const provider::AsyncValue<bl::CircleListState>& value) {
  if (!refreshing_ || value.isLoading()) return;
  refreshing_ = false;
  refreshFailed_ = value.hasError();
  emit stateChanged();
}

// Works from the outside in: the column count gives the column width, that gives the title's line
// count, and that the card height which placeMasonry needs. lines_, heights and cells_ all follow
// the order of posts_. A post without a title is measured as an empty one.
void CirclePostGridModel::relayout() {
  const int cols = columns();
  const double width = placedWidth();
  const double columnWidth = masonryColumnWidth(width, cols, spacing());
  std::vector<double> heights;
  lines_.assign(posts_.size(), 0);
  for (size_t i = 0; i < posts_.size(); ++i) {
    lines_[i] = CircleFeedModel::titleLines(QString::fromStdString(posts_[i]->title.value_or("")).trimmed(),
                                            circleCardTextWidth(columnWidth, mobileBrowser_));
    heights.push_back(circleCardHeight(*posts_[i], columnWidth, lines_[i], mobileBrowser_));
  }
  contentHeight_ = placeMasonry(heights, cols, width, spacing(), cells_);
  // This is the class's own property signal, which hides the one of QAbstractItemModel. Delegates
  // therefore learn of moved cells through dataChanged, sent without a role list so that it covers
  // all roles. An empty list has no first or last index to send.
  emit layoutChanged();
  if (!posts_.empty()) emit dataChanged(index(0), index(int(posts_.size()) - 1));
}

void CirclePostGridModel::open(int postIndex) const {
  // The index comes from QML and may be stale after the list has shrunk, so one out of range is
  // ignored.
  if (postIndex < 0 || postIndex >= int(posts_.size())) return;
  korvella::runDetached(post::openCircleDetail(routes::OpenPostDetailWithModelParams{posts_[size_t(postIndex)]}));
}

// ---- own posts ----

CircleMyListModel::CircleMyListModel(QObject* parent) : CirclePostGridModel(parent) { rewatch(); }

void CircleMyListModel::setCommunityId(const QString& id) {
  // An empty id turns into no filter here, so "" and nullopt cannot stand side by side as two
  // different filters.
  std::optional<std::string> next = id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
  if (next == filter_) return;
  filter_ = next;
  emit filterChanged();
  rewatch();
}

QString CircleMyListModel::filterName() const {
  if (!filter_) return l10n::tr().circleMyAllCommunities();
  auto* root = provider::Container::root();
  const models::CommunityStruct* c = root ? root->read(bl::communitiesProvider).find(*filter_) : nullptr;
  // A community no longer held keeps the filter; its id stands in for the name.
  return c ? QString::fromStdString(c->name) : QString::fromStdString(*filter_);
}

// A snapshot of the communities at the time of the call; without a root container it is empty.
QVariantList CircleMyListModel::communities() const {
  QVariantList out;
  auto* root = provider::Container::root();
  if (!root) return out;
  for (const auto& c : root->read(bl::sortedCommunitiesProvider))
    out.push_back(QVariantMap{{QStringLiteral("communityId"), QString::fromStdString(c.communityId)},
                              {QStringLiteral("name"), QString::fromStdString(c.name)},
                              {QStringLiteral("icon"), QString::fromStdString(c.icon)}});
  return out;
}

void CircleMyListModel::applyChoice(bool chosen, const QString& communityId) {
  // Two kinds of "nothing" are kept apart: a default CommunityChoice is a dismissed sheet, while
  // one built from nullopt is the choice of all communities. An unchanged result ends in
  // setCommunityId without a new subscription.
  const CommunityChoice choice =
      chosen ? CommunityChoice(communityId.isEmpty() ? std::nullopt : std::optional(communityId.toStdString()))
             : CommunityChoice();
  const auto next = filterAfterSheet(filter_, choice);
  setCommunityId(QString::fromStdString(next.value_or("")));
}

void CircleMyListModel::rewatch() {
  // The old subscription goes first, so that a late answer for the previous filter cannot fill the
  // list of the new one.
  sub_ = {};
  total_ = -1;
  auto* root = provider::Container::root();
  if (!root) return;
  const bl::CircleMyListKey key{filter_};
  const auto take = [this](const provider::AsyncValue<bl::CircleListState>& value) {
    // A failed pull keeps the cards shown: the own posts never show an error view.
    settleRefresh(value);
    // While a reload runs, the old cards may still be shown, but their total no longer counts as
    // known.
    if (value.isLoading()) total_ = -1;
    if (value.hasError() && !value.hasValue()) {
      // A failed first load keeps the placeholder grid: the list shows no error view.
      setLoading();
      // setLoading may have returned without a signal, and total_ may have changed just above.
      emit stateChanged();
      return;
    }
    if (!value.hasValue()) {
      setLoading();
      emit stateChanged();
      return;
    }
    // An answer without a total counts as 0, which differs from the -1 of an unknown one.
    if (!value.isLoading()) total_ = int(value.value().total.value_or(0));
    setPosts(value.value().list, value.value().pageStatus);
  };
  sub_ = root->listen(bl::circleMyListProvider(key), [take](const auto*, const auto& v) { take(v); });
  take(root->read(bl::circleMyListProvider(key)));
}

void CircleMyListModel::reload() {
  // The key must equal the one rewatch listens to; the fresh value then arrives through its
  // handler.
  if (auto* root = provider::Container::root()) root->invalidate(bl::circleMyListProvider(bl::CircleMyListKey{filter_}));
}

void CircleMyListModel::loadMore() {
  auto* root = provider::Container::root();
  // Only a list with more pages or a failed page may load. Setting the status to loading at once
  // blocks a second call, such as one from continued scrolling, until the provider's next state
  // replaces it.
  if (!root || (status_ != bl::PageStatus::hasMore && status_ != bl::PageStatus::fail)) return;
  status_ = bl::PageStatus::loading;
  emit stateChanged();
  korvella::runDetached(root->notifier(bl::circleMyListProvider(bl::CircleMyListKey{filter_})).loadMore());
}

// ---- one user's posts ----

void UserCircleListModel::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* route = pageRoute<routes::UserCircleListPageRoute>(key))
    show(QString::fromStdString(route->extra.circleId.value_or("")), QString::fromStdString(route->extra.userId.value_or("")));
}

void UserCircleListModel::show(const QString& circleId, const QString& userId) {
  key_ = {circleId.toStdString(), userId.toStdString()};
  emit keyChanged();
  sub_ = {};
  auto* root = provider::Container::root();
  // Both ids are needed to ask for a list. The signal has already gone out, so QML sees the new
  // ids even when nothing is watched.
  if (!root || key_.circleId.empty() || key_.userId.empty()) return;
  const auto take = [this](const provider::AsyncValue<bl::CircleListState>& value) {
    // Must come before the next test, which reads the refreshFailed() this call sets.
    settleRefresh(value);
    // A failed pull over shown cards: the reload view, as for a first load.
    if (value.hasError() && (refreshFailed() || !value.hasValue())) return setFailed();
    if (!value.hasValue()) return setLoading();
    setPosts(value.value().list, value.value().pageStatus);
  };
  sub_ = root->listen(bl::userCircleListProvider(key_), [take](const auto*, const auto& v) { take(v); });
  take(root->read(bl::userCircleListProvider(key_)));
}

void UserCircleListModel::reload() {
  if (auto* root = provider::Container::root(); root && !key_.circleId.empty()) {
    // After a failed first load this brings back the loading view before the new request; with
    // cards held it changes nothing.
    setLoading();
    root->invalidate(bl::userCircleListProvider(key_));
  }
}

void UserCircleListModel::loadMore() {
  auto* root = provider::Container::root();
  if (!root || key_.circleId.empty() || (status_ != bl::PageStatus::hasMore && status_ != bl::PageStatus::fail)) return;
  status_ = bl::PageStatus::loading;
  emit stateChanged();
  korvella::runDetached(root->notifier(bl::userCircleListProvider(key_)).loadMore());
}

// ---- the search ----

std::chrono::milliseconds& CircleSearchModel::debounce() {
  static std::chrono::milliseconds delay{500};
  return delay;
}

void CircleSearchModel::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* route = pageRoute<routes::CircleSearchPageRoute>(key)) setCircleId(route->circleId);
  emit keyChanged();
}

void CircleSearchModel::setCircleId(const QString& id) {
  if (id == circleId_) return;
  circleId_ = id;
  emit keyChanged();
  rewatch();
}

void CircleSearchModel::rewatch() {
  sub_ = {};
  auto* root = provider::Container::root();
  if (!root || circleId_.isEmpty()) return;
  // The search state is a plain value without loading or error, so each one goes straight to
  // setPosts. searched_ is set first because the stateChanged of setPosts announces it too.
  const auto take = [this](const bl::CircleSearchListState& state) {
    searched_ = QString::fromStdString(state.keyword);
    setPosts(state.posts, bl::PageStatus::noMore);
  };
  sub_ = root->listen(bl::circleSearchListProvider(circleId_.toStdString()),
                      [take](const auto*, const auto& v) { take(v); });
  take(root->read(bl::circleSearchListProvider(circleId_.toStdString())));
}

void CircleSearchModel::type(const QString& text) {
  // Stored at once, while the search waits: when the delay ends, search() reads the latest text
  // from here. The QPointer covers a model destroyed during the wait.
  typed_ = text;
  QPointer<CircleSearchModel> self(this);
  app::utils::KeyedDebouncer::debounce(QStringLiteral("searchCircleKeyword"), debounce(), [self] {
    if (self) self->search(false);
  });
}

void CircleSearchModel::search(bool more) {
  auto* root = provider::Container::root();
  if (!root || circleId_.isEmpty()) return;
  // Counts further pages as well, since loadMore comes through here.
  ++searches_;
  emit stateChanged();
  korvella::runDetached(
      root->notifier(bl::circleSearchListProvider(circleId_.toStdString())).searchData(typed_.toStdString(), more));
}

void CircleSearchModel::loadMore() {
  // The page status is no guide here, as rewatch always sets noMore; the only condition is that
  // there is a text to search for.
  if (!typed_.isEmpty()) search(true);
}

}  // namespace korvella::circle
