/*
 * Follows the market state of one community and turns its lists into rows and values for QML.
 * `setCommunityId` subscribes to the state, and the callback runs `apply`, which compares the new
 * catalogue with `rows_` and sends the smallest model change that fits. Unless the model only
 * watches, it also creates the paging object that `refresh`, `loadMore` and `searchDelivered` work
 * through. The loads run as detached coroutines, so they check `alive_` and `refreshGeneration_`
 * after each wait before touching the model.
 */
#include "app_market_model.h"

#include <algorithm>

#include "app/pages/robot/bot_add.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/detached_task.h"

namespace korvella::robot {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// For detached work whose outcome nobody reads: the result is dropped and a standard exception
// ends here instead of leaving the detached task.
template <class T>
QCoro::Task<> quietly(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (const std::exception&) {
  }
}

const AppIntegrationPageState& initialState() {
  // `state()` returns a reference, so its fallback needs an object that outlives the call.
  static const AppIntegrationPageState empty;
  return empty;
}

}  // namespace

QString stripName(const QString& name) {
  // A name of 15 characters stays whole and one of 16 loses its last, with no ellipsis added.
  // Length is counted in UTF-16 units, so an emoji may take two.
  return name.size() > kStripNameLength ? name.left(kStripNameLength) : name;
}

std::vector<models::RobotListResult> filterAddedApps(const std::vector<models::RobotListResult>& added,
                                                     const QString& filter) {
  if (filter.isEmpty()) return added;
  std::vector<models::RobotListResult> out;
  std::copy_if(added.begin(), added.end(), std::back_inserter(out),
               [&](const auto& app) { return qs(app.name).contains(filter, Qt::CaseInsensitive); });
  return out;
}

QVariantMap appValue(const models::RobotListResult& a) {
  // Absent optional texts become empty strings, so QML always reads a string. `official` is the
  // lowest bit of `flags`: 5 gives true, 6 gives false. `json` holds the whole entry, in the form
  // that `RobotPages` parses back.
  return {{QStringLiteral("appId"), qs(a.appId)},
          {QStringLiteral("botId"), qs(a.botId)},
          {QStringLiteral("name"), qs(a.name)},
          {QStringLiteral("icon"), qs(a.icon)},
          {QStringLiteral("description"), a.description ? qs(*a.description) : QString()},
          {QStringLiteral("official"), (a.flags & 1) != 0},
          {QStringLiteral("privacyPolicy"), a.privacyPolicy ? qs(*a.privacyPolicy) : QString()},
          {QStringLiteral("termsOfService"), a.termsOfService ? qs(*a.termsOfService) : QString()},
          {QStringLiteral("json"), qs(a.toJson().dump())}};
}

AppMarketModel::AppMarketModel(QObject* parent)
    : QAbstractListModel(parent), controller_(std::make_unique<mixins::ListController>()) {}

// Running loads hold their own share of this flag, so they can still read it once the model is
// gone.
AppMarketModel::~AppMarketModel() { *alive_ = false; }

const AppIntegrationPageState& AppMarketModel::state() const {
  auto* root = provider::Container::root();
  if (!root || !marketSub_) return initialState();
  return root->read(appIntegrationProvider(communityId_.toStdString()));
}

void AppMarketModel::setCommunityId(const QString& id) {
  // A repeated id is ignored only once a subscription exists, so the same id can be set again
  // after an attempt that found no root container.
  if (marketSub_ && id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  auto* root = provider::Container::root();
  if (!root || id.isEmpty()) return;
  marketSub_ = std::make_unique<provider::Subscription>(root->listen(
      appIntegrationProvider(id.toStdString()),
      [this](const AppIntegrationPageState*, const AppIntegrationPageState&) { apply(); }));
  // Read only here, which is why `watchOnly` has to be set before the community. No paging object
  // is made on this path, so refreshing, loading more and searching stay without effect; `apply`
  // shows the lists as they stand now.
  if (watchOnly_) {
    loading_ = false;
    apply();
    return;
  }
  paging_ = std::make_unique<AppMarketPaging>(*root, id.toStdString(), *controller_);
  refresh();
}

void AppMarketModel::apply() {
  const auto& next = state().allList;
  const size_t old = rows_.size();
  // With 20 rows held and 30 arriving whose first 20 are equal, this is an append.
  const bool appended = next.size() > old && std::equal(rows_.begin(), rows_.end(), next.begin());
  // The size test has to come first, because `std::equal` reads as many elements of `next` as
  // there are old rows. An unchanged list also lands here and causes no row signal.
  const bool remarked = next.size() == old && std::equal(rows_.begin(), rows_.end(), next.begin(), [](auto& a, auto& b) {
                          return a->robot.appId == b->robot.appId;
                        });
  if (appended) {
    // The last row is inclusive: going from 20 to 30 rows announces 20 to 29.
    beginInsertRows({}, int(old), int(next.size()) - 1);
    rows_ = next;
    endInsertRows();
  } else if (remarked) {
    // Rows rebuilt with fresh flags (another page added the app): changed in place, the list keeps its place.
    std::vector<int> changed;
    // Differences are collected while the old rows are still there, and signalled after the swap
    // so that views read the new flags.
    for (size_t i = 0; i < old; ++i)
      if (rows_[i]->isAdded != next[i]->isAdded) changed.push_back(int(i));
    rows_ = next;
    for (int i : changed) emit dataChanged(index(i), index(i), {AddedRole});
  } else {
    beginResetModel();
    rows_ = next;
    endResetModel();
  }
  // Sent on every path, because the added list, the search flag and the counts are announced
  // through this signal even when no row changed.
  emit stateChanged();
}

int AppMarketModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant AppMarketModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& row = *rows_[size_t(index.row())];
  switch (role) {
    case AppIdRole: return qs(row.robot.appId);
    case BotIdRole: return qs(row.robot.botId);
    case NameRole: return qs(row.robot.name);
    case IconRole: return qs(row.robot.icon);
    case DescriptionRole: return row.robot.description ? qs(*row.robot.description) : QString();
    case OfficialRole: return (row.robot.flags & 1) != 0;
    case AddedRole: return row.isAdded;
  }
  return {};
}

QHash<int, QByteArray> AppMarketModel::roleNames() const {
  return {{AppIdRole, "appId"},   {BotIdRole, "botId"},         {NameRole, "name"},   {IconRole, "icon"},
          {DescriptionRole, "description"}, {OfficialRole, "official"}, {AddedRole, "added"}};
}

QVariantList AppMarketModel::stripApps() const {
  QVariantList out;
  const auto& added = state().addedList;
  for (size_t i = 0; i < added.size() && i < size_t(kStripLimit); ++i) {
    QVariantMap app = appValue(added[i]);
    app.insert(QStringLiteral("shortName"), stripName(qs(added[i].name)));
    out.push_back(app);
  }
  return out;
}

QVariantList AppMarketModel::addedApps(const QString& filter) const {
  QVariantList out;
  for (const auto& app : filterAddedApps(state().addedList, filter)) out.push_back(appValue(app));
  return out;
}

void AppMarketModel::refresh() {
  if (paging_) korvella::runDetached(runRefresh());
}

QCoro::Task<> AppMarketModel::runRefresh() {
  const auto alive = alive_;
  // Numbers the refreshes so that the latest wins: if a search starts refresh 2 while refresh 1
  // waits, refresh 1 finds 2 here on its return and changes nothing.
  const uint64_t generation = ++refreshGeneration_;
  canLoadMore_ = false;
  emit stateChanged();
  const mixins::IndicatorResult result = co_await paging_->refresh();
  // `alive` is tested first, since reading `refreshGeneration_` needs a living model.
  if (!*alive || generation != refreshGeneration_) co_return;
  loading_ = false;
  canLoadMore_ = result == mixins::IndicatorResult::success;
  apply();
}

void AppMarketModel::loadMore() {
  // `canLoadMore_` is false from the start of a refresh until it succeeds, so no further page is
  // requested meanwhile.
  if (!paging_ || loading_ || loadingMore_ || !canLoadMore_) return;
  korvella::runDetached(runLoadMore());
}

QCoro::Task<> AppMarketModel::runLoadMore() {
  const auto alive = alive_;
  loadingMore_ = true;
  emit stateChanged();
  const uint64_t generation = refreshGeneration_;
  const mixins::IndicatorResult result = co_await paging_->load(false);
  if (!*alive) co_return;
  loadingMore_ = false;
  // A refresh begun during this load owns `canLoadMore_`; an older load must not overwrite it.
  // `loadingMore_` is cleared either way, or later loads would stay blocked.
  if (generation == refreshGeneration_) canLoadMore_ = result == mixins::IndicatorResult::success;
  emit stateChanged();
}

void AppMarketModel::focusChanged(bool focus) {
  hasFocus_ = focus;
  if (paging_) paging_->market().updateFocus(focus);
}

void AppMarketModel::searchDelivered(const QString& text) {
  // A text restored while the field has no focus (the first delivery, a platform's restore) starts nothing.
  if (!paging_ || !state().hasFocus) return;
  paging_->market().assignSearch(text.toStdString());
  // Needs no signal of its own, as `runRefresh` emits `stateChanged` before it waits. A plain
  // `refresh()` does not set it.
  loading_ = true;
  refresh();
}

std::optional<models::RobotListResult> AppMarketModel::appOf(const QString& appId) const {
  const std::string id = appId.toStdString();
  // Catalogue rows win over the added list, which is searched as well because an added app need
  // not be among the loaded rows.
  for (const auto& r : rows_)
    if (r->robot.appId == id) return r->robot;
  for (const auto& a : state().addedList)
    if (a.appId == id) return a;
  return std::nullopt;
}

QString AppMarketModel::prepareProfile(const QString& appId) {
  auto* root = provider::Container::root();
  const auto app = appOf(appId);
  if (!root || !app || app->botId.empty()) return {};
  db::UsersCompanion patch;
  patch.userId = app->botId;
  patch.nickname = app->name;
  patch.username = app->botUsername;
  patch.avatar = app->icon;
  patch.bot = true;
  // The write is not awaited: the id is returned at once, and a failed write goes unnoticed.
  korvella::runDetached(quietly(root->notifier(bl::userProvider(app->botId)).patchUser(std::move(patch))));
  return qs(app->botId);
}

void AppMarketModel::refreshAddedApp() {
  auto* root = provider::Container::root();
  if (!root || !marketSub_) return;
  korvella::runDetached(quietly(root->notifier(appIntegrationProvider(communityId_.toStdString())).refreshAddedApp()));
}

void AppMarketModel::add(const QString& appId) {
  const auto app = appOf(appId);
  if (!app) return;
  const QPointer<AppMarketModel> self(this);
  // The lambda captures nothing and takes its values as parameters, which are copied into the
  // coroutine frame. Captures would be lost with the lambda at the end of this statement, while
  // the coroutine waits for the page to close.
  korvella::runDetached([](models::RobotListResult app, std::string community,
                           QPointer<AppMarketModel> self) -> QCoro::Task<> {
    // Errors are swallowed so that the added apps are reloaded even after a failed push. The model
    // may be destroyed while the page is open, hence the check that follows.
    co_await quietly(pushBotAppAddRoute(app, app.botId, community, AppAddSource::appMarket));
    if (self) self->refreshAddedApp();
  }(*app, communityId_.toStdString(), self));
}

}  // namespace korvella::robot
