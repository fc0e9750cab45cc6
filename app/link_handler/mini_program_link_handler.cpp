/*
 * Turns a mini-program link into an ordinary web address and opens it, in a window of its own on a
 * landscape layout and as a routed page otherwise. canHandle accepts by prefix and rewrite swaps
 * the scheme. onHandle then joins the address with the ids set on the handler, falling back to the
 * caller's context for a community or channel left empty.
 */
#include "app/link_handler/link_route.h"
#include "app/routes/generated/app_routes.h"
#include "data_access_layer/src/http/env.h"
#include "router/src/page_kind.h"

namespace korvella::links {

bool MiniProgramLinkHandler::canHandle(const QString& link) {
  // Every string starts with the empty string, so without the isEmpty test an unset host would
  // make this handler claim each link it is offered.
  const QString bots = dal::getRobotHost();
  return link.startsWith(QLatin1String("mps://")) || link.startsWith(QLatin1String("mp://")) ||
         (!bots.isEmpty() && link.startsWith(bots));
}

QUrl MiniProgramLinkHandler::rewrite(const QString& link) {
  QUrl url(link);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("mps"))
    url.setScheme(QStringLiteral("https"));
  else if (scheme == QLatin1String("mp"))
    url.setScheme(QStringLiteral("http"));
  return url;
}

QCoro::Task<> MiniProgramLinkHandler::onHandle(const Context* context, QString link, bool replacePage) {
  const LinkPorts ports = resolvedPorts();
  const QString url = rewrite(link).toString(QUrl::FullyEncoded);
  QString community = communityId, channel = channelId;
  if (community.isEmpty() && context && context->communityId) community = *context->communityId;
  if (channel.isEmpty() && context && context->channelId) channel = *context->channelId;
  if (router::platform().isLandscape()) {
    // Only a caller that names its bot hands the page who is signed in and the community.
    co_await ports.openMiniProgramWindow(botId, channel, community, title, url, !botId.isEmpty());
    co_return;
  }
  router::Router* router = ports.router();
  if (!router) co_return;
  routes::MiniProgramWebviewPageRoute route;
  route.url = url;
  if (!community.isEmpty()) route.communityId = community;
  if (!channel.isEmpty()) route.channelId = channel;
  if (!botId.isEmpty()) route.botId = botId;
  if (!title.isEmpty()) route.title = title;
  openRoute(*router, route, replacePage);
}

}  // namespace korvella::links
