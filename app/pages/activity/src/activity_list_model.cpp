/*
 * Feeds the activity cards of one channel and tab to the UI and carries out what is pressed on
 * them. The channel and tab form a key; changing either drops the old subscriptions and watches
 * the list for the new key, and each value that arrives passes through take, which replaces the
 * rows and announces them. Presses run as coroutines against the list or detail notifier, and a
 * failure there ends in a toast. The route helpers find the page an item sits in by walking up its
 * parents, then read that page's arguments from the router. The ports, one set for the whole
 * process, replace the clock, clipboard, toasts and launching where they are set.
 */
#include "app/pages/activity/src/activity_list_model.h"

#include <QtGui/QClipboard>
#include <any>
#include <utility>
#include <QtGui/QGuiApplication>

#include "app/hooks/hooks.h"
#include "app/pages/activity/src/activity_create_form.h"
#include "app/pages/activity/src/activity_detail_state.h"
#include "app/pages/activity/src/activity_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/downloads.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/activity/activity_detail.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::activity {

using bl::activityDetailProvider;
using bl::activityListProvider;
using models::ActivityType;

namespace {

// These are the words the button role gives to the view. pressButton answers with words of its
// own, so a view button is "view" here but "open" there. The return after the switch covers a
// value outside the enum.
const char* buttonName(CardButton b) {
  switch (b) {
    case CardButton::none:
      return "none";
    case CardButton::view:
      return "view";
    case CardButton::join:
      return "join";
    case CardButton::subscribed:
      return "subscribed";
    case CardButton::subscribe:
      return "subscribe";
    case CardButton::setFeatured:
      return "setFeatured";
    case CardButton::unfeature:
      return "unfeature";
  }
  return "none";
}

}  // namespace

// Status texts are worked out from server time, so a wrong local clock does not shift a countdown;
// the port's clock, when set, wins.
QDateTime activityNow() {
  const auto& now = ActivityListModel::ports().now;
  return now ? now() : hooks::HookClock::serverNow();
}

// A refused action's message, any other failure the general one.
void toastFailure(const std::exception_ptr& error) {
  // Start from the general text, so every branch below ends with something to show. Rethrowing is
  // how the type held in the exception_ptr is found out: a business error replaces the text only
  // if it has a message, and other standard exceptions are logged with the general text kept.
  QString text = l10n::tr().activitySaveFailed();
  try {
    std::rethrow_exception(error);
  } catch (const dal::HttpBusinessError& e) {
    if (!e.message.isEmpty()) text = e.message;
  } catch (const std::exception& e) {
    log::error(std::string("activity action failed: ") + e.what());
  } catch (...) {
  }
  const auto& port = ActivityListModel::ports().errorToast;
  if (port) {
    port(text);
  } else if (auto* t = design::Toast::instance()) {
    t->error(text);
  }
}

// Same choice as for failures: the port if set, else the app's toast, and nothing is shown when
// neither exists.
void toastSuccess(const QString& text) {
  const auto& port = ActivityListModel::ports().successToast;
  if (port) {
    port(text);
  } else if (auto* t = design::Toast::instance()) {
    t->success(text);
  }
}

// Copying and confirming are replaced separately, so setting only the copy port still shows the
// app's own toast.
void copyWithToast(const QString& text) {
  const auto& ports = ActivityListModel::ports();
  if (ports.copy) {
    ports.copy(text);
  } else if (auto* clipboard = QGuiApplication::clipboard()) {
    clipboard->setText(text);
  }
  const QString confirm = l10n::tr().activityLinkCopied();
  if (ports.copyToast) {
    ports.copyToast(confirm);
  } else if (auto* t = design::Toast::instance()) {
    t->showCopyToast(confirm);
  }
}


ActivityListModel::Ports& ActivityListModel::ports() {
  // A function-local static, so every caller shares one set that lives as long as the process.
  // That lets launchActivityTarget keep a reference to it across its awaits.
  static Ports p;
  return p;
}

ActivityListModel::ActivityListModel(QObject* parent) : QAbstractListModel(parent) {
  // Status texts depend on the time as well as on the data, so once a minute the view is told to
  // read them again even though no row changed. An empty list is skipped because it has no first
  // and last index to name.
  clock_.setInterval(60 * 1000);
  connect(&clock_, &QTimer::timeout, this, [this] {
    if (!rows_.empty()) emit dataChanged(index(0), index(int(rows_.size()) - 1), {StatusTextRole});
  });
  clock_.start();
}

// Letting go of alive_ here is what expires the weak pointers held by running coroutines, which
// test them before they come back to the model or its list.
ActivityListModel::~ActivityListModel() = default;

void ActivityListModel::setChannelId(const QString& id) {
  if (id.toStdString() == key_.channelId) return;
  key_.channelId = id.toStdString();
  rewatch();
  emit keyChanged();
}

void ActivityListModel::setListType(int type) {
  // The number is clamped before it is compared: 7 becomes 2, and if tab 2 is already shown
  // nothing is watched anew and no signal goes out.
  const auto next = ActivityTabType(std::clamp(type, 0, 2));
  if (next == key_.listType) return;
  key_.listType = next;
  rewatch();
  emit keyChanged();
}

void ActivityListModel::setSelectedActivityId(const QString& id) {
  if (id == selectedId_) return;
  // The new id is stored before any signal, because a view may call data() while handling
  // dataChanged and must get the new answer. Going from "a" to "b" announces just those two rows;
  // an id that is not in the list announces none.
  const QString was = std::exchange(selectedId_, id);
  // Only the cards that gain or lose the highlight are told: a switch rebuilds no other card.
  for (int row = 0; row < int(rows_.size()); ++row) {
    const QString rowId = QString::fromStdString(rows_[size_t(row)].activityId);
    if (rowId == was || rowId == id) emit dataChanged(index(row), index(row), {HighlightedRole});
  }
  emit selectedActivityIdChanged();
}

void ActivityListModel::rewatch() {
  // The old subscriptions go first, so that a late value for the previous key cannot fill the rows
  // of the new one. The state is cleared with them, which makes the new key count as a first load
  // until it has data.
  sub_ = {};
  draftSub_ = {};
  state_.reset();
  loading_ = failed_ = false;
  auto* root = provider::Container::root();
  // Without a container or a channel there is nothing to watch: the rows are emptied and the view
  // is told, rather than left with the previous channel's cards.
  if (!root || key_.channelId.empty()) {
    setRows({});
    emit stateChanged();
    return;
  }
  sub_ = root->listen(activityListProvider(key_), [this](const auto*, const Value& v) { take(v); });
  const auto draftSeen = [this](const provider::AsyncValue<std::optional<bl::DraftRow>>& v) {
    // A draft counts only if the create form would find input in it; a missing, still loading or
    // blank one counts as none. The view is told only when the answer flips, not on each edit of
    // the draft.
    const auto content = v.valueOrNull() ? bl::draftContentMap(*v.valueOrNull()) : std::nullopt;
    const bool has = content && ActivityCreateForm::hasInput(models::ActivityModel::fromJson(*content));
    if (has == hasCreateDraft_) return;
    hasCreateDraft_ = has;
    emit stateChanged();
  };
  // Drafts are kept per channel: for channel "42" the key is "activity_create_42". The text must
  // match the key the draft is saved under, or the draft is not found.
  const std::string draftKey = "activity_create_" + key_.channelId;
  draftSub_ = root->listen(bl::draftProvider(draftKey), [draftSeen](const auto*, const auto& v) { draftSeen(v); });
  // The listeners bring later changes; these two reads apply what the providers hold right now, so
  // the view need not wait for the next change.
  draftSeen(root->read(bl::draftProvider(draftKey)));
  take(root->read(activityListProvider(key_)));
}

void ActivityListModel::take(const Value& value) {
  state_ = value.valueOrNull();
  loading_ = value.isLoading();
  failed_ = value.hasError();
  // Rights are looked up once per list value and kept. data() and pressButton() both use this
  // copy, so the button drawn and the action taken follow from the same rights.
  canManage_ = bl::PermissionCalculator::hasChannelPermission(key_.channelId, bl::Permission::manageEvents);
  setRows(state_ ? state_->data.list : std::vector<models::ActivityModel>{});
  // setRows overwrites the rows that stay without a signal, and selection, batch mode and rights
  // can change with no row moving. So the whole range is announced here, for all roles.
  if (!rows_.empty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
  emit stateChanged();
}

// The rows that stay in place are told as changed, the rest as removed and inserted.
void ActivityListModel::setRows(std::vector<models::ActivityModel> next) {
  // Counts the leading rows whose ids agree; everything after the first difference is replaced.
  // With rows a, b, c and next a, b, d, e it is 2: row 2 is removed, then rows 2 to 3 are
  // inserted. A page added at the end therefore only inserts, and the view keeps the cards it has.
  size_t same = 0;
  while (same < rows_.size() && same < next.size() && rows_[same].activityId == next[same].activityId) ++same;
  if (rows_.size() > same) {
    // Qt needs the begin call before the rows change and the end call after, with an inclusive
    // last row. Both blocks are skipped when there is nothing to remove or insert, since an empty
    // range is not valid there.
    beginRemoveRows({}, int(same), int(rows_.size()) - 1);
    rows_.resize(same);
    endRemoveRows();
  }
  for (size_t i = 0; i < same; ++i) rows_[i] = next[i];
  if (next.size() > same) {
    beginInsertRows({}, int(same), int(next.size()) - 1);
    rows_.insert(rows_.end(), next.begin() + long(same), next.end());
    endInsertRows();
  }
}

// Loading and failing count as "first" only while there is no data; once a list is held, its cards
// stay and neither of these is true.
bool ActivityListModel::firstLoading() const { return loading_ && !state_; }
bool ActivityListModel::firstLoadFailed() const { return failed_ && !state_; }
bool ActivityListModel::loadMoreFailed() const { return state_ && state_->hasRefreshOrLoadError; }

bool ActivityListModel::hasHistory() const {
  // Reported for the recommend tab only. It decides the empty text: with history the list says
  // nothing is featured, otherwise that the community has no activities.
  return key_.listType == ActivityTabType::recommend && state_ && state_->data.hasHistory;
}

QString ActivityListModel::emptyText() const {
  return hasHistory() ? l10n::tr().activityNoneFeatured() : l10n::tr().activityNoneInCommunity();
}

bool ActivityListModel::desktop() const { return router::platform().isLandscape(); }

bool ActivityListModel::canCreate() const {
  // Asked afresh at each call, unlike the manage right, which take() stores.
  return bl::PermissionCalculator::hasChannelPermission(key_.channelId, bl::Permission::createEvents);
}

void ActivityListModel::createEvent() const {
  routes::ActivityCreatePageRoute route;
  route.channelId = QString::fromStdString(key_.channelId);
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

void ActivityListModel::openDetail(int row) const {
  const auto* a = at(row);
  auto* router = utils::rootRouter();
  if (!a || !router) return;
  routes::ActivityDetailRoute route;
  route.channelId = QString::fromStdString(a->channelId);
  route.activityId = QString::fromStdString(a->activityId);
  route.isPreview = false;
  router->pushLocation(route.location());
}

void ActivityListModel::setFeatured() const {
  routes::ActivitySetFeaturedRoute route;
  route.channelId = QString::fromStdString(key_.channelId);
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

QString ActivityRoutes::pageKeyOf(QQuickItem* item) const {
  // Climbs from the item itself to the nearest ancestor whose object name starts with "page_", so
  // with nested pages the innermost one wins. No such ancestor, or a null item, gives an empty
  // key, which the callers treat as no page.
  for (; item; item = item->parentItem())
    if (item->objectName().startsWith(QLatin1String("page_"))) return item->property("pageKey").toString();
  return {};
}

void ActivityRoutes::closePageOf(QQuickItem* item) const {
  auto* router = utils::rootRouter();
  const QString pageKey = pageKeyOf(item);
  // Pops only if the item's page is the top one. A call that comes late, after another page was
  // pushed or this one already closed, then leaves the other page alone.
  if (router && !pageKey.isEmpty() && !router->configuration().empty() &&
      router->configuration().back().pageKey == pageKey)
    router->pop();
}

namespace {

// The route of type R of the page with the key; null for none or another route.
template <class R>
const R* routeOfPage(const QString& pageKey) {
  auto* router = utils::rootRouter();
  if (!router || pageKey.isEmpty()) return nullptr;
  // The first entry with the key decides. The pointer form of any_cast gives null instead of
  // throwing when the page has another route type. The result points into the router's entry and
  // is not owned, so callers read it at once and do not keep it.
  for (const auto& entry : router->configuration())
    if (entry.pageKey == pageKey) return std::any_cast<R>(&entry.match.route);
  return nullptr;
}

}  // namespace

QVariantMap ActivityRoutes::detailOf(QQuickItem* item) const {
  const auto* detail = routeOfPage<routes::ActivityDetailRoute>(pageKeyOf(item));
  // An item outside an activity detail page gets an empty map, so its keys read as undefined in
  // QML.
  if (!detail) return {};
  return {{"channelId", detail->channelId}, {"activityId", detail->activityId}, {"isPreview", detail->isPreview}};
}

QVariantMap ActivityRoutes::membersOf(QQuickItem* item) const {
  const auto* members = routeOfPage<routes::ActivityMembersPageRoute>(pageKeyOf(item));
  if (!members) return {};
  return {{"channelId", members->channelId}, {"activityId", members->activityId}};
}

void ActivityRoutes::loadDetail(QQuickItem* item, QObject* state) const {
  auto* detail = qobject_cast<ActivityDetailState*>(state);
  const auto* route = routeOfPage<routes::ActivityDetailRoute>(pageKeyOf(item));
  if (!detail || !route) return;
  // The preview flag and the opener's activity are set before the ids, so that both are already in
  // place when the ids say which activity to watch.
  detail->setIsPreview(route->isPreview);
  detail->setInitial(route->extra);
  detail->setChannelId(route->channelId);
  detail->setActivityId(route->activityId);
}

void ActivityRoutes::loadForm(QQuickItem* item, QObject* form) const {
  auto* f = qobject_cast<ActivityCreateForm*>(form);
  const auto* route = routeOfPage<routes::ActivityCreatePageRoute>(pageKeyOf(item));
  if (!f || !route) return;
  // The activity being edited goes in before the channel, in the same way as for the detail; for a
  // new activity the route carries none.
  f->setEditing(route->extra);
  f->setChannelId(route->channelId);
}

bool ActivityRoutes::desktop() const { return router::platform().isLandscape(); }

QString ActivityRoutes::channelOf(QQuickItem* item) const {
  auto* router = utils::rootRouter();
  const QString pageKey = pageKeyOf(item);
  if (!router || pageKey.isEmpty()) return {};
  // Answers for the two pages that show a whole channel's activities, the list and the featured
  // one; any other page gives an empty string.
  for (const auto& entry : router->configuration()) {
    if (entry.pageKey != pageKey) continue;
    if (const auto* list = std::any_cast<routes::ActivityListRoute>(&entry.match.route)) return list->channelId;
    if (const auto* featured = std::any_cast<routes::ActivitySetFeaturedRoute>(&entry.match.route))
      return featured->channelId;
  }
  return {};
}

// Qt asks list models to report no children under a valid index; otherwise a view could take the
// list for a tree.
int ActivityListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// Null for a row out of range, which each caller checks. The pointer is good only until setRows
// next changes the rows, so code that suspends takes a copy of the activity instead.
const models::ActivityModel* ActivityListModel::at(int row) const {
  return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

QVariant ActivityListModel::data(const QModelIndex& index, int role) const {
  const auto* a = at(index.row());
  if (!a) return {};
  switch (role) {
    case ActivityIdRole:
      return QString::fromStdString(a->activityId);
    case TitleRole:
      return QString::fromStdString(a->title);
    case StatusTextRole:
      return buildActivityStatusPresentation(*a, activityNow()).text;
    case StatusColorRole:
      return buildActivityStatusPresentation(*a, activityNow()).color;
    case EndedRole:
      return a->status == models::ActivityStatus::ended;
    case PinnedRole:
      return a->isPinned;
    case TargetNameRole:
      return activityTargetName(*a, knownChannelName);
    case TargetKindRole:
      return activityTypeName(a->type);
    case JoinedTextRole:
      return l10n::tr().activityJoinedCount(int(a->attendCount));
    case ButtonRole:
    case ButtonTextRole: {
      // The button and its text come from one decision, so they cannot disagree. It depends on the
      // viewer, the rights, the tab and batch mode, not on the activity alone.
      const auto b = activityCardButton(*a, {bl::loggedInUserId(), canManage_}, key_.listType, batchMode());
      return role == ButtonRole ? QVariant(QString::fromLatin1(buttonName(b))) : QVariant(activityCardButtonText(b));
    }
    case HighlightedRole:
      // With nothing selected no card is highlighted, not even one whose id is empty.
      return !selectedId_.isEmpty() && selectedId_.toStdString() == a->activityId;
    case SelectedRole:
      return state_ && state_->isSelected(*a);
    case CoverRole:
      return QString::fromStdString(a->cover);
  }
  return {};
}

QHash<int, QByteArray> ActivityListModel::roleNames() const {
  return {{ActivityIdRole, "activityId"}, {TitleRole, "title"},
          {StatusTextRole, "statusText"}, {StatusColorRole, "statusColor"},
          {EndedRole, "ended"},           {PinnedRole, "pinned"},
          {TargetNameRole, "targetName"}, {TargetKindRole, "targetKind"},
          {JoinedTextRole, "joinedText"}, {ButtonRole, "button"},
          {ButtonTextRole, "buttonText"}, {HighlightedRole, "highlighted"},
          {SelectedRole, "selected"},     {CoverRole, "cover"}};
}

bl::ActivityList* ActivityListModel::list() const {
  auto* root = provider::Container::root();
  if (!root || key_.channelId.empty()) return nullptr;
  // Looked up on each call rather than stored, so it follows the current key. Null without a
  // container or channel, and the callers then do nothing.
  return &root->notifier(activityListProvider(key_));
}

void ActivityListModel::loadMore() {
  // The view may ask repeatedly while scrolling: nothing is sent before the first data, without a
  // cursor for the next page, or while a page is already on its way.
  if (!state_ || !state_->data.after || state_->isLoadingMore) return;
  if (auto* l = list()) l->loadMore();
}

void ActivityListModel::refresh() {
  if (auto* root = provider::Container::root(); root && !key_.channelId.empty())
    root->invalidate(activityListProvider(key_));
}

QVariantMap ActivityListModel::activity(int row) const {
  const auto* a = at(row);
  if (!a) return {};
  const auto status = buildActivityStatusPresentation(*a, activityNow(), false);
  // An activity that carries no channel id of its own belongs to the channel this list watches, so
  // that id is filled in.
  return {{"activityId", QString::fromStdString(a->activityId)},
          {"channelId", QString::fromStdString(a->channelId.empty() ? key_.channelId : a->channelId)},
          {"title", QString::fromStdString(a->title)},
          {"statusText", status.text},
          {"statusColor", status.color}};
}

QString ActivityListModel::pressButton(int row) {
  const auto* a = at(row);
  if (!a) return QStringLiteral("none");
  // The button is worked out again from the same inputs as in data(), not passed in by the view.
  // The answer names what was started, not how it ended: subscribing and featuring go on after the
  // return. For "open" nothing is done here and the caller opens the activity.
  const auto b = activityCardButton(*a, {bl::loggedInUserId(), canManage_}, key_.listType, batchMode());
  switch (b) {
    case CardButton::none:
      return QStringLiteral("none");
    case CardButton::view:
      return QStringLiteral("open");
    case CardButton::join:
      openTarget(row, true);
      return QStringLiteral("join");
    case CardButton::subscribed:
    case CardButton::subscribe:
      // Both states go through the same call; the notifier answers with the resulting state, which
      // the list is then patched with.
      subscribe(*a);
      return QStringLiteral("subscribe");
    case CardButton::setFeatured:
    case CardButton::unfeature:
      toggleFeatured(*a);
      return QStringLiteral("feature");
  }
  return QStringLiteral("none");
}

void ActivityListModel::openTarget(int row, bool joining) {
  const auto* a = at(row);
  if (!a) return;
  const auto tap = activityTargetTap(*a, activityTargetName(*a, knownChannelName));
  switch (tap.kind) {
    case TargetTap::none:
      return;
    case TargetTap::showAddress:
      // An address cannot be launched, so no join is recorded yet. The joining flag travels with
      // the signal and comes back through copyAddress once the user copies.
      emit addressShown(QString::fromStdString(a->activityId), tap.value, joining);
      return;
    case TargetTap::openChannel:
    case TargetTap::openLink:
      break;
  }
  // The lambda captures nothing and takes all it needs as parameters, because those are kept in
  // the coroutine's frame while captures would die with the lambda object at the end of this
  // statement. The join is recorded only if the target opened, joining was asked for and the model
  // still exists.
  [](std::weak_ptr<bool> alive, ActivityListModel* self, models::ActivityModel activity, TargetTap tap,
     bool joining) -> QCoro::Task<> {
    if (co_await launchActivityTarget(tap) && joining && !alive.expired()) co_await self->join(std::move(activity));
  }(alive_, this, *a, tap, joining);
}

// False means an exception was caught or the kind is not one that can be launched, and the caller
// then records no join. A failure is logged, with no toast from here.
QCoro::Task<bool> launchActivityTarget(TargetTap tap) {
  const auto& p = ActivityListModel::ports();
  try {
    if (tap.kind == TargetTap::openChannel) {
      if (p.openChannel) {
        co_await p.openChannel(tap.value.toStdString());
      } else if (auto* root = provider::Container::root()) {
        co_await opening::openChannel(tap.value.toStdString(), *root);
      }
    } else if (tap.kind == TargetTap::openLink) {
      co_await (p.launchUrl ? p.launchUrl(tap.value) : utils::launchURL(tap.value));
    } else {
      co_return false;
    }
  } catch (const std::exception& e) {
    log::info(std::string("activity target not opened: ") + e.what());
    co_return false;
  }
  co_return true;
}

void ActivityListModel::copyAddress(const QString& activityId, const QString& address, bool joining) {
  copyWithToast(address);
  if (!joining) return;
  // Found by id, not by row, since the list may have changed while the address dialog was open. If
  // the activity has left the list, the address is still copied but no join is recorded. The
  // return matters too: join gets its own copy, and the loop must not go on over rows that may
  // change.
  for (const auto& a : rows_)
    if (QString::fromStdString(a.activityId) == activityId) {
      join(a);
      return;
    }
}

// Key and activity are taken by value because the request outlives the caller's arguments. No
// model is involved, so a join once begun goes on even if the list is closed.
QCoro::Task<> joinActivity(bl::ActivityDetailKey key, models::ActivityModel activity) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  // The listener does nothing with the values; it keeps the detail provider in use until the
  // coroutine ends, so its notifier is not left without a watcher while the request runs.
  auto keep = root->listen(activityDetailProvider(key), [](const auto*, const auto&) {});
  try {
    co_await root->notifier(activityDetailProvider(key)).participate(activity);
  } catch (...) {
    toastFailure(std::current_exception());
  }
}

QCoro::Task<> ActivityListModel::join(models::ActivityModel activity) {
  // The key is built in its own statement, before the activity is moved from. An activity without
  // a channel id in the list of "c1" gets the key of "c1" and its own id.
  bl::ActivityDetailKey key{activity.channelId.empty() ? key_.channelId : activity.channelId, activity.activityId};
  co_await joinActivity(std::move(key), std::move(activity));
}

QCoro::Task<> ActivityListModel::subscribe(models::ActivityModel activity) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  const std::weak_ptr<bool> alive = alive_;
  const bl::ActivityDetailKey key{activity.channelId.empty() ? key_.channelId : activity.channelId,
                                  activity.activityId};
  // Copied before the wait, because the user may switch tab or channel meanwhile: the patch must
  // reach the list the press came from, and after the wait the model's own members may be gone.
  const bl::ActivityListKey listKey = key_;
  auto keep = root->listen(activityDetailProvider(key), [](const auto*, const auto&) {});
  try {
    const auto state = co_await root->notifier(activityDetailProvider(key)).subscribe(activity);
    // When the model has gone, the subscription itself stands and only the patch of the list is
    // left out.
    if (!alive.expired())
      root->notifier(activityListProvider(listKey)).patchAttendOrSubscribe(activity.activityId, false, state);
  } catch (...) {
    toastFailure(std::current_exception());
  }
}

QCoro::Task<> ActivityListModel::toggleFeatured(models::ActivityModel activity) {
  auto* l = list();
  if (!l) co_return;
  try {
    // The model is not touched after this wait; a changed list comes back through the subscription
    // and take().
    co_await l->toggleSingle(std::move(activity));
  } catch (...) {
    toastFailure(std::current_exception());
  }
}

void ActivityListModel::toggleBatchMode() {
  if (auto* l = list()) l->toggleBatchMode();
}

void ActivityListModel::toggleSelect(int row) {
  const auto* a = at(row);
  // The row must exist and the list be available, else nothing happens. The selection lives in the
  // list's state, not in this model, and data() reads it from there.
  if (auto* l = list(); l && a) l->toggleSelector(*a);
}

void ActivityListModel::toggleAll() {
  if (auto* l = list()) l->toggleAll();
}

void ActivityListModel::saveBatch() {
  // A second press during a save is ignored here, so the same batch is not sent twice.
  if (canSave() && !saving()) save();
}

QCoro::Task<> ActivityListModel::save() {
  auto* l = list();
  if (!l) co_return;
  try {
    co_await l->saveBatch();
  } catch (...) {
    toastFailure(std::current_exception());
  }
}

}  // namespace korvella::activity
