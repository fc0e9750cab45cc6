// Files dropped onto the main window; the screens take drops through their own drop areas.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerFileDropPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/file_drop"), {});
}

}  // namespace korvella::plugins
