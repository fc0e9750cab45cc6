#include "settings_dialog_opener.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"

namespace korvella::webpc::settings {

std::shared_ptr<router::PendingPush> showUserSettingsDialog(SettingsItemType item, SettingsType kind,
                                                            const QString& channelId, const QString& communityId) {
  auto* router = utils::rootRouter();
  if (!router) return {};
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
  return router->pushLocation(route.location(), route.extraValue());
}

void SettingsDialogs::showUserSettingsDialog(int item, int kind, const QString& channelId, const QString& communityId) {
  settings::showUserSettingsDialog(SettingsItemType(item), SettingsType(kind), channelId, communityId);
}

}  // namespace korvella::webpc::settings
