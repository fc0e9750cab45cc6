/*
 * Runs the two sides of channel subscriptions: the list of source channels that a channel is
 * subscribed to, and the picker that subscribes a target channel to a source. Setting the channel
 * id on the list model starts a paged load, and each further page continues from the cursor that
 * the previous one left. In the picker, setting the source first fetches the targets already
 * subscribed, then fills the candidates of the first community; a choice and save() send the
 * request. Requests are coroutines on the models themselves, so each one holds a QPointer and
 * stops after its await if the model is gone.
 */
#include "app/pages/community/preferences/subscriptions.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <exception>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/community/preferences/notification_forms.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/page_kind.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"

namespace korvella::app::community_notification {

namespace {
// Returns the handle by value, so callers hold the channel itself and not a pointer into the
// provider's state. The result is null when there is no root container or the id isn't known, and
// callers must test it.
models::ChannelPtr channelOf(const std::string& id) {
  auto* root = provider::Container::root();
  const models::ChannelPtr* found = root ? root->read(bl::channelsProvider).find(id) : nullptr;
  return found ? *found : nullptr;
}
QString text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Keeps the incoming order and drops null entries, the source itself and targets already
// subscribed. With text channels 1, 2 and 3, source 1 and subscribed {2}, only 3 is left, provided
// canManage(3) holds. The permission callback comes last, so it runs only for channels that passed
// the cheaper tests.
std::vector<models::ChannelPtr> subscriptionCandidates(const std::vector<models::ChannelPtr>& channels,
                                                       const std::string& sourceChannelId,
                                                       const std::set<std::string>& subscribedTargets,
                                                       const std::function<bool(const std::string&)>& canManage) {
  std::vector<models::ChannelPtr> out;
  for (const auto& c : channels) {
    if (!c || (c->type != models::ChannelType::text && c->type != models::ChannelType::announcement)) continue;
    if (c->channelId == sourceChannelId || subscribedTargets.count(c->channelId)) continue;
    if (!canManage(c->channelId)) continue;
    out.push_back(c);
  }
  return out;
}

// Both branches open the same QML page with the same sourceChannelId; only the container differs.
// Without a root router or with an empty id nothing opens.
void showSubscribeDialog(const QString& sourceChannelId) {
  auto* router = utils::rootRouter();
  if (!router || sourceChannelId.isEmpty()) return;
  const QUrl page(QStringLiteral("qrc:/qt-project.org/imports/Korvella/CommunityPreferences/SubscribeChannelPage.qml"));
  if (!router::platform().isLandscape()) {
    // A phone's picker is a bottom sheet of 70 % of the screen.
    routes::ModalSheetRoute sheet;
    sheet.showDragHandle = true;
    sheet.initialPosition = 0.7;
    sheet.maxPosition = 0.7;
    sheet.extra.body = routes::QmlView{page, {{QStringLiteral("sourceChannelId"), sourceChannelId}}};
    router->pushLocation(sheet.location(), sheet.extraValue());
    return;
  }
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{
      {QStringLiteral("childSource"), page},
      {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("sourceChannelId"), sourceChannelId}}},
      {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::larger)},
      {QStringLiteral("maxHeight"), 640},
      {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), 24}, {QStringLiteral("top"), 24},
                                              {QStringLiteral("right"), 24}, {QStringLiteral("bottom"), 24}}},
      {QStringLiteral("showDialogClose"), true}};
  components::pushDialogRoute(std::move(options));
}

// ---- the subscribed list

SubscribedChannelsModel::SubscribedChannelsModel(QObject* parent) : QAbstractListModel(parent) {}

// Setting the id it already has does nothing, so this is no way to refresh the list. An empty id
// ends the watch and starts no request, because load() returns early for it.
void SubscribedChannelsModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  // Drops the subscription for the former id first, so an empty id or a missing root leaves no
  // listener behind.
  channelsWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    channelsWatch_ = root->listen(bl::channelsProvider, [this](const auto*, const auto&) { followChannel(); });
  // Called directly as well, so that present_ fits the new id without waiting for the next change
  // of the channels.
  followChannel();
  load(true);
}

void SubscribedChannelsModel::openLocation(const QString& location) {
  // "/<channel id>/subscribedList"
  const QString path = QUrl(locationOrCurrent(location)).path(QUrl::FullyDecoded);
  const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // Only a path of exactly two segments counts; any other leaves the current channel as it is. For
  // "/123/subscribedList" the parts are "123" and "subscribedList", and the id goes through
  // channelIdOfLocation as "/notification/channel/123", so the same digits-only rule applies here.
  if (parts.size() == 2 && parts[1] == QLatin1String("subscribedList"))
    setChannelId(channelIdOfLocation(QStringLiteral("/notification/channel/") + parts[0]));
}

// Signals only when the channel appears or disappears; other changes to the channels pass without
// channelChanged.
void SubscribedChannelsModel::followChannel() {
  const bool present = !channelId_.isEmpty() && channelOf(channelId_.toStdString());
  if (present == present_) return;
  present_ = present;
  emit channelChanged();
}

void SubscribedChannelsModel::setStatus(const QString& s) {
  if (s == status_) return;
  status_ = s;
  emit statusChanged();
}

// One request at a time: a call during a running fetch is dropped, not queued. A first load
// forgets the cursor and starts over, while a further one needs more_ from the last page.
void SubscribedChannelsModel::load(bool first) {
  if (loading_ || channelId_.isEmpty() || (!first && !more_)) return;
  if (first) {
    cursor_.reset();
    more_ = true;
  }
  fetch(first);
}

// Sets loading_ before the first await, which is what makes the guard in load() hold. A failed
// request leaves cursor_ and more_ untouched, so the next load(false) asks for the same page
// again.
QCoro::Task<> SubscribedChannelsModel::fetch(bool first) {
  QPointer<SubscribedChannelsModel> self(this);
  loading_ = true;
  setStatus(QStringLiteral("loading"));
  const api::ChannelApi api(dal::dio());
  try {
    auto page = co_await dal::maybeError(api.getChannelSubscribedList(channelId_.toStdString(), {cursor_}));
    if (!self) co_return;
    cursor_ = page.next;
    more_ = page.hasMore();
    // A first page replaces the rows even when it is empty.
    if (first) {
      beginResetModel();
      rows_ = std::move(page.subscriptions);
      endResetModel();
    } else if (!page.subscriptions.empty()) {
      // The last index is inclusive: with 20 rows and 10 new ones the range is 20 to 29. An empty
      // page would give an end before the start, which is why it is kept out above.
      beginInsertRows({}, count(), count() + int(page.subscriptions.size()) - 1);
      for (auto& s : page.subscriptions) rows_.push_back(std::move(s));
      endInsertRows();
    }
    setStatus(more_ ? QStringLiteral("hasMore") : QStringLiteral("noMore"));
  } catch (const std::exception& e) {
    // The exception also arrives after the suspension, so the model may be gone here just as on
    // the success path.
    if (!self) co_return;
    log::warning(std::string("subscribedList error: ") + e.what());
    setStatus(QStringLiteral("fail"));
  }
  // Cleared only after setStatus(), so a load() called straight from a statusChanged handler is
  // still dropped. By the time countChanged is emitted, a new load is accepted.
  loading_ = false;
  emit countChanged();
}

void SubscribedChannelsModel::askUnsubscribe(const QString& sourceChannelId) {
  auto* router = utils::rootRouter();
  if (!router) return;
  const auto& t = l10n::tr();
  routes::ConfirmationSheetRoute route;
  route.title = t.cnUnsubscribeTitle();
  route.subtitle = t.cnUnsubscribeText();
  route.okText = t.cnUnsubscribe();
  // The confirmation can outlive the model, so the action holds a QPointer and does nothing once
  // the model is destroyed.
  QPointer<SubscribedChannelsModel> self(this);
  const std::string source = sourceChannelId.toStdString();
  // A refusal raises, so the confirmation stays with its toast.
  route.extra = routes::OkAction([self, source]() -> QCoro::Task<void> {
    if (self) co_await self->unsubscribe(source);
  });
  router->pushLocation(route.location(), route.extraValue());
}

// Unsubscribes without asking. Nobody awaits this task, so the failure is caught and logged here,
// unlike in askUnsubscribe(), where it must reach the sheet.
void SubscribedChannelsModel::cancelSubscription(const QString& sourceChannelId) {
  // The lambda captures nothing and takes its values as parameters: those are copied into the
  // coroutine's frame, whereas captures would die with the temporary lambda at the first
  // suspension.
  [](QPointer<SubscribedChannelsModel> self, std::string id) -> QCoro::Task<> {
    try {
      if (self) co_await self->unsubscribe(std::move(id));
    } catch (const std::exception& e) {
      log::warning(std::string("unsubscribe error: ") + e.what());
    }
  }(this, sourceChannelId.toStdString());
}

// The list's own channel is the target of the subscription and the argument its source. An
// exception from the request leaves before the loop, so the row stays until the service has
// accepted.
QCoro::Task<> SubscribedChannelsModel::unsubscribe(std::string sourceChannelId) {
  QPointer<SubscribedChannelsModel> self(this);
  const api::ChannelApi api(dal::dio());
  co_await bl::toastErrorStatus(api.cancelSubscribe(sourceChannelId, channelId_.toStdString()));
  if (!self) co_return;
  // Looks the row up by id after the await, since a load may have changed the rows meanwhile and
  // an index taken earlier could point elsewhere. Finding none is fine.
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].sourceChannelId != sourceChannelId) continue;
    beginRemoveRows({}, int(i), int(i));
    rows_.erase(rows_.begin() + long(i));
    endRemoveRows();
    emit countChanged();
    // Needed after the erase: at most one row goes, and the loop doesn't carry on over shifted
    // indexes.
    break;
  }
}

QVariant SubscribedChannelsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& s = rows_[size_t(index.row())];
  switch (role) {
    case SourceIdRole: return text(s.sourceChannelId);
    case SourceNameRole: return text(s.sourceChannelName);
    case CommunityNameRole: return text(s.sourceCommunityName);
    case CommunityIconRole: return text(s.sourceCommunityIcon);
    case TargetNameRole: {
      // The target channel's current name.
      const auto target = channelOf(s.targetChannelId);
      // Falls back to the name delivered with the subscription when the channel isn't known
      // locally.
      return target ? text(target->name) : text(s.targetChannelName);
    }
    default: return {};
  }
}

QHash<int, QByteArray> SubscribedChannelsModel::roleNames() const {
  return {{SourceIdRole, "sourceChannelId"},
          {SourceNameRole, "sourceChannelName"},
          {CommunityNameRole, "communityName"},
          {CommunityIconRole, "communityIcon"},
          {TargetNameRole, "targetChannelName"}};
}

// ---- the picker

SubscribeChannelModel::SubscribeChannelModel(QObject* parent) : QAbstractListModel(parent) {}

// Starts the whole chain of the picker: the targets are fetched, and then the first community is
// chosen.
void SubscribeChannelModel::setSourceChannelId(const QString& id) {
  if (id == sourceId_) return;
  sourceId_ = id;
  emit sourceChanged();
  fetchTargets();
}

QString SubscribeChannelModel::sourceName() const {
  const auto c = channelOf(sourceId_.toStdString());
  return c ? text(c->name) : QString();
}

QCoro::Task<> SubscribeChannelModel::fetchTargets() {
  QPointer<SubscribeChannelModel> self(this);
  const api::ChannelApi api(dal::dio());
  try {
    const auto targets = co_await dal::maybeError(
        api.getSubscribeTargetChannelIds(Json{{"source_channel_id", sourceId_.toStdString()}}));
    if (!self) co_return;
    // Kept as a set because subscriptionCandidates() looks up each channel in it.
    subscribed_ = std::set<std::string>(targets.targetChannelIds.begin(), targets.targetChannelIds.end());
    status_ = QStringLiteral("noMore");
  } catch (const std::exception& e) {
    if (!self) co_return;
    log::warning(std::string("showSubscribeDialog error: ") + e.what());
    status_ = QStringLiteral("fail");
  }
  emit statusChanged();
  const auto all = communities();
  // Runs only once the request has ended, because chooseCommunity() filters with subscribed_. The
  // key must match the one that communities() writes.
  if (!all.isEmpty()) chooseCommunity(all.first().toMap().value(QStringLiteral("communityId")).toString());
}

QVariantList SubscribeChannelModel::communities() const {
  QVariantList out;
  auto* root = provider::Container::root();
  if (!root) return out;
  for (const auto& c : root->read(bl::sortedCommunitiesProvider))
    out.append(QVariantMap{{QStringLiteral("communityId"), text(c.communityId)},
                           {QStringLiteral("name"), text(c.name)},
                           {QStringLiteral("icon"), text(c.icon)}});
  return out;
}

// Fills the candidates as a snapshot: they are worked out here and not followed afterwards, so
// later changes of channels or permissions show only after another choice of community.
void SubscribeChannelModel::chooseCommunity(const QString& communityId) {
  auto* root = provider::Container::root();
  if (!root) return;
  communityId_ = communityId;
  // Cleared first, so an id that isn't in the list leaves name and icon empty instead of showing
  // those of the former community.
  communityName_.clear();
  communityIcon_.clear();
  for (const auto& c : root->read(bl::sortedCommunitiesProvider))
    if (text(c.communityId) == communityId) {
      communityName_ = text(c.name);
      communityIcon_ = text(c.icon);
    }
  emit communityChanged();
  // Drops the choice made in the former community, so save() can't send a channel that is no
  // longer listed.
  setChosen({});
  auto rows = subscriptionCandidates(
      root->read(bl::sortedFullCommunityChannelsProvider({communityId.toStdString(), true})), sourceId_.toStdString(),
      subscribed_, [](const std::string& id) {
        return bl::PermissionCalculator::hasChannelPermission(id, bl::Permission::manageChannels);
      });
  // The rows are ready before the reset begins, so no provider or permission call runs while the
  // model is between states.
  beginResetModel();
  candidates_ = std::move(rows);
  endResetModel();
  emit countChanged();
}

void SubscribeChannelModel::setChosen(const QString& id) {
  if (id == chosen_) return;
  chosen_ = id;
  emit chosenChanged();
}

// Ignores a second press while a request runs and a press without a choice. saving_ is set here
// and cleared in send() on both outcomes.
void SubscribeChannelModel::save() {
  if (saving_ || chosen_.isEmpty()) return;
  saving_ = true;
  emit savingChanged();
  send(chosen_.toStdString());
}

// Takes the target by value, so another choice during the request doesn't change what was sent.
QCoro::Task<> SubscribeChannelModel::send(std::string target) {
  QPointer<SubscribeChannelModel> self(this);
  const api::ChannelApi api(dal::dio());
  // Doubles as the result: empty means the request went through. Carrying the text out of the
  // catch lets both outcomes share the check of self and the reset of saving_.
  QString failure;
  try {
    co_await dal::maybeErrorWithoutData(api.subscribe(api::SubscribeBody{sourceId_.toStdString(), target}));
  } catch (const std::exception& e) {
    log::warning(std::string("subscribe error: ") + e.what());
    failure = failureText(e);
  }
  if (!self) co_return;
  saving_ = false;
  emit savingChanged();
  if (!failure.isEmpty()) {
    // The sheet keeps its choice.
    toastFailure(failure);
    co_return;
  }
  // The toast function may be unset, so it is tested before the call; saved() follows either way.
  if (bl::successToastFunc()) bl::successToastFunc()(l10n::tr().successfullySaved());
  emit saved();
}

QVariant SubscribeChannelModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& c = candidates_[size_t(index.row())];
  switch (role) {
    case ChannelIdRole: return text(c->channelId);
    case NameRole: return text(c->name);
    case TypeRole: return int(c->type);
    default: return {};
  }
}

// These names are what QML delegates bind to, so a rename here must be made there too.
QHash<int, QByteArray> SubscribeChannelModel::roleNames() const {
  return {{ChannelIdRole, "channelId"}, {NameRole, "name"}, {TypeRole, "type"}};
}

}  // namespace korvella::app::community_notification
