/*
 * Backs two channel screens with data read from the root provider container: a searchable picker
 * and a form of channels that guests may view. For the picker, openChannelList pushes a route
 * carrying a callback, bindRoute later finds that route by its page key, and select hands the
 * chosen channel to the callback. The form watches the community and the public state of its
 * channels, and rebuilds its rows on a change while keeping the ticks already made. Saving sends
 * the ticked ids through the community notifier and takes them as the new baseline once that
 * succeeds.
 */
#include "app/pages/community/channel_list/src/community_channel_pages.h"

#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <QtQuick/QQuickItem>

#include <unordered_map>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::community_pages {
namespace {

using models::ChannelType;

// Used by both matches and select, so an id that the search would not offer cannot be selected
// either.
bool pickable(ChannelType t) {
  return t != ChannelType::category && t != ChannelType::circle && t != ChannelType::voice;
}

// Walks from the item itself up through its parents and takes the first "page_" item with a valid
// pageKey; one without the property is passed over. A null item or a walk that finds nothing gives
// an empty string.
QString routePageKey(const QQuickItem* item) {
  for (const QQuickItem* p = item; p; p = p->parentItem()) {
    if (!p->objectName().startsWith(QLatin1String("page_"))) continue;
    const QVariant key = p->property("pageKey");
    if (key.isValid()) return key.toString();
  }
  return {};
}

template <class T>
void detached(QCoro::Task<T> task, const char* what) {
  // The task and the label are parameters rather than captures, because parameters are moved or
  // copied into the coroutine frame while the lambda object is gone once this statement ends. The
  // label is copied only as a pointer, so its text must outlive the task; a string literal does.
  [](QCoro::Task<T> t, const char* what) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::info(std::string(what) + ": " + e.what());
    }
  }(std::move(task), what);
}

}  // namespace

// ---- the channel picker ----

struct ChannelListSearch::Watch {
  provider::Subscription community;
};

ChannelListSearch::ChannelListSearch(QObject* parent)
    : components::SearchPageLoader(parent), watch_(std::make_unique<Watch>()) {}

// Defined here because destroying the unique_ptr needs the complete Watch type.
ChannelListSearch::~ChannelListSearch() = default;

void ChannelListSearch::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  // Runs after communityId_ is set, since it reads that field, and before restarted, so listeners
  // to that signal already find the new community's name in hint.
  watchCommunity();
  emit restarted();
}

void ChannelListSearch::setTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  emit titleChanged();
}

QString ChannelListSearch::hint() const { return l10n::tr().channelListSearchIn(communityName_); }

void ChannelListSearch::watchCommunity() {
  // Dropped before the early return below, so a listener for the previous community cannot
  // overwrite the name once the id is emptied.
  watch_->community = {};
  auto* root = provider::Container::root();
  auto apply = [this](const bl::CommunityState& c) {
    const QString name = c ? QString::fromStdString(c->name) : QString();
    if (name == communityName_) return;
    communityName_ = name;
    emit communityNameChanged();
  };
  // Without a root or an id the name falls back to empty, and the change signal goes out only if
  // there was a name before.
  if (!root || communityId_.isEmpty()) return apply(std::nullopt);
  const auto p = bl::communityProvider(bl::CommunityKey{communityId_.toStdString()});
  watch_->community = root->listen(p, [apply](const bl::CommunityState*, const bl::CommunityState& next) {
    apply(next);
  });
  // The listener handles later changes; this read sets the name for the present state.
  apply(root->read(p));
}

// Returns true only when the page's key belongs to a configuration entry that holds a
// ChannelListRoute; in the other cases the search is left as it was.
bool ChannelListSearch::bindRoute(QQuickItem* page) {
  const QString key = routePageKey(page);
  router::Router* router = utils::rootRouter();
  if (key.isEmpty() || !router) return false;
  for (const auto& entry : router->configuration()) {
    if (entry.pageKey != key) continue;
    const auto* r = std::any_cast<routes::ChannelListRoute>(&entry.match.route);
    if (!r) return false;
    // The callback and title go in before the community id, because setCommunityId emits restarted
    // and the search should be fully set up by then.
    onSelected_ = r->extra;
    setTitle(r->title);
    setCommunityId(r->communityId);
    return true;
  }
  return false;
}

// An empty keyword returns all pickable channels in the provider's order. Otherwise both sides are
// lowered and compared by substring, so "TRAIL 1" finds "Trail 1" and "Trail 17".
bl::ChannelList ChannelListSearch::matches(const QString& keyword) {
  auto* root = provider::Container::root();
  bl::ChannelList read;
  if (root && !communityId_.isEmpty())
    read = root->read(bl::sortedFullCommunityChannelsProvider(std::pair{communityId_.toStdString(), false}));
  // lowerNames_[i] belongs to read_[i], so the two are replaced together. While the list compares
  // equal, a keystroke skips the conversion and lowering of the names.
  if (read != read_) {
    read_ = std::move(read);
    lowerNames_.clear();
    lowerNames_.reserve(read_.size());
    for (const auto& c : read_) lowerNames_.push_back(QString::fromStdString(c->name).toLower());
  }
  const QString lower = keyword.toLower();
  bl::ChannelList out;
  for (std::size_t i = 0; i < read_.size(); ++i)
    if (pickable(read_[i]->type) && (lower.isEmpty() || lowerNames_[i].contains(lower))) out.push_back(read_[i]);
  return out;
}

QCoro::Task<QVariantList> ChannelListSearch::fetchPage(QVariantList, QString keyword,
                                                       components::SearchPagination page) {
  const bl::ChannelList all = matches(keyword);
  QVariantList out;
  // Pages count from 1: page 3 of size 20 starts at index 40 and ends at 59. A page below 1 is
  // taken as 1 and a size below 1 as 1, while a start past the end yields an empty list.
  const std::size_t from = std::size_t(std::max(0, page.page - 1)) * std::size_t(std::max(1, page.size));
  for (std::size_t i = from; i < all.size() && i < from + std::size_t(std::max(1, page.size)); ++i) {
    const auto& c = *all[i];
    // isCategory is false in these rows, as matches has already dropped categories.
    out.push_back(QVariantMap{{QStringLiteral("channelId"), QString::fromStdString(c.channelId)},
                              {QStringLiteral("name"), QString::fromStdString(c.name)},
                              {QStringLiteral("type"), models::channelTypeValue(c.type)},
                              {QStringLiteral("flags"), double(c.flags)},
                              {QStringLiteral("isCategory"), c.type == ChannelType::category}});
  }
  co_return out;
}

// Looks in the list that matches last read, so nothing can be selected before a first search. That
// list is unfiltered, which is why the type is tested again; an unknown id does nothing.
void ChannelListSearch::select(const QString& channelId) {
  for (const auto& channel : read_) {
    if (QString::fromStdString(channel->channelId) != channelId || !pickable(channel->type)) continue;
    emit channelSelected(channelId);
    if (onSelected_) onSelected_(*channel);
    return;
  }
}

// Without a router this returns quietly and the callback is never called. The callback travels in
// the route's extra value beside the location, where bindRoute picks it up.
void openChannelList(const std::string& communityId, const QString& title, routes::ChannelSelected onSelected) {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  routes::ChannelListRoute route;
  route.communityId = QString::fromStdString(communityId);
  route.title = title;
  route.extra = std::move(onSelected);
  router->pushLocation(route.location(), route.extraValue());
}

// ---- the channels visitors may view ----

struct ViewableChannels::Watch {
  provider::Subscription community;
  // Keyed by channel id, so rebuild can carry a subscription over from one channel list to the
  // next.
  std::unordered_map<std::string, provider::Subscription> publics;
};

ViewableChannels::ViewableChannels(QObject* parent)
    : QAbstractListModel(parent), watch_(std::make_unique<Watch>()) {}

ViewableChannels::~ViewableChannels() { *alive_ = false; }

// A flat list: a valid parent is a row, and rows have no children.
int ViewableChannels::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant ViewableChannels::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& r = rows_[std::size_t(index.row())];
  const auto& c = *r.channel;
  switch (role) {
    case KindRole: return r.heading ? QStringLiteral("heading") : QStringLiteral("channel");
    case ChannelIdRole: return QString::fromStdString(c.channelId);
    case NameRole: return QString::fromStdString(c.name);
    case TypeRole: return models::channelTypeValue(c.type);
    case FlagsRole: return double(c.flags);
    case TickedRole: {
      // An id without an entry reads as unticked, which covers the heading rows, since categories
      // get no entry.
      const auto it = values_.find(c.channelId);
      return it != values_.end() && it->second;
    }
    default: return {};
  }
}

QHash<int, QByteArray> ViewableChannels::roleNames() const {
  return {{KindRole, "kind"}, {ChannelIdRole, "channelId"}, {NameRole, "name"},
          {TypeRole, "type"}, {FlagsRole, "flags"},         {TickedRole, "ticked"}};
}

void ViewableChannels::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // The ticks belong to the old community. Cleared here, they are seeded afresh by the rebuild at
  // the end of this method.
  values_.clear();
  initial_.clear();
  watch_->community = {};
  watch_->publics.clear();
  emit communityIdChanged();
  if (auto* root = provider::Container::root(); root && !id.isEmpty()) {
    watch_->community = root->listen(bl::communityProvider(bl::CommunityKey{id.toStdString()}),
                                     [this](const auto*, const auto&) { rebuild(); });
  }
  rebuild();
}

// Recomputes everything from the store: the public watches, the available channels, the ticks for
// new ones, then the rows. It runs on a new community id, on a community change and on a change of
// a channel's public state.
void ViewableChannels::rebuild() {
  auto* root = provider::Container::root();
  bl::CommunityState community;
  if (root && !communityId_.isEmpty()) community = root->read(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}));
  present_ = community.has_value();
  bl::ChannelList available;
  if (community) {
    // Each channel's public test is watched: an everyone overwrite that changes moves the channel in or out.
    std::unordered_map<std::string, provider::Subscription> publics;
    for (const auto& c : community->channels) {
      // Moves an existing subscription across instead of listening again. Those left in the old
      // map belong to channels no longer in the community and go when the map is replaced below.
      auto held = watch_->publics.extract(c->channelId);
      if (!held.empty()) {
        publics.insert(std::move(held));
      } else {
        publics.emplace(c->channelId, root->listen(bl::channelPublicProvider(c->channelId),
                                                   [this](const bool*, const bool&) { rebuild(); }));
      }
    }
    watch_->publics = std::move(publics);
    available = bl::filterGuestAvailableChannels(
        community->channels, [root](const std::string& id) { return root->read(bl::channelPublicProvider(id)); });
  }
  // The form keeps what was ticked; a channel seen for the first time starts from the saved list.
  const auto visibleIds = community ? bl::intersectGuestVisibleChannelIds(available, community->guestVisibleChannels)
                                    : std::vector<std::string>{};
  const std::set<std::string> visible(visibleIds.begin(), visibleIds.end());
  for (const auto& c : available) {
    // An id already in values_ keeps its tick, even if its channel was unavailable for a while and
    // came back. With A saved and B not, A starts on and B off; if the user then ticks B, later
    // rebuilds leave B on.
    if (c->type == ChannelType::category || values_.contains(c->channelId)) continue;
    const bool on = visible.contains(c->channelId);
    values_[c->channelId] = on;
    initial_[c->channelId] = on;
  }
  // available_ and rows_ change only between the begin and end calls, so views drop their old
  // indexes before the row count differs.
  beginResetModel();
  available_ = std::move(available);
  rows_.clear();
  for (const auto& group : bl::groupGuestAvailableChannels(available_)) {
    for (const auto& c : group) {
      if (c->type == ChannelType::category) {
        // A category without a name gets no heading, but the channels of its group are still
        // listed.
        if (!c->name.empty()) rows_.push_back({true, c});
      } else {
        rows_.push_back({false, c});
      }
    }
  }
  endResetModel();
  emit stateChanged();
}

// Counts over available_ rather than values_, because values_ also keeps ticks of channels that
// have since become unavailable. With three ticks and one of those channels gone, the count is 2.
int ViewableChannels::viewableCount() const {
  int n = 0;
  for (const auto& c : available_)
    if (c->type != ChannelType::category)
      if (const auto it = values_.find(c->channelId); it != values_.end() && it->second) ++n;
  return n;
}

QString ViewableChannels::countLine() const { return l10n::tr().viewableChannelsCount(viewableCount()); }

QStringList ViewableChannels::tickedIds() const {
  QStringList out;
  for (const auto& id : bl::selectedGuestVisibleChannelIds(available_, [this](const std::string& id) {
         const auto it = values_.find(id);
         return it != values_.end() && it->second;
       }))
    out << QString::fromStdString(id);
  return out;
}

// Ids without a tick entry, such as those of categories, are ignored. Only the matching row's
// ticked role is announced, so the view keeps its rows, and stateChanged follows for values such
// as the count.
void ViewableChannels::toggle(const QString& channelId) {
  const auto it = values_.find(channelId.toStdString());
  if (it == values_.end()) return;
  it->second = !it->second;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!rows_[i].heading && rows_[i].channel->channelId == it->first)
      emit dataChanged(index(int(i)), index(int(i)), {TickedRole});
  emit stateChanged();
}

design::Pending* ViewableChannels::save() { return design::Pending::fromTask(runSave(), this); }

QCoro::Task<> ViewableChannels::runSave() {
  auto* root = provider::Container::root();
  // A second call during a running save ends here without sending anything, as does one with no
  // community loaded.
  if (!root || !present_ || saving_) co_return;
  std::vector<std::string> ids;
  for (const auto& id : tickedIds()) ids.push_back(id.toStdString());
  // The ticks are copied before the wait because toggle still works during it. If B is ticked
  // while the save runs, initial_ later receives the set without B, matching what was sent.
  const auto sent = values_;
  std::weak_ptr<bool> alive = alive_;
  saving_ = true;
  emit stateChanged();
  bool ok = true;
  try {
    // Named first: a temporary in the awaited expression does not survive the suspension here.
    const auto key = bl::communityProvider(bl::CommunityKey{communityId_.toStdString()});
    auto& community = root->notifier(key);
    auto sending = community.updateGuestVisibleChannels(std::move(ids));
    co_await std::move(sending);
  } catch (const std::exception& e) {
    // The store has shown the service's refusal; the ticks stay for another try.
    log::info(std::string("guest visible channels: ") + e.what());
    ok = false;
  }
  // The model may have been destroyed during the wait, so no member may be touched before this
  // test; the weak pointer itself is a local of the coroutine.
  if (alive.expired()) co_return;
  saving_ = false;
  if (ok) {
    initial_ = sent;
    if (auto* t = design::Toast::instance()) t->success(l10n::tr().successfullySaved());
  }
  emit stateChanged();
  // Emitted last, after saving_ and initial_ are settled, and no member is used afterwards.
  if (ok) emit saved();
}

// Returns without waiting for the dialog to close; an exception from the dialog's task ends up in
// the log. The page receives the community id as an initial property.
void showViewableChannelsDialog(const std::string& communityId) {
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{
      {QStringLiteral("childSource"),
       QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Community/ChannelList/ViewableChannelsPage.qml"))},
      {QStringLiteral("childProperties"),
       QVariantMap{{QStringLiteral("communityId"), QString::fromStdString(communityId)},
                   {QStringLiteral("inDialog"), true}}},
      {QStringLiteral("width"), 480},
      {QStringLiteral("maxHeight"), 660},
      {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0},
                                              {QStringLiteral("right"), 0}, {QStringLiteral("bottom"), 0}}},
      {QStringLiteral("showDialogClose"), true}};
  options.barrierDismissible = true;
  detached(components::showDialogRoute(std::move(options)), "viewable channels dialog");
}

}  // namespace korvella::community_pages
