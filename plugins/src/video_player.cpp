// Video playback of attachments.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerVideoPlayerPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/video_player"), {});
}

}  // namespace korvella::plugins
