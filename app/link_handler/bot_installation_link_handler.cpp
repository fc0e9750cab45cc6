/*
 * Opens the page that adds a bot to a community, with the bot's client id taken from the link.
 * canHandle stores the id in clientId and onHandle reads it from there, ignoring its link
 * argument, so canHandle must run first on the same object.
 */
#include "app/link_handler/link_handlers.h"
#include "app/link_handler/link_route.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/utils/link_utils.h"

namespace korvella::links {

bool BotInstallationLinkHandler::canHandle(const QString& link) {
  const std::optional<QString> id = bl::LinkUtils::extractBotClientId(QUrl(link, QUrl::StrictMode));
  // A link that does not match empties the id left by an earlier one.
  clientId = id.value_or(QString());
  return id.has_value();
}

QCoro::Task<> BotInstallationLinkHandler::onHandle(const Context* context, QString, bool replacePage) {
  router::Router* router = resolvedPorts().router();
  if (!router) co_return;
  routes::AppAddPageRoute route;
  route.botId = clientId;
  if (context && !context->isDm()) {
    route.initializeCommunityId = context->communityId;
  } else {
    // A link read where no community is known (a message row without one) adds to the community on screen.
    const std::optional<QString> current = bl::selectedCommunityAndChannel().value().communityId;
    // "dm" and "explore" are selections that name no community, so with them the page opens
    // without one preset.
    if (current && !current->isEmpty() && *current != QLatin1String("dm") && *current != QLatin1String("explore"))
      route.initializeCommunityId = *current;
  }
  route.source = routes::AppAddSource::botProfile;
  openRoute(*router, route, replacePage);
}

}  // namespace korvella::links
