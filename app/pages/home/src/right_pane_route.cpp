#include "app/pages/home/src/right_pane_route.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <array>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"

namespace korvella::home {

RightPaneView rightPaneView(const QString& routeName, const QString& selectedCommunityId,
                            const QString& selectedChannelId) {
  static constexpr std::array<const char*, 8> kChatPaneRoutes{
      "HomeRoute",       "HomeFollowByCommunityIdRoute", "HomeChannelRoute",          "DirectMessageRoute",
      "GroupChatMessageRoute", "NotificationMessageRoute", "CommunityExplorePageRoute",
      "CommunityExplorePageResultRoute"};
  if (routeName.isEmpty()) return RightPaneView::chatPanes;
  if (std::any_of(kChatPaneRoutes.begin(), kChatPaneRoutes.end(),
                  [&](const char* name) { return routeName == QLatin1String(name); }))
    return RightPaneView::chatPanes;
  if (routeName == QLatin1String("FriendRoute")) {
    const bool conversation = selectedCommunityId == QLatin1String("dm") && !selectedChannelId.isEmpty() &&
                              selectedChannelId != QLatin1String("fl");
    return conversation ? RightPaneView::chatPanes : RightPaneView::routePage;
  }
  return RightPaneView::routePage;
}

HomeRightPaneRoute::HomeRightPaneRoute(QObject* parent) : QObject(parent) {
  if (router::Router* router = utils::rootRouter())
    watch_ = connect(router, &router::Router::configurationChanged, this, &HomeRightPaneRoute::read);
  read();
}

void HomeRightPaneRoute::read() {
  QString name, location, fullPath, parameters;
  QUrl screen;
  if (const router::Router* router = utils::rootRouter()) {
    const auto& stack = router->configuration();
    const auto top = std::find_if(stack.rbegin(), stack.rend(), [](const router::StackEntry& e) {
      return !e.match.isError() && e.match.shell != nullptr;
    });
    if (top != stack.rend()) {
      const auto& state = top->match.state;
      name = top->match.node->name;
      location = state.matchedLocation;
      fullPath = state.fullPath;
      QStringList keys = state.pathParameters.keys();
      keys.sort();
      QStringList lines;
      for (const auto& k : keys) lines << k + QStringLiteral(": ") + state.pathParameters.value(k);
      parameters = lines.join(QLatin1Char('\n'));
      // A route whose screen follows the layout reads it now, as the page stack does.
      screen = routes::builtScreens().value(router::screenOf(*top->match.node));
    }
  }
  if (name == routeName_ && location == location_ && screen == screen_ && parameters == parameters_) return;
  routeName_ = name;
  location_ = location;
  fullPath_ = fullPath;
  parameters_ = parameters;
  screen_ = screen;
  emit changed();
}

}  // namespace korvella::home
