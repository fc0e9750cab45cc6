// WebRTC media; the gateway call engine provides it.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerWebRtcPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/webrtc"), {});
}

}  // namespace korvella::plugins
