// Taskbar flash and badge; the badge comes with the application lifecycle work.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerTaskbarPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/taskbar"), {});
}

}  // namespace korvella::plugins
