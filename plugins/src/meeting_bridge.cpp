// Meeting bridge of the call engine; its methods belong to the call engine.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerMeetingBridgePlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/meeting_bridge"), {});
}

}  // namespace korvella::plugins
