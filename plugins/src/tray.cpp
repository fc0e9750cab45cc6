// Tray icon and menu; owned by the desktop window controller.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerTrayPlugin(PluginRegistrar* registrar) { serveChannel(registrar, QStringLiteral("korvella/tray"), {}); }

}  // namespace korvella::plugins
