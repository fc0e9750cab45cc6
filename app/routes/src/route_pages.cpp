/*
 * Decides how mini-programs are presented and builds the in-app browser's pages and addresses. The
 * four browser pages end in webPage, which passes title and address on as screen arguments. The
 * agreement addresses hang on productWebSite, which falls back to the current environment's hosts.
 */
#include "app/routes/src/route_pages.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/http/env.h"

namespace korvella::routes {

namespace {

// The standard page of the in-app browser, naming what it will load.
router::PageSpec webPage(const QString& title, const QString& url) {
  router::PageSpec page;
  page.screenArguments = {{QStringLiteral("title"), title}, {QStringLiteral("url"), url}};
  return page;
}

// The environment's number is the index into the host tables, so their order must match dal::Env.
// Until an environment is assigned, prod is used.
const dal::EnvHosts& currentHosts() {
  const auto& config = dal::hostConfig();
  return config.tables[static_cast<std::size_t>(dal::envAssigned() ? dal::env() : dal::Env::prod)];
}

}  // namespace

router::PageSpec miniProgramPage(const router::RouteState& state, const std::any&) {
  const QUrl address(state.pathParameters.value(QStringLiteral("url")));
  // Taken from the query inside the "url" path parameter, not from the location's own query. The
  // match is exact, so "Compact" ends as the full-screen dialog.
  const QString mode = QUrlQuery(address).queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded);
  router::PageSpec page;
  if (mode == QLatin1String("compact") || mode == QLatin1String("fullsize")) {
    page.kind = router::PageKind::modalSheet;
    page.sheet = mode == QLatin1String("compact") ? router::SheetForm::compact : router::SheetForm::fullsize;
    page.swipeDismissible = false;  // only a tap on the barrier closes it
    page.dialog.barrierDismissible = true;
    return page;
  }
  page.fullscreenDialog = true;
  return page;
}

models::QuestionPostPtr questionModelFromIds(const QString& channelId, const QString& postId) {
  auto q = std::make_shared<models::QuestionPostModel>();
  q->postId = postId.toStdString();
  q->channelId = channelId.toStdString();
  return q;
}

QString productWebSite() {
  // Read on each call, so a change of the variable takes effect without a restart.
  const QString configured = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KORVELLA_WEB_SITE"));
  const QUrl url(configured);
  // A bare host name parses as a path without a scheme and is passed over. From an accepted value
  // the path, query, fragment and trailing slash are cut, so callers can append "/docs/..."
  // without doubling the slash.
  if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
      !url.host().isEmpty())
    return url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
  return currentHosts().officialWebHost;
}

QString userAgreementUrl() { return productWebSite() + QStringLiteral("/docs/agreement"); }
QString privacyAgreementUrl() { return productWebSite() + QStringLiteral("/docs/privacy"); }

QString twitterLoginUrl() {
  // Before an environment is assigned, the configured desktop origin stands in for the API host.
  const QString host = dal::envAssigned() ? dal::apiHost() : dal::hostConfig().desktopApiOrigin;
  return host + QStringLiteral("/v1/auth/x");
}

router::PageSpec webViewPage(const router::RouteState& state, const std::any&) {
  // A missing query value becomes empty text, so the page still opens.
  return webPage(state.query(QStringLiteral("page-title")).value_or(QString()),
                 state.query(QStringLiteral("web-url")).value_or(QString()));
}
router::PageSpec userAgreementPage(const router::RouteState&, const std::any&) {
  return webPage(l10n::tr().userAgreement(), userAgreementUrl());
}
router::PageSpec privacyAgreementPage(const router::RouteState&, const std::any&) {
  return webPage(l10n::tr().privacyPolicy(), privacyAgreementUrl());
}
router::PageSpec twitterLoginPage(const router::RouteState&, const std::any&) {
  // The service's own name: not localised.
  return webPage(QStringLiteral("X"), twitterLoginUrl());
}

}  // namespace korvella::routes
