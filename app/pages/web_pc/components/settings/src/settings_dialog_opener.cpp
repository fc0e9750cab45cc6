/*
 * Pushes the settings dialog's route on the root router, with one free function doing the work for
 * C++ callers and for the QML singleton.
 */
#include "settings_dialog_opener.h"

#include "settings_dialog_route.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"

namespace korvella::webpc::settings {

std::shared_ptr<router::PendingPush> showUserSettingsDialog(SettingsItemType item, SettingsType kind,
                                                            const QString& channelId, const QString& communityId) {
  auto* router = utils::rootRouter();
  // Without a root router the caller gets a null pointer, so check it before waiting on the
  // result.
  if (!router) return {};
  const routes::DialogRoute route = settingsDialogRoute(item, kind, channelId, communityId);
  return router->pushLocation(route.location(), route.extraValue());
}

void SettingsDialogs::showUserSettingsDialog(int item, int kind, const QString& channelId, const QString& communityId) {
  // The namespace is spelled out because the method's own name hides the free function. QML gets
  // no handle to the push.
  settings::showUserSettingsDialog(SettingsItemType(item), SettingsType(kind), channelId, communityId);
}

}  // namespace korvella::webpc::settings
