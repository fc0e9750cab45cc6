// The route of the settings dialog, by itself so that libraries the dialog's pages use can open it without
// linking the dialog (they push it by its address).
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include "app/pages/web_pc/components/settings/src/settings_catalogue.h"
#include "app/routes/generated/app_routes.h"

namespace korvella::webpc::settings {

// Over the current page, barrier-dismissible, transparent and without padding.
inline routes::DialogRoute settingsDialogRoute(SettingsItemType item, SettingsType kind, const QString& channelId,
                                               const QString& communityId) {
  routes::DialogRoute route;
  route.barrierDismissible = true;
  route.isTransparent = true;
  route.removePadding = true;
  route.hideWhenCovered = false;
  route.extra.view = routes::QmlView{
      QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/WebPc/Settings/UserSettingsDialogPage.qml")),
      {{QStringLiteral("kind"), int(kind)},
       {QStringLiteral("initialItem"), int(item)},
       {QStringLiteral("channelId"), channelId},
       {QStringLiteral("communityId"), communityId}}};
  return route;
}

}  // namespace korvella::webpc::settings
