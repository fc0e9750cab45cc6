/*
 * Connects the QML pages of the add flow with the typed routes. A page asks `routeOf` for its
 * arguments, found through the page key on one of its parent items, and gets plain values with the
 * app as JSON text. It hands those values back to `pushAddPage` or `pushInstallPage`, which
 * rebuild a route and push it without waiting for its result. The remaining methods leave the flow
 * for a chat, channel or community, or prepare text and app data for display.
 */
#include "robot_pages.h"

#include <QtQuick/QQuickItem>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/pages/invitation_page/src/route_of_page.h"
#include "app/pages/robot/bot_add.h"
#include "app/pages/robot/components/src/app_market_model.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/detached_task.h"
#include "provider/src/provider.h"

namespace korvella::robot {

namespace {

QString pageKeyOf(QQuickItem* item) {
  // The search starts at the item itself and stops at the nearest page above it. A null item, or
  // one outside any page, gives an empty key.
  for (; item; item = item->parentItem())
    if (item->objectName().startsWith(QLatin1String("page_"))) return item->property("pageKey").toString();
  return {};
}

QString jsonOf(const std::optional<models::RobotListResult>& app) {
  return app ? QString::fromStdString(app->toJson().dump()) : QString();
}

std::optional<models::RobotListResult> fromJson(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  // Covers both text that is not JSON and JSON that does not fit the model. Either way the route
  // is pushed without an app, as it is for an empty text.
  try {
    return models::RobotListResult::fromJson(Json::parse(text.toStdString()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

template <class Route>
QVariantMap routeValue(const Route& r) {
  // Absent values become empty strings and the source a number; `pushAddPage` reverses both, so a
  // page can pass on what it received.
  return {{QStringLiteral("botId"), r.botId},
          {QStringLiteral("initialCommunityId"), r.initializeCommunityId.value_or(QString())},
          {QStringLiteral("source"), int(r.source)},
          {QStringLiteral("appJson"), jsonOf(r.extra)}};
}

// Pushes the route; its result is of no use to the page that pushed it.
template <class Route>
QCoro::Task<> pushed(Route route, router::Router& router) {
  // The route is a by-value parameter and so stays in this frame until its page closes.
  co_await route.template push<QVariant>(router);
}

}  // namespace

QString markedSentence(const QString& sentence, const QColor& marked) {
  const qsizetype open = sentence.indexOf(QLatin1String("##"));
  // Searched from behind the opening marker, so its own characters are not taken for the closing
  // one.
  const qsizetype close = open < 0 ? -1 : sentence.indexOf(QLatin1String("##"), open + 2);
  // Without a complete pair the whole sentence is escaped and any single marker stays visible.
  if (close < 0) return sentence.toHtmlEscaped();
  // Only the first pair is coloured. In "A ##Bot## is in", `open` is 2 and `close` is 7, so the
  // middle starts at 4 and is 7 - 2 - 2 = 3 long: "Bot". The pieces are escaped separately, so a
  // "<" in a name shows as text while the font tag still works.
  return sentence.left(open).toHtmlEscaped() + QStringLiteral("<font color=\"%1\">").arg(marked.name(QColor::HexArgb)) +
         sentence.mid(open + 2, close - open - 2).toHtmlEscaped() + QStringLiteral("</font>") +
         sentence.mid(close + 2).toHtmlEscaped();
}

QVariantMap RobotPages::routeOf(QQuickItem* item) const {
  const QString key = pageKeyOf(item);
  if (const auto* add = pages::routeOfPage<routes::AppAddPageRoute>(key)) return routeValue(*add);
  if (const auto* options = pages::routeOfPage<routes::AppAuthorizationOptionsPageRoute>(key))
    return routeValue(*options);
  if (const auto* install = pages::routeOfPage<routes::AppInstallPageRoute>(key))
    return {{QStringLiteral("botId"), install->botId}, {QStringLiteral("appJson"), jsonOf(install->extra)}};
  return {};
}

QString RobotPages::marketCommunityOf(QQuickItem* item) const {
  const auto* market = pages::routeOfPage<routes::AppIntegrationPageRoute>(pageKeyOf(item));
  return market ? market->communityId : QString();
}

void RobotPages::pushAddPage(const QString& botId, const QString& initialCommunityId, int source,
                             const QString& appJson) const {
  auto* router = utils::rootRouter();
  if (!router) return;
  routes::AppAddPageRoute route;
  route.botId = botId;
  if (!initialCommunityId.isEmpty()) route.initializeCommunityId = initialCommunityId;
  // The number is cast without a range check, so it should be one that `routeOf` handed out.
  route.source = AppAddSource(source);
  route.extra = fromJson(appJson);
  korvella::runDetached(pushed(std::move(route), *router));
}

void RobotPages::pushInstallPage(const QString& botId, const QString& appJson) const {
  auto* router = utils::rootRouter();
  if (!router) return;
  routes::AppInstallPageRoute route;
  route.botId = botId;
  route.extra = fromJson(appJson);
  korvella::runDetached(pushed(std::move(route), *router));
}

void RobotPages::homeAndChat(const QString& botId) const {
  // The return home is requested before the chat is opened. With no router the chat is opened all
  // the same.
  if (auto* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
  korvella::runDetached(opening::openDirectMessageWith(botId.toStdString()));
}

void RobotPages::goToCommunity(const QString& communityId, const QString& welcomeChannelId) const {
  app::desktop::HomeIndexWindow::instance()->setSelectedTab(0);
  auto* root = provider::Container::root();
  if (!root) return;
  // The welcome channel takes precedence over the community. With both ids empty only the tab
  // selected above changes.
  if (!welcomeChannelId.isEmpty())
    korvella::runDetached(opening::openChannel(welcomeChannelId.toStdString(), *root));
  else if (!communityId.isEmpty())
    bl::selectedCommunityAndChannel().setValue({std::nullopt, communityId});
}

QString RobotPages::addedSentence(const QString& appName, const QString& communityName, const QColor& marked) const {
  // The names are filled in before the marking, so `markedSentence` escapes them together with the
  // translated text.
  return markedSentence(l10n::tr().rbAddedTo(appName, communityName), marked);
}

QVariantMap RobotPages::app(const QString& appJson) const {
  const auto a = fromJson(appJson);
  return a ? appValue(*a) : QVariantMap();
}

}  // namespace korvella::robot
