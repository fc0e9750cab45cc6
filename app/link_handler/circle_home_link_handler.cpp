/*
 * Builds links to a community's circle home, recognises them and opens the page. circleHome holds
 * all the parsing: canHandle asks whether it succeeds and onHandle runs it again for the two ids.
 */
#include "app/link_handler/link_handlers.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/env.h"

namespace korvella::links {

namespace {

// Community id and circle channel id of a circle-home link on the web host of any environment.
std::optional<std::pair<QString, QString>> circleHome(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  if (!url.isValid() || !bl::UriX::isHttpOrHttps(url)) return std::nullopt;
  const QString host = url.host().toLower();
  bool known = false;
  // Any configured environment's web host will do, not just the current one's, so a link copied in
  // one environment opens in another. Rows without a web host are skipped.
  for (const auto& row : dal::hostConfig().tables)
    known = known || (!row.webHost.isEmpty() && QUrl(row.webHost).host().toLower() == host);
  if (!known) return std::nullopt;
  const QStringList s = bl::UriX::nonEmptyPathSegments(url);
  // "/channels/12/circle/34" gives {"12", "34"}; a fifth segment or an id that is not numeric is
  // refused.
  if (s.size() != 4 || (s[0] != QLatin1String("channel") && s[0] != QLatin1String("channels")) ||
      !bl::UriX::isNumericPathSegment(s[1]) || s[2] != QLatin1String("circle") || !bl::UriX::isNumericPathSegment(s[3]))
    return std::nullopt;
  return std::pair{s[1], s[3]};
}

}  // namespace

// Uses the current environment's host, which must include its http or https scheme for circleHome
// to accept the link again.
QString CircleHomeLinkHandler::getLink(const QString& communityId, const QString& channelId) {
  return dal::getWebHost() + QStringLiteral("/channels/") + communityId + QStringLiteral("/circle/") + channelId;
}

bool CircleHomeLinkHandler::canHandle(const QString& link) { return circleHome(link).has_value(); }

QCoro::Task<> CircleHomeLinkHandler::onHandle(const Context*, QString link, bool replacePage) {
  const auto ids = circleHome(link);
  router::Router* router = resolvedPorts().router();
  if (!ids || !router) co_return;
  routes::CircleHomePageRoute route;
  route.communityId = ids->first;
  route.circleId = ids->second;
  co_await routes::open(*router, route, replacePage);
}

}  // namespace korvella::links
