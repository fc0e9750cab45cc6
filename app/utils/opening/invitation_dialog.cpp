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
  // The landing page's route is a dialog on the desktop; the information read already goes along.
  routes::InvitationPageRoute route;
  route.code = code;
  route.extra = info;
  router->pushLocation(route.location(), route.extraValue());
}

}  // namespace korvella::opening
