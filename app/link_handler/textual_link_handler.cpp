/*
 * Shows the link's text unchanged on a result page opened through the router, or does nothing
 * without a router.
 */
#include "app/link_handler/link_route.h"
#include "app/routes/generated/app_routes.h"

namespace korvella::links {

QCoro::Task<> TextualLinkHandler::onHandle(const Context*, QString link, bool replacePage) {
  router::Router* router = resolvedPorts().router();
  if (!router) co_return;
  routes::TextualQrCodeResultRoute route;
  route.content = link;
  openRoute(*router, route, replacePage);
}

}  // namespace korvella::links
