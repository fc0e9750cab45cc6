/*
 * Turns http and https links to the site's own hosts into router locations, so that they open
 * inside the app. canHandle runs the matcher and keeps the location it yields, which onHandle then
 * passes to the router, so the two must run in that order for the same link. The matcher checks
 * scheme, host and path in turn, and a failed check yields no location and leaves the link
 * unclaimed.
 */
#include <QtCore/QRegularExpression>

#include "app/link_handler/link_handlers.h"
#include "data_access_layer/src/http/env.h"
#include "router/src/router.h"

namespace korvella::links {

namespace {

// The screens a link from anyone may open. Everything else on the site (web views, mini programs, calls,
// sign-in of other sites, wallet pages, the dialogs) goes on down the chain.
const QRegularExpression& allowedLocations() {
  // Every [^/]+ takes one non-empty segment and the anchors demand the whole path: /dm/42 passes,
  // /dm/ and /dm/42/x do not. The empty first alternative lets / itself through.
  static const QRegularExpression pattern(QStringLiteral(
      "^/(?:"
      "|channels/[^/]+|channels/[^/]+/[^/]+|channels/[^/]+/circle/[^/]+"  // home, community, channel, circle home
      "|dm/[^/]+|dm/group/[^/]+"                                          // conversations
      "|friend|community/explore"
      "|channel/qa/[^/]+/[^/]+"                                           // question-and-answer channel
      "|question_detail|question_detail_id|question_detail_landscape|answer_detail"
      "|activity_detail/[^/]+/[^/]+"
      "|invitation-page|qr-code/invite/[^/]+"
      "|user-agreement-page|privacy-agreement-page|my-stickers"
      "|circle_search_page"                                               // reads the posts already held
      "|category-notification-settings-page"                              // an empty page; sends nothing
      "|security-level-management-page|tissue-transformation-page"        // their buttons send nothing
      ")$"));
  return pattern;
}

}  // namespace

const WebDeepLinkMatcher& WebDeepLinkMatcher::defaultMatcher() {
  static const WebDeepLinkMatcher matcher([] {
    QSet<QString> hosts;
    // QUrl finds no host in a bare name without a scheme, so such a row is skipped. The set is
    // built once, on first use.
    for (const auto& row : dal::hostConfig().tables)
      if (const QString host = QUrl(row.webHost).host().toLower(); !host.isEmpty()) hosts.insert(host);
    return hosts;
  }());
  return matcher;
}

QString WebDeepLinkMatcher::normalizePath(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("/");
  QString out;
  out.reserve(path.size() + 1);
  // Runs of slashes shrink to one, so //dm///42 becomes /dm/42. A trailing slash stays.
  for (const QChar ch : path)
    if (ch != QLatin1Char('/') || !out.endsWith(QLatin1Char('/'))) out.append(ch);
  if (!out.startsWith(QLatin1Char('/'))) out.prepend(QLatin1Char('/'));
  return out;
}

bool WebDeepLinkMatcher::isWebDeepLink(const QUrl& uri) const {
  const QString scheme = uri.scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return false;
  if (!hosts_.contains(uri.host().toLower())) return false;
  const QString path = normalizePath(uri.path(QUrl::FullyEncoded));
  // The prefix ends in a slash, so /.well-known/x is refused here while /.well-knownx is not.
  return path != QLatin1String("/.well-known") && !path.startsWith(QLatin1String("/.well-known/"));
}

bool WebDeepLinkMatcher::isAllowedLocation(const QString& path) { return allowedLocations().match(path).hasMatch(); }

std::optional<QString> WebDeepLinkMatcher::toRouterLocation(const QUrl& uri) const {
  if (!isWebDeepLink(uri)) return std::nullopt;
  const QString path = normalizePath(uri.path(QUrl::FullyEncoded));
  if (!isAllowedLocation(path)) return std::nullopt;
  QString location = path;
  const QString text = uri.toString(QUrl::FullyEncoded);
  // hasQuery rules out a ? that belongs to the fragment, as in /friend#a?b. With both parts,
  // /dm/42?tab=1#top gives /dm/42?tab=1, and a bare /friend? gives /friend.
  if (const qsizetype mark = text.indexOf(QLatin1Char('?')); uri.hasQuery() && mark >= 0) {
    QString query = text.mid(mark + 1);
    if (const qsizetype hash = query.indexOf(QLatin1Char('#')); hash >= 0) query.truncate(hash);
    if (!query.isEmpty()) location += QLatin1Char('?') + query;
  }
  return location;
}

bool WebDeepLinkHandler::canHandle(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  location = url.isValid() ? matcher_.toRouterLocation(url) : std::nullopt;
  return location.has_value();
}

QCoro::Task<> WebDeepLinkHandler::onHandle(const Context*, QString link, bool replacePage) {
  std::optional<QString> target = location;
  // The link is parsed again only when canHandle left no location.
  if (!target) target = matcher_.toRouterLocation(QUrl(link, QUrl::StrictMode));
  router::Router* router = resolvedPorts().router();
  if (!target || !router) co_return;
  if (replacePage)
    router->go(*target);
  else
    router->pushLocation(*target);
}

}  // namespace korvella::links
