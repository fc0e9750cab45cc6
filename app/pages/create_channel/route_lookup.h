// The newest page of a route in the root router's stack: a page reads its own route once it is shown.
#pragma once

#include <any>

#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"

namespace korvella::app::create_channel {

template <class Route>
const Route* findRoute() {
  router::Router* router = utils::rootRouter();
  if (!router) return nullptr;
  const auto& stack = router->configuration();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (const auto* r = std::any_cast<Route>(&it->match.route)) return r;
  return nullptr;
}

}  // namespace korvella::app::create_channel
