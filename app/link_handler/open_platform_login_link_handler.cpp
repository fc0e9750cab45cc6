/*
 * Recognises a sign-in link by its query alone, whatever its host or path, and opens the
 * confirmation page with the three values found there. canHandle stores the decoded values in the
 * handler and onHandle reads them back without looking at the link, so canHandle must have
 * accepted that same link last.
 */
#include <QtCore/QUrlQuery>

#include "app/link_handler/link_route.h"
#include "app/routes/generated/app_routes.h"

namespace korvella::links {

bool OpenPlatformLoginLinkHandler::canHandle(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QUrlQuery query(url);
  if (!query.hasQueryItem(QStringLiteral("c")) || !query.hasQueryItem(QStringLiteral("g")) ||
      !query.hasQueryItem(QStringLiteral("site_name")))
    return false;
  c = query.queryItemValue(QStringLiteral("c"), QUrl::FullyDecoded);
  g = query.queryItemValue(QStringLiteral("g"), QUrl::FullyDecoded);
  siteName = query.queryItemValue(QStringLiteral("site_name"), QUrl::FullyDecoded);
  return true;
}

QCoro::Task<> OpenPlatformLoginLinkHandler::onHandle(const Context*, QString, bool replacePage) {
  router::Router* router = resolvedPorts().router();
  if (!router) co_return;
  routes::OpenPlatformLoginConfirmationRoute route;
  route.c = c;
  route.g = g;
  route.siteName = siteName;
  openRoute(*router, route, replacePage);
}

}  // namespace korvella::links
