// Audio player (voice messages); playback arrives with the message list.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerAudioPlayerPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/audio_player"), {});
}

}  // namespace korvella::plugins
