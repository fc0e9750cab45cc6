// Sharing; the desktop offers copying and mail links from the screens.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerSharePlugin(PluginRegistrar* registrar) { serveChannel(registrar, QStringLiteral("korvella/share"), {}); }

}  // namespace korvella::plugins
