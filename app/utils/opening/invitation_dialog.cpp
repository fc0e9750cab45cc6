#include "app/utils/opening/invitation_dialog.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::opening {

void showInvitationDialog(const QString& code, const api::CodeInfoResult& info) {
  router::Router* router = utils::rootRouter();
  if (!router) {
    log::warning("no navigator for the invitation dialog");
    return;
  }
  QString target;
  if (info.group && info.group->name)
    target = QString::fromStdString(*info.group->name);
  else if (info.community)
    target = QString::fromStdString(info.community->name);
  QString inviter = QString::fromStdString(info.inviter.nickname);
  if (inviter.isEmpty()) inviter = QString::fromStdString(info.inviter.username);
  routes::DialogRoute route;
  route.barrierDismissible = true;
  route.extra.view = routes::QmlView{QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Opening/InvitationDialog.qml")),
                                     {{"code", code}, {"inviterName", inviter}, {"targetName", target}}};
  router->pushLocation(route.location(), route.extraValue());
}

}  // namespace korvella::opening
