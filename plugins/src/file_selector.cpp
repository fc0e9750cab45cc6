// File selection dialogs; the dialogs themselves are opened from QML.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerFileSelectorPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/file_selector"), {});
}

}  // namespace korvella::plugins
