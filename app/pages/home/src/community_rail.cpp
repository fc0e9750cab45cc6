/*
 * Builds the rows of the community rail, tracks what is selected on the home screen, and carries
 * out taps and menu commands. Free functions work out rows, badges, scroll offsets, tap results
 * and locations, and HomeController feeds them from the stores. Selection and community list
 * changes call rebuild() directly, while badge, channel and call changes go through
 * scheduleRebuild(), which merges them. rebuild() signals each value that differs and hands the
 * rows to CommunityRailModel. The store subscriptions need a signed-in user, and watchRows() has
 * to follow each change of communities or channels so that each row keeps its listeners.
 */
#include "app/pages/home/src/community_rail.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "app/global_events/src/session_processors.h"
#include "app/link_handler/link_handlers.h"
#include "app/pages/home/components/src/channel_unread_layout.h"
#include "app/pages/home/src/deleted_channel_call.h"
#include "app/pages/home/src/home_session.h"
#include "app/pages/home/src/jump_community.h"
#include "app/pages/home/src/visitor_mode.h"
#include "app/pages/web_pc/components/settings/src/settings_dialog_opener.h"
#include "app/pages/web_pc/components/settings/src/app_integration_web.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/routes_path.h"
#include "app/src/scheme_links.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/opening/opening_dialogs.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/call_state_extensions.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/http/preferences.h"
#include "data_access_layer/src/models/community.h"
#include "extensions/src/logger.h"
#include "host/src/first_frame_stamp.h"
#include "router/src/page_kind.h"

namespace korvella::home {

namespace {

// The caller drops the returned task, so an exception has to end here in the log; nobody else
// would see it. The link is taken by value because the coroutine may still need it after the
// caller's string is gone.
QCoro::Task<> handleLink(QString link, bool replacePage) {
  try {
    co_await opening::LinkHandler::inApp().handle(nullptr, std::move(link), replacePage);
  } catch (const std::exception& e) {
    log::warning(std::string("AppLink failed: ") + e.what());
  }
}

// The links:: prefix on the inner call is needed, as the bare name would find this wrapper itself.
// The mounted callback goes along so that the work can ask whether the home page still exists.
QCoro::Task<> handleInvitationCode(QString code, std::function<bool()> mounted) {
  try {
    co_await links::handleInvitationCode(std::move(code), std::move(mounted));
  } catch (const std::exception& e) {
    log::warning(std::string("AppLink failed: ") + e.what());
  }
}

// What the link processor reaches through the home page while it lives.
app::SchemeLinkPorts schemeLinkPorts(HomeController* home) {
  app::SchemeLinkPorts ports;
  // The QPointer turns null when the controller is destroyed. A link that finishes late then gets
  // "not mounted" instead of a dangling pointer.
  ports.contextMounted = [page = QPointer<HomeController>(home)] { return !page.isNull(); };
  ports.inAppCanHandle = [](const QString& link) { return links::understandsLink(link); };
  ports.inAppHandle = [](const QString& link, bool replacePage) { handleLink(link, replacePage); };
  // Takes a copy of the callback, so it does not depend on the ports object after this function
  // has returned it.
  ports.handleInvitationCode = [mounted = ports.contextMounted](const QString& code) {
    handleInvitationCode(code, mounted);
  };
  // Without a root container the answer is "not joined".
  ports.isJoinedCommunity = [](const QString& communityId) {
    auto* container = provider::Container::root();
    return container && container->read(bl::communitiesProvider).contains(communityId.toStdString());
  };
  ports.jumpCommunity = [](const QString& communityId) { jumpCommunity(communityId.toStdString()); };
  ports.openWidgetCommunity = [](const QString& communityId) {
    openLandscapeVisitorCommunity(communityId.toStdString());
  };
  // A wallet receive link: the receive page of that address.
  ports.pushReceiveToken = [](const QString& address) {
    routes::WalletReceiveTokenPageRoute route;
    route.addressMapKey = address;
    if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
  };
  return ports;
}

}  // namespace

// Rows keep the order of the list, so row i belongs to communities[i]. The badge and call fields
// keep their defaults here; rebuild() fills them in. Without a selection no row is marked.
std::vector<RailRow> railRows(const std::vector<models::CommunityStruct>& communities,
                              const std::optional<QString>& selectedCommunityId) {
  std::vector<RailRow> rows;
  rows.reserve(communities.size());
  for (const auto& c : communities) {
    RailRow row{QString::fromStdString(c.communityId), QString::fromStdString(c.name), QString::fromStdString(c.icon),
                false};
    row.selected = selectedCommunityId && *selectedCommunityId == row.communityId;
    row.banned = bl::community_ext::isBanned(c);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Any unread message shows the badge, but the number differs: the direct message entry takes
// count, a community takes atCount. With count 5 and atCount 0 a community shows a badge with
// number 0, while the direct message entry shows 5.
RailBadge railBadge(const bl::BadgeStruct& badge, bool dmItem) {
  return {badge.badge || badge.count > 0, dmItem ? badge.count : badge.atCount};
}

// `to` is the place in the finished list, after the item has been taken out. Moving 0 to 2 in A B
// C D first leaves B C D and then gives B C A D. The result is nullopt when nothing would move or
// an index is out of range, so the caller has nothing to save.
std::optional<std::vector<std::string>> movedCommunityOrder(std::vector<std::string> ids, int from, int to) {
  const int n = int(ids.size());
  if (from == to || from < 0 || from >= n || to < 0 || to >= n) return std::nullopt;
  std::string moved = std::move(ids[std::size_t(from)]);
  ids.erase(ids.begin() + from);
  // After the erase the list has n - 1 items, so the largest allowed `to`, n - 1, is the end
  // position and still valid for insert.
  ids.insert(ids.begin() + to, std::move(moved));
  return ids;
}

// Gives the offset that brings a row into view, or nullopt when it is in view already or the rail
// cannot scroll. If rows were 50 high, row 10 would start at 500: with offset 0, a viewport of 400
// and no inset the limit is 376, so the rail goes to 500, or to maxOffset if that is smaller.
std::optional<double> railJumpOffset(int index, double offset, double viewportHeight, double bottomInset,
                                     double maxOffset) {
  if (index < 0 || maxOffset <= 0) return std::nullopt;
  const double top = double(kRailRowExtent) * index;
  // Only the row's top edge is tested. A row cut off at the top counts as out of view, and so does
  // one that starts within the last 24 above the bottom inset.
  if (top < offset || top > offset + viewportHeight - bottomInset - 24) return std::min(maxOffset, top);
  return std::nullopt;
}

// One step of scrolling while the pointer is near an edge. `top` and `bottom` are how deep it is
// inside each edge's band, zero or negative outside. The step grows with the depth: halfway into a
// band gives half the largest step, and a pointer beyond the edge is capped at the full one.
double railAutoScrollOffset(double pointerY, double viewportHeight, double offset, double maxOffset) {
  const double top = kRailAutoScrollBand - pointerY;
  const double bottom = kRailAutoScrollBand - (viewportHeight - pointerY);
  // In a rail shorter than both bands the nearer edge wins.
  double step = 0;
  if (top > 0 && top >= bottom)
    step = -std::min(top, kRailAutoScrollBand);
  else if (bottom > 0)
    step = std::min(bottom, kRailAutoScrollBand);
  step *= kRailAutoScrollMaxStep / kRailAutoScrollBand;
  // std::clamp needs its lower bound not to exceed its upper one, so a negative maxOffset is
  // raised to 0 first.
  return std::clamp(offset + step, 0.0, std::max(0.0, maxOffset));
}

// Collects the indexes of rows with a number, in rising order; a row with only the bare badge is
// left out. Numbers 0, 3, 0, 1 give {1, 3}.
std::vector<int> railMentionRows(const std::vector<RailRow>& rows) {
  std::vector<int> out;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].badgeNumber > 0) out.push_back(int(i));
  return out;
}

// Any id other than the two fixed entries is taken for a community id and appended as it is.
QString railLocation(const QString& itemId) {
  if (itemId == QLatin1String(kDmItemId)) return QStringLiteral("/friend");
  if (itemId == QLatin1String(kExploreItemId)) return QStringLiteral("/community/explore");
  return QStringLiteral("/channels/") + itemId;
}

// True only for a community that was in the previous list and is missing from the next. With B
// selected, {A, B} followed by {A} gives true. The first load has no previous list, and a
// community that was merely previewed was not in it, so neither counts as leaving.
bool selectedCommunityLeft(const std::vector<models::CommunityStruct>* previous,
                           const std::vector<models::CommunityStruct>& next, const QString& selectedId) {
  if (!previous || selectedId.isEmpty()) return false;
  const std::string id = selectedId.toStdString();
  const auto holds = [&id](const std::vector<models::CommunityStruct>& list) {
    return std::any_of(list.begin(), list.end(), [&id](const auto& c) { return c.communityId == id; });
  };
  return holds(*previous) && !holds(next);
}

// A tap on another entry opens that entry's page; a tap on the entry already selected reopens its
// current channel. An empty result means there is nothing to do.
RailTap railTap(const QString& itemId, const QString& selectedId, const std::optional<QString>& selectedChannel) {
  if (itemId.isEmpty()) return {};
  if (itemId != selectedId) return {RailTap::openPage, railLocation(itemId)};
  // For the explore entry the channel part of the selection holds a search keyword (see
  // rebuild()), so it must not be opened as a channel. A blank value and "fl" count as no channel
  // too.
  const QString channel = selectedChannel.value_or(QString()).trimmed();
  if (itemId == QLatin1String(kExploreItemId) || channel.isEmpty() || channel == QLatin1String("fl")) return {};
  return {RailTap::reopenChannel, channel};
}

// A flat list: Qt asks with a valid parent for the children of a row, and a row has none.
int CommunityRailModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant CommunityRailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const RailRow& r = rows_[std::size_t(index.row())];
  switch (role) {
    case CommunityIdRole:
      return r.communityId;
    case NameRole:
      return r.name;
    case IconRole:
      return r.icon;
    case SelectedRole:
      return r.selected;
    case BannedRole:
      return r.banned;
    case BadgeShownRole:
      return r.badgeShown;
    case BadgeNumberRole:
      return r.badgeNumber;
    case InCallRole:
      return r.inCall;
    default:
      return {};
  }
}

// QML delegates bind to these strings, and some differ from the enumerator: SelectedRole is
// "current", InCallRole is "callRunning". A new role needs an entry here as well as a case in
// data().
QHash<int, QByteArray> CommunityRailModel::roleNames() const {
  return {{CommunityIdRole, "communityId"},  {NameRole, "name"},         {IconRole, "icon"},
          {SelectedRole, "current"},         {BannedRole, "banned"},     {BadgeShownRole, "unreadShown"},
          {BadgeNumberRole, "unreadNumber"}, {InCallRole, "callRunning"}};
}

// Picks the smallest update. Equal rows signal nothing, the same ids in the same order only
// refresh their data so that the delegates survive, and anything else, a reorder included, resets
// the model.
void CommunityRailModel::setRows(std::vector<RailRow> rows) {
  if (rows == rows_) return;
  const bool sameIds = rows.size() == rows_.size() &&
                       std::equal(rows.begin(), rows.end(), rows_.begin(),
                                  [](const RailRow& a, const RailRow& b) { return a.communityId == b.communityId; });
  if (sameIds) {
    rows_ = std::move(rows);
    // Two empty lists are equal and have returned above, so count() is at least 1 here and both
    // indexes are valid.
    emit dataChanged(index(0), index(count() - 1));
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
  emit countChanged();
}

// What the controller has to undo when it goes. session stays null unless the controller was built
// with a root container and a signed-in user, and rebuild() and watchRows() use that as their
// test.
struct HomeController::Links {
  std::unique_ptr<HomeSession> session;
  provider::Subscription communities;
  std::uint64_t selection = 0;
  std::uint64_t dmSelection = 0;
  // The list as last delivered. Rail rows are built from it one to one, so a row index from QML is
  // also an index into it, as moveCommunity() and jumpOffset() assume.
  std::vector<models::CommunityStruct> sorted;
  // What the badges and call markers follow: per community, per voice channel, and once each.
  std::unordered_map<std::string, provider::Subscription> badges;
  std::unordered_map<std::string, provider::Subscription> attendees;
  provider::Subscription channels;
  provider::Subscription room;
  provider::Subscription dmBadge;
  provider::Subscription commonSettings;
  GlobalEventSubscription jumps;
  GlobalEventSubscription deletedCall;
};

// Checks a stored path before it is opened again and gives an empty string if it no longer fits.
// "/channels/12/34?x=1" comes back whole when community 12 is joined and channel 34 belongs to it;
// "/channels/12" needs only the community.
QString lastChannelLocation(
    const QString& stored, const std::function<bool(const std::string&)>& joined,
    const std::function<std::optional<std::string>(const std::string& channelId)>& communityOf) {
  const QString path = stored.section(QLatin1Char('?'), 0, 0);
  const QStringList parts = path.split(QLatin1Char('/'));
  // The leading slash makes the first part empty, so a community path has three parts and a
  // channel path four.
  if (parts.size() < 3 || parts.size() > 4 || !parts[0].isEmpty() || parts[1] != QLatin1String("channels")) return {};
  const std::string community = parts[2].toStdString();
  if (community.empty() || !joined || !joined(community)) return {};
  if (parts.size() == 4) {
    const auto owner = communityOf ? communityOf(parts[3].toStdString()) : std::nullopt;
    // An unknown channel has no owner, and an empty optional differs from any string, so it is
    // refused like a channel of another community. A trailing slash gives an empty fourth part and
    // is refused as well.
    if (parts[3].isEmpty() || owner != community) return {};
  }
  // The query was cut off for the check only; the caller gets it back with the path.
  return stored;
}

// The selection listeners are set up in any case, and the store subscriptions only for a signed-in
// user. The rebuild() at the end publishes the selection in both cases.
HomeController::HomeController(QObject* parent) : QObject(parent), links_(std::make_unique<Links>()) {
  // A bot profile's "Add App" on the desktop goes through the app integration dialogs.
  webpc::settings::installAppAddFlow();
  links_->selection = bl::selectedCommunityAndChannel().addListener([this] { rebuild(); });
  links_->dmSelection = bl::selectedDirectMessage().addListener([this] { rebuild(); });
  auto* container = provider::Container::root();
  if (container && !bl::loggedInUserId().empty()) {
    // The session comes before the subscriptions, because watchRows() and the badge part of
    // rebuild() do nothing while it is null.
    links_->session = std::make_unique<HomeSession>(*container);
    // Links that waited for the home screen are handled once the community list has loaded.
    app::SchemeLinks::instance().checkScheme(schemeLinkPorts(this), this);
    links_->communities = container->listen(
        bl::sortedCommunitiesProvider,
        [this](const std::vector<models::CommunityStruct>* previous, const std::vector<models::CommunityStruct>& next) {
          // A community that disappears while it is selected would leave its page open, so the
          // user is sent to the friends page.
          const QString selected = bl::selectedCommunityAndChannel().value().communityId.value_or(QString());
          if (selectedCommunityLeft(previous, next, selected))
            if (auto* router = utils::rootRouter()) router->go(QStringLiteral("/friend"));
          // watchRows() and rebuild() both read links_->sorted, so it has to be replaced before
          // they run.
          links_->sorted = next;
          watchRows();
          rebuild();
        },
        true);
    // For sources whose change only needs fresh rows. They can fire many times in a row, so the
    // rebuild is queued and not run on the spot.
    const auto later = [this](const auto*, const auto&) { scheduleRebuild(); };
    // A new voice channel needs an attendee subscription of its own, hence watchRows() before the
    // rebuild.
    links_->channels = container->listen(bl::channelsProvider, [this](const auto*, const auto&) {
      watchRows();
      scheduleRebuild();
    });
    links_->room = container->listen(bl::currentRoomIdProvider, later);
    links_->dmBadge = container->listen(bl::conversationBadgeProvider, later);
    links_->commonSettings = container->listen(
        bl::commonSettingProvider,
        [this](const auto*, const models::CommonSettingsInfo& next) {
          // A missing setting counts as off, and the signal goes out only on a real change.
          const bool shown = next.discoveryDisplay.value_or(false);
          if (shown == exploreShown_) return;
          exploreShown_ = shown;
          emit exploreShownChanged();
        },
        true);
    links_->jumps = GlobalEvents::instance().subscribe<GlobalEventJumpCommunity>(
        this, [this](const GlobalEventJumpCommunity& e) { emit jumped(QString::fromStdString(e.communityId)); });
    links_->deletedCall = listenDeletedChannelCall(this);
    watchRows();
    // A signed-in start opens on the friends page; the channel the user was in last opens again, once for
    // the start's root container.
    static const provider::Container* restoredFor = nullptr;
    const auto& community = bl::selectedCommunityAndChannel().value().communityId;
    // Restores only when nothing else has been chosen: no selection yet, or the direct message
    // entry. restoredFor is set before the stored path is checked, so a path that fails is not
    // tried again for this container.
    if (restoredFor != container && (!community || *community == QLatin1String("dm"))) {
      restoredFor = container;
      const QString last = lastChannelLocation(
          dal::Preferences::instance().getString(QStringLiteral("initialRoutePath")).value_or(QString()),
          [container](const std::string& communityId) {
            return container->read(bl::communitiesProvider).contains(communityId);
          },
          [](const std::string& channelId) -> std::optional<std::string> {
            const auto channel = bl::channelOf(channelId);
            if (!channel) return std::nullopt;
            return channel->communityId;
          });
      if (!last.isEmpty()) {
        // Set without a signal, as nobody can be connected while the constructor is still running.
        reopeningLastChannel_ = true;
        // The zero timer puts the navigation off until control is back in the event loop, after
        // this constructor has finished. With this as its context it does not fire if the
        // controller is gone by then. The flag stays true until go() has returned.
        QTimer::singleShot(0, this, [this, last] {
          if (auto* router = utils::rootRouter()) router->go(last);
          reopeningLastChannel_ = false;
          emit reopeningLastChannelChanged();
        });
      }
    }
  }
  rebuild();
}

// The selection listeners and store callbacks capture this, so they are ended here by hand. The
// session goes after the subscriptions listed above it, so none of those can call into the
// controller while it is being taken down.
HomeController::~HomeController() {
  bl::selectedCommunityAndChannel().removeListener(links_->selection);
  bl::selectedDirectMessage().removeListener(links_->dmSelection);
  links_->jumps.cancel();
  links_->deletedCall.cancel();
  links_->communities = {};
  links_->badges.clear();
  links_->attendees.clear();
  links_->channels = {};
  links_->room = {};
  links_->dmBadge = {};
  links_->session.reset();
  // Leaving the home screen while still signed in (a full page over the whole stack) keeps the stores open.
  if (bl::loggedInUserId().empty()) disposeHomePage(defaultDisposalSteps());
}

// Brings all published values up to date from the stores. Each one is compared first, so running
// this more often than needed sends no extra signals.
void HomeController::rebuild() {
  const auto& selected = bl::selectedCommunityAndChannel().value().communityId;
  const QString id = selected.value_or(QString());
  if (id != selectedId_) {
    selectedId_ = id;
    emit selectedIdChanged();
  }
  // For the explore entry the channel part of the selection carries the keyword; for any other
  // entry the keyword is empty.
  const QString keyword = id == QLatin1String(kExploreItemId)
                              ? bl::selectedCommunityAndChannel().value().channelId.value_or(QString())
                              : QString();
  if (keyword != exploreKeyword_) {
    exploreKeyword_ = keyword;
    emit exploreKeywordChanged();
  }
  const QString dm = bl::selectedDirectMessage().value().value_or(QString());
  if (dm != selectedDmId_) {
    selectedDmId_ = dm;
    emit selectedDmIdChanged();
  }
  auto rows = railRows(links_->sorted, selected);
  if (auto* container = provider::Container::root(); container && links_->session) {
    std::unordered_set<std::string> inCall = bl::CallStateExtensions::communitiesInCallNow(*container);
    // The user's own call room marks its community whatever the channel's kind.
    if (const auto room = container->read(bl::currentRoomIdProvider)) {
      // Both the entry and the channel pointer in it can be missing. A room that is not in the
      // channel map, or has no community, marks no row.
      const auto* held = container->read(bl::channelsProvider).find(*room);
      if (held && *held && !(*held)->communityId.empty()) inCall.insert((*held)->communityId);
    }
    // The badges are only read here. The subscriptions made in watchRows() are what bring a later
    // change back to this method.
    for (auto& row : rows) {
      const std::string id = row.communityId.toStdString();
      const RailBadge badge = railBadge(container->read(bl::communityBadgeStateProvider(id)), false);
      row.badgeShown = badge.shown;
      row.badgeNumber = badge.number;
      row.inCall = inCall.contains(id);
    }
    const RailBadge dm = railBadge(container->read(bl::conversationBadgeProvider), true);
    if (!(dm == dmBadge_)) {
      dmBadge_ = dm;
      emit dmBadgeChanged();
    }
  }
  // Has to come before setRows(), which takes the rows away by move.
  if (auto mentioned = railMentionRows(rows); mentioned != mentionRows_) {
    mentionRows_ = std::move(mentioned);
    ++mentionRevision_;
    emit mentionRowsChanged();
  }
  rail_.setRows(std::move(rows));
  // The first frame that shows the user's communities: start-up is over (and measured from here).
  static bool homeShown = false;
  // Happens once per process, at the first rebuild that leaves at least one row in the rail; an
  // empty list leaves it waiting.
  if (!homeShown && rail_.count() > 0) {
    homeShown = true;
    for (QWindow* window : QGuiApplication::topLevelWindows())
      if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) {
        host::markHomeShown(quick);
        host::stampNextFrame(quick, "home frame");
      }
  }
}

// Merges a burst into one pass: thirty badge changes handled before the event loop comes round
// lead to a single rebuild.
void HomeController::scheduleRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the rebuild, so a change that arrives during it can queue another one and
        // is not lost.
        rebuildQueued_ = false;
        rebuild();
      },
      Qt::QueuedConnection);
}

// Matches the subscriptions to the current communities and voice channels: missing ones are added,
// those whose id has gone are dropped, and the rest stay as they are. Repeated calls therefore do
// not subscribe twice.
void HomeController::watchRows() {
  auto* container = provider::Container::root();
  if (!container || !links_->session) return;
  const auto later = [this](const auto*, const auto&) { scheduleRebuild(); };
  std::unordered_set<std::string> communities;
  for (const auto& c : links_->sorted) {
    communities.insert(c.communityId);
    if (!links_->badges.contains(c.communityId))
      links_->badges.emplace(c.communityId, container->listen(bl::communityBadgeStateProvider(c.communityId), later));
  }
  std::erase_if(links_->badges, [&](const auto& entry) { return !communities.contains(entry.first); });
  const auto& channels = container->read(bl::channelsProvider);
  // Only voice channels get an attendee listener; the other kinds are skipped.
  for (const auto& [id, channel] : channels)
    if (channel && channel->type == models::ChannelType::voice && !links_->attendees.contains(id))
      links_->attendees.emplace(id, container->listen(bl::callAttendeesProvider(id), later));
  std::erase_if(links_->attendees, [&](const auto& entry) { return !channels.contains(entry.first); });
}

// Sends the complete new order to the user's preferences, not just the move. links_->sorted is
// left alone here, so the rail changes when the sorted list is next delivered.
void HomeController::moveCommunity(int from, int to) {
  std::vector<std::string> ids;
  ids.reserve(links_->sorted.size());
  for (const auto& c : links_->sorted) ids.push_back(c.communityId);
  const auto moved = movedCommunityOrder(std::move(ids), from, to);
  auto* container = provider::Container::root();
  if (!moved || !container) return;
  bl::CommunityOrder order;
  order.reserve(moved->size());
  for (const auto& id : *moved) order.push_back({id});
  // A coroutine started and left to run. The task is a parameter, so it lives in the coroutine's
  // own frame; a capture would die with the temporary lambda at the first suspension. Errors are
  // logged because nobody awaits the result.
  [](QCoro::Task<> task) -> QCoro::Task<> {
    try {
      co_await std::move(task);
    } catch (const std::exception& e) {
      log::warning(std::string("community order update failed: ") + e.what());
    }
  }(container->notifier(bl::userPrefsProvider).userUpdateCommunityOrder(std::move(order)));
}

// -1 tells QML to leave the rail where it is, either because the community is not in the list or
// because its row is in view. Real offsets start at 0, so the two cannot be confused.
double HomeController::jumpOffset(const QString& communityId, double offset, double viewportHeight,
                                  double maxOffset) const {
  const auto& sorted = links_->sorted;
  const auto it = std::find_if(sorted.begin(), sorted.end(),
                               [&](const auto& c) { return c.communityId == communityId.toStdString(); });
  if (it == sorted.end()) return -1;
  return railJumpOffset(int(it - sorted.begin()), offset, viewportHeight, 0, maxOffset).value_or(-1);
}

// Rows count from 0, so -1 stands for no target on that side. The targets come from mentionRows_,
// which means rows with a bare badge are not among them.
QVariantMap HomeController::edgeTargets(double offset, double viewportHeight) const {
  const auto t = applyUnreadEdgeDisplayPolicy(
      fixedExtentUnreadEdgeTargets(mentionRows_, kRailRowExtent, offset, 0, viewportHeight),
      UnreadEdgeDisplayPolicy::both);
  return {{QStringLiteral("above"), t.above.value_or(-1)}, {QStringLiteral("below"), t.below.value_or(-1)}};
}

double HomeController::edgeOffset(int row, bool up, double viewportHeight, double maxOffset) const {
  const double to = fixedExtentUnreadItemOffset(row, up ? UnreadEdgeDirection::up : UnreadEdgeDirection::down,
                                                kRailRowExtent, 0, viewportHeight);
  // When the content is shorter than the viewport maxOffset may be negative; raising it to 0 keeps
  // the clamp's bounds in order.
  return std::clamp(to, 0.0, std::max(0.0, maxOffset));
}

// railTap() decides, and this method carries the decision out. An empty result matches neither
// branch and does nothing.
void HomeController::open(const QString& itemId) {
  // The "dm" entry's open conversation is the selected one of the conversation list.
  const std::optional<QString> channel = itemId == QLatin1String(kDmItemId)
                                             ? bl::selectedDirectMessage().value()
                                             : bl::selectedCommunityAndChannel().value().channelId;
  const RailTap tap = railTap(itemId, selectedId_, channel);
  if (tap.kind == RailTap::reopenChannel) {
    if (auto* container = provider::Container::root()) opening::openChannel(tap.target.toStdString(), *container);
    // The tap took the keyboard from the composer and the conversation stays: its composer takes it back (a
    // newly shown one takes it as it opens).
    GlobalEvents::instance().fire(GlobalEventIMFocus{.channelId = tap.target.toStdString()});
  } else if (tap.kind == RailTap::openPage) {
    // The new entry is selected with no channel before the router moves, so the channel of the
    // entry being left is not carried over to it.
    bl::selectedCommunityAndChannel().setValue({std::nullopt, itemId});
    if (auto* router = utils::rootRouter()) router->go(tap.target);
  }
}

void HomeController::openAppDownload() { opening::showQrDownloadDialog(true); }

void HomeController::openCommunityCreation() {
  if (auto* router = utils::rootRouter()) routes::CreateCommunityWizardRoute{}.push(*router);
}

// Turns a menu command and its ids into a route, or an empty string when the command is unknown or
// lacks an id it needs. The same name can lead to two screens: "notificationSettings" with a
// channel id opens the channel's, with only a community id the community's.
QString channelScreenLocation(const QString& what, const QString& communityId, const QString& channelId) {
  if (what == QLatin1String("notificationSettings") && !channelId.isEmpty())
    return routes::ChannelNotificationSettingsRoute{channelId}.location();
  // The community sheet's screens, for the community itself.
  if (channelId.isEmpty() && !communityId.isEmpty()) {
    if (what == QLatin1String("notificationSettings"))
      return routes::CommunityNotificationSettingsPageRoute{communityId}.location();
    if (what == QLatin1String("communitySettings")) return routes::CommunitySettingsRoute{communityId}.location();
    if (what == QLatin1String("appIntegration")) return routes::AppIntegrationPageRoute{communityId}.location();
    if (what == QLatin1String("createCategory")) return routes::CreateCategoryPageRoute{communityId}.location();
    if (what == QLatin1String("browseChannels")) return routes::BrowseChannelsPageRoute{communityId}.location();
    if (what == QLatin1String("editCommunityProfile"))
      return routes::EditUserCommunityProfileRoute{communityId}.location();
  }
  // For this command channelId carries the id of the category.
  if (what == QLatin1String("categorySettings") && !channelId.isEmpty() && !communityId.isEmpty())
    return routes::CategorySettingsPageRoute{communityId, channelId}.location();
  // The community is required and the channel id optional; it is set on the route only when given,
  // so that an empty id does not end up in the location.
  if (what == QLatin1String("createChannel") && !communityId.isEmpty()) {
    routes::CreateChannelRoute route{communityId};
    if (!channelId.isEmpty()) route.channelId = channelId;
    return route.location();
  }
  // The other way round from "createChannel": here the channel is required and the community
  // optional.
  if (what == QLatin1String("channelSettings") && !channelId.isEmpty()) {
    routes::ChannelSettingsRoute route{channelId};
    if (!communityId.isEmpty()) route.communityId = communityId;
    return route.location();
  }
  if (what == QLatin1String("invite") && !communityId.isEmpty()) {
    routes::CommunityInvitePageRoute route{communityId};
    if (!channelId.isEmpty()) route.channelId = channelId;
    return route.location();
  }
  if (what == QLatin1String("joinCommunity")) return routes::JoinExistingCommunityRoute{}.location();
  if (what == QLatin1String("appeal") && !communityId.isEmpty()) {
    return routes::RoutePath::banAppealLocation(models::FeedbackSource::communityBanned, communityId);
  }
  return {};
}

// Builds the sheet with a title bar above a placeholder body. The ids reach the body as one text
// with a line for each: circle 9 in community 7 gives "circle-id=9" and, below it,
// "community-id=7".
routes::ModalSheetRoute circleManagementSheet(const QString& communityId, const QString& circleId) {
  routes::ModalSheetRoute sheet;
  sheet.showDragHandle = true;
  const QString title = l10n::tr().channelMenuCircleManagement();
  sheet.extra.appBar =
      routes::QmlView{QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/SheetTitleBar.qml")),
                      {{QStringLiteral("options"), QVariantMap{{QStringLiteral("title"), title}}}}};
  sheet.extra.body =
      routes::QmlView{QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Router/qml/PlaceholderPage.qml")),
                      {{QStringLiteral("routeName"), QStringLiteral("CircleManagementWidget")},
                       {QStringLiteral("fullPath"), sheet.location()},
                       {QStringLiteral("parameters"),
                        QStringLiteral("circle-id=") + circleId + QStringLiteral("\ncommunity-id=") + communityId},
                       // The placeholder has no size of its own; a sheet's content is at least 360 wide.
                       {QStringLiteral("implicitWidth"), 360},
                       {QStringLiteral("implicitHeight"), 240}}};
  return sheet;
}

// Tries the landscape dialogs first, then the circle sheet, and leaves the rest to
// channelScreenLocation(). In portrait the same settings commands fall through to their full-page
// routes.
void HomeController::openChannelScreen(const QString& what, const QString& communityId, const QString& channelId) {
  // On the desktop a channel's and a category's settings are the settings dialog.
  if (router::platform().isLandscape() && !channelId.isEmpty()) {
    using webpc::settings::Settings;
    if (what == QLatin1String("channelSettings")) {
      webpc::settings::showUserSettingsDialog(Settings::channelInfo, Settings::channelSettings, channelId, communityId);
      return;
    }
    if (what == QLatin1String("categorySettings")) {
      webpc::settings::showUserSettingsDialog(Settings::categoryInfo, Settings::categorySettings, channelId,
                                              communityId);
      return;
    }
  }
  // App integration belongs to the community as a whole, so this dialog is used only when no
  // channel id is given.
  if (router::platform().isLandscape() && channelId.isEmpty() && what == QLatin1String("appIntegration")) {
    using webpc::settings::Settings;
    webpc::settings::showUserSettingsDialog(Settings::appIntegration, Settings::communitySettings, {}, communityId);
    return;
  }
  // Handled before the location lookup, which has no entry for this name. channelId carries the
  // circle's id here.
  if (what == QLatin1String("circleManagement")) {
    if (auto* router = utils::rootRouter()) {
      const auto sheet = circleManagementSheet(communityId, channelId);
      // The title bar and body travel in the extra value, so both it and the location have to be
      // handed to the router.
      router->pushLocation(sheet.location(), sheet.extraValue());
    }
    return;
  }
  const QString location = channelScreenLocation(what, communityId, channelId);
  // A command without a screen is only logged, and the user stays where they are.
  if (location.isEmpty()) {
    log::info("[Home] no screen for " + what.toStdString());
    return;
  }
  if (auto* router = utils::rootRouter()) router->pushLocation(location);
}

void HomeController::openAccountSettings() {
  if (auto* router = utils::rootRouter()) router->pushLocation(QStringLiteral("/settings/account"));
}

// Empty while nobody is signed in.
QString HomeController::signedInUserId() const { return QString::fromStdString(bl::loggedInUserId()); }

void HomeController::openProfileEditing() {
  if (auto* router = utils::rootRouter()) router->pushLocation(QStringLiteral("/edit_profile_page"));
}

// Signing out can outlive this controller. The callback holds a QPointer and answers false once
// the controller is gone, so no raw this is kept for later.
void HomeController::signOut() {
  global_events::webLogout(true, [self = QPointer<HomeController>(this)] { return !self.isNull(); });
}

}  // namespace korvella::home
