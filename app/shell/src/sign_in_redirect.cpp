/*
 * Decides whether a navigation goes on, shown by an empty result, or is sent to another location.
 * A signed-out user goes to the login page while the wanted address waits in a process-wide value,
 * which a signed-in visit to a start page later consumes. For a community address the code settles
 * on a channel, reports the selection through callbacks and returns an address rebuilt from the
 * ids. Apart from the waiting address, signInRedirect reaches application state through
 * RedirectContext, which processRedirectContext binds to this process's stores.
 */
#include "app/shell/src/sign_in_redirect.h"

#include <QtCore/QTimer>

#include "app/routes/generated/app_routes.h"
#include "app/routes/src/routes_path.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/http/preferences.h"
#include "router/src/codec.h"

namespace korvella::shell {

provider::ObservableValue<std::optional<QString>>& globalRedirectTarget() {
  static provider::ObservableValue<std::optional<QString>> target;
  return target;
}

bool isOpenWhileSignedOut(const QString& matchedLocation) {
  const QString path = router::splitLocation(matchedLocation).path;
  return routes::openWhileSignedOutPaths().contains(path);
}

// syncFromLocation and badgeAcquired may be left empty; the other callbacks are called without a
// check and must be set, or std::function throws.
std::optional<QString> signInRedirect(const router::RouteState& state, const RedirectContext& context) {
  const QString location = state.matchedLocation;
  const QString uri = state.uri;
  const bool mobileLogin = location == QStringLiteral("/mobile-login");

  if (!context.signedIn()) {
    if (isOpenWhileSignedOut(location)) return std::nullopt;
    // The full address is kept, query included. A second refused link overwrites the first.
    globalRedirectTarget().setValue(uri);
    return QStringLiteral("/login");
  }

  const auto target = globalRedirectTarget().value();
  if (target && !target->trimmed().isEmpty() &&
      (location == QStringLiteral("/") || location == QStringLiteral("/login") || mobileLogin)) {
    // Taken out before it is returned, so one waiting address serves one navigation.
    globalRedirectTarget().setValue(std::nullopt);
    return *target;
  }

  if (routes::HomeRouteSelection::shouldSyncSelectedInRedirect(location, uri) && context.syncFromLocation)
    context.syncFromLocation(location, uri);

  if (!routes::RoutePath::isChannelsHomeUri(uri)) {
    if (mobileLogin) return QStringLiteral("/");
    return std::nullopt;
  }

  // "/channels/5/7" splits into "channels", "5" and "7": the community is at index 1, the channel
  // at index 2. A missing community gives an empty id.
  const QStringList segments = router::splitPath(router::splitLocation(uri).path);
  const QString communityId = segments.value(1);
  std::optional<QString> channelId;
  if (segments.size() > 2 && !segments[2].isEmpty()) channelId = segments[2];

  if (const auto badge = state.query(QStringLiteral("badge_name")); badge && !badge->isEmpty() && context.badgeAcquired)
    context.badgeAcquired(*badge, state.query(QStringLiteral("icon")).value_or(QString()));

  // While the boxes are closed, the channel from the address is accepted unchecked.
  if (context.boxesOpen()) {
    if (!channelId)
      channelId = context.rememberedChannel(communityId);
    else if (!context.channelInCommunity(communityId, *channelId))
      channelId.reset();
    // A remembered channel may have moved to another community since.
    if (channelId && !context.channelInCommunity(communityId, *channelId)) channelId.reset();
    // Reached when the address or the memory gave no usable channel. If 8 is remembered for
    // community 6 but now belongs to 4, it was dropped above and the first text channel of 6 is
    // tried. A foreign channel in the address leads here directly, without a look at the
    // remembered one.
    if (!channelId) channelId = context.firstTextChannel(communityId);
    if (channelId) context.rememberChannel(communityId, *channelId);
  }

  const bool visitor = state.query(QStringLiteral("visitor")) == QStringLiteral("true");
  context.syncSelection({communityId, channelId, visitor});
  if (!visitor) context.storeInitialRoutePath(location);

  // The result carries no query: "/channels/5/9?visitor=true" becomes "/channels/5/9". A location
  // is returned even when it equals the requested one.
  return channelId ? routes::RoutePath::homeChannelLocation(*channelId, communityId)
                   : routes::RoutePath::homeCommunityLocation(communityId);
}

RedirectContext processRedirectContext() {
  RedirectContext c;
  c.signedIn = [] { return !bl::loggedInUserId().empty(); };
  c.boxesOpen = [] { return boxes::Boxes::opened; };
  c.rememberedChannel = [](const QString& communityId) -> std::optional<QString> {
    if (!boxes::Boxes::lastSelectedChannels) return std::nullopt;
    auto id = boxes::Boxes::lastSelectedChannels.get(communityId.toStdString());
    if (!id || id->empty()) return std::nullopt;
    return QString::fromStdString(*id);
  };
  c.rememberChannel = [](const QString& communityId, const QString& channelId) {
    if (!boxes::Boxes::lastSelectedChannels) return;
    // Not awaited: the navigation must not wait for the disk.
    [](std::string community, std::string channel) -> QCoro::Task<> {
      // The strings are parameters, so they live in the coroutine's frame; captures would vanish
      // with the temporary lambda while the write is suspended. A standard exception from the
      // write is dropped, which costs the remembered channel but not the navigation.
      try {
        co_await boxes::Boxes::lastSelectedChannels.put(community, channel);
      } catch (const std::exception&) {
      }
    }(communityId.toStdString(), channelId.toStdString());
  };
  c.channelInCommunity = [](const QString& communityId, const QString& channelId) {
    const auto channel = bl::channelOf(channelId.toStdString());
    return channel && channel->communityId == communityId.toStdString();
  };
  c.firstTextChannel = [](const QString& communityId) -> std::optional<QString> {
    auto* root = provider::Container::root();
    if (!root) return std::nullopt;
    models::CommunityStruct community;
    community.communityId = communityId.toStdString();
    const auto channel = bl::firstTextChannel(community, *root);
    return channel ? std::optional(QString::fromStdString(channel->channelId)) : std::nullopt;
  };
  c.storeInitialRoutePath = [](const QString& location) {
    dal::Preferences::instance().setString(QStringLiteral("initialRoutePath"), location);
  };
  c.syncSelection = [](const routes::HomeRouteSelection& s) { routes::HomeRouteSelectionSync::sync(s); };
  c.syncFromLocation = [](const QString& location, const QString& uri) {
    routes::HomeRouteSelectionSync::syncFromLocation(location, uri);
  };
  c.badgeAcquired = [](const QString& badge, const QString& icon) {
    // After the next frame, so the page it belongs to exists.
    QTimer::singleShot(16, [badge, icon] {
      // The timer fires after the redirect has returned, hence the names captured by value.
      GlobalEvents::instance().fire(
          GlobalEventBadgeAcquired{.badgeName = badge.toStdString(), .icon = icon.toStdString()});
    });
  };
  return c;
}

}  // namespace korvella::shell
