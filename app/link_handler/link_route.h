// The one way the actions open their typed routes.
#pragma once

#include "app/link_handler/link_handlers.h"
#include "router/src/router.h"

namespace korvella::links {

template <class R>
void openRoute(router::Router& router, const R& route, bool replace) {
  if (replace)
    router.replace(route.location(), route.extraValue());
  else
    router.pushLocation(route.location(), route.extraValue());
}

}  // namespace korvella::links
