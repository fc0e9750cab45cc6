/*
 * Opens the detail page of the activity whose code bl::LinkUtils finds in the link. Both methods
 * extract the code from the link afresh, so no state passes between them.
 */
#include "app/link_handler/link_route.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/utils/link_utils.h"

namespace korvella::links {

bool ActivityLinkHandler::canHandle(const QString& link) {
  return bl::LinkUtils::extractActivityCode(link).has_value();
}

QCoro::Task<> ActivityLinkHandler::onHandle(const Context*, QString link, bool replacePage) {
  const auto code = bl::LinkUtils::extractActivityCode(link);
  router::Router* router = resolvedPorts().router();
  // A missing code, an empty id or an absent router ends the handling without a message.
  if (!code || code->channelId.isEmpty() || code->activityId.isEmpty() || !router) co_return;
  routes::ActivityDetailRoute route;
  route.channelId = code->channelId;
  route.activityId = code->activityId;
  route.isPreview = false;
  openRoute(*router, route, replacePage);
}

}  // namespace korvella::links
