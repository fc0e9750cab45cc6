/*
 * Opens conversations, channels and circles, choosing by router::platform() between the landscape
 * home pane and a page on the stack. Both pushSingleTask overloads reduce their route to a
 * location and an extra for openConversation, which also schedules the action that
 * setSwitchHomeToConversationList stored. The coroutines answer none at once when they go or
 * replace, and wait for the page's result only when they push.
 */
#include "app/routes/src/navigation_helpers.h"

#include <QtCore/QTimer>

#include "app/routes/src/routes_path.h"

namespace korvella::routes {

namespace {

// The one process-wide slot, built on first use and empty until an action is installed.
std::function<void()>& switchHome() {
  static std::function<void()> action;
  return action;
}

void openConversation(router::Router& router, const QString& location, const std::any& extra) {
  if (router::platform().isLandscape()) {
    router.go(location, extra);
    return;
  }
  // Not cancelled by a later navigation: the switch happens behind the page.
  QTimer::singleShot(200, [] {
    // Read when the timer fires, so an action installed meanwhile still runs; calling an empty
    // std::function would throw.
    if (switchHome()) switchHome()();
  });
  // Direct, group and notification conversations all have "/dm/" in their location, so any of them
  // counts as the page to reuse.
  router::pushSingleTask(router, location, [](const router::RouteMatch& m) {
    return m.state.matchedLocation.contains(QLatin1String("/dm/"));
  });
}

}  // namespace

bool isHomePath(const QString& location) {
  // Only the path is compared, so a query after "/" does not matter.
  if (router::splitLocation(location).path == QLatin1String("/")) return true;
  return RoutePath::isChannelsHomeUri(location);
}

void pushSingleTask(router::Router& router, const DirectMessageRoute& route) {
  openConversation(router, route.location(), route.extraValue());
}

void pushSingleTask(router::Router& router, const GroupChatMessageRoute& route) {
  openConversation(router, route.location(), route.extraValue());
}

void setSwitchHomeToConversationList(std::function<void()> action) { switchHome() = std::move(action); }

void backHomeOrRoute(router::Router& router, const router::MatchPredicate& predicate) {
  router::backHomeOrRoute(router, isHomePath, predicate);
}

QCoro::Task<std::optional<QVariant>> navigateAsVisitor(router::Router& router, const HomeChannelRoute& route,
                                                       bool replace) {
  // A local of the coroutine, so the text outlives the wait on push.
  const QString location =
      RoutePath::withVisitorQuery(RoutePath::homeChannelLocation(route.channelId, route.communityId));
  if (replace) {
    router.pushReplacement(location);
    co_return std::nullopt;
  }
  co_return co_await router.push<QVariant>(location);
}

QCoro::Task<std::optional<QVariant>> open(router::Router& router, const QAChannelRoute& route) {
  if (router::platform().isLandscape()) {
    router.go(RoutePath::homeChannelLocation(route.channelId, route.communityId));
    co_return std::nullopt;
  }
  co_return co_await route.push(router);
}

QCoro::Task<std::optional<QVariant>> open(router::Router& router, const NotificationMessageRoute& route) {
  if (router::platform().isLandscape()) {
    route.go(router);
    co_return std::nullopt;
  }
  co_return co_await route.push(router);
}

QCoro::Task<std::optional<QVariant>> open(router::Router& router, const CircleHomePageRoute& route, bool replace) {
  // Landscape is tested first, so replace has no effect there; the circle id takes the channel's
  // place in the location.
  if (router::platform().isLandscape()) {
    router.go(RoutePath::homeChannelLocation(route.circleId, route.communityId));
    co_return std::nullopt;
  }
  if (replace) {
    router.replace(route.location());
    co_return std::nullopt;
  }
  co_return co_await route.push(router);
}

}  // namespace korvella::routes
