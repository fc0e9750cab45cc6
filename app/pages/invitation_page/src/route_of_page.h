// The route of the page with `pageKey` on the root router's stack, when it is a `Route`; else null. The screens
// read their parameters and extra value from it once, when they start.
#pragma once

#include <QtCore/QString>

#include <any>

#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"

namespace korvella::pages {

template <class Route>
const Route* routeOfPage(const QString& pageKey) {
  router::Router* router = utils::rootRouter();
  if (pageKey.isEmpty() || !router) return nullptr;
  for (const auto& entry : router->configuration())
    if (entry.pageKey == pageKey) return std::any_cast<Route>(&entry.match.route);
  return nullptr;
}

}  // namespace korvella::pages
