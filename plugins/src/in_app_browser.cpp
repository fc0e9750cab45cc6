// Embedded browser windows; they arrive with the mini-program windows.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerInAppBrowserPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/in_app_browser"), {});
}

}  // namespace korvella::plugins
