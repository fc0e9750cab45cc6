// Opening conversations as a single task, going back home, and opening a
// channel as a visitor.
#pragma once

#include <functional>
#include <optional>

#include <QtCore/QVariant>

#include "app/routes/generated/app_routes.h"
#include "router/src/route_stack.h"

namespace korvella::routes {

// True for "/" and for community and channel locations with numeric ids.
bool isHomePath(const QString& location);

// On the desktop the conversation goes into the home frame's pane; elsewhere
// it replaces the conversation page already on the stack, if any.
void pushSingleTask(router::Router& router, const DirectMessageRoute& route);
void pushSingleTask(router::Router& router, const GroupChatMessageRoute& route);

// Switches the mobile home screen behind to the conversation list; the home
// package installs it. Runs 200 ms after a single-task opening.
void setSwitchHomeToConversationList(std::function<void()> action);

void backHomeOrRoute(router::Router& router, const router::MatchPredicate& predicate = {});

// The top page's typed route, or none: a screen being created reads its own route this way.
template <class R>
std::optional<R> topRoute(const router::Router* router) {
  if (!router || router->configuration().empty()) return std::nullopt;
  if (const auto* route = std::any_cast<R>(&router->configuration().back().match.route)) return *route;
  return std::nullopt;
}

// Opens the channel with "visitor=true"; pushes and answers its result, or
// replaces the top page and answers none at once.
QCoro::Task<std::optional<QVariant>> navigateAsVisitor(router::Router& router, const HomeChannelRoute& route,
                                                       bool replace);

// Open by platform: on the desktop the channel shows in the home pane and the
// result is none at once; elsewhere the route is pushed.
QCoro::Task<std::optional<QVariant>> open(router::Router& router, const QAChannelRoute& route);
QCoro::Task<std::optional<QVariant>> open(router::Router& router, const NotificationMessageRoute& route);
// replace: the top page is replaced by the location (no extra) and the result is none.
QCoro::Task<std::optional<QVariant>> open(router::Router& router, const CircleHomePageRoute& route, bool replace);

}  // namespace korvella::routes
