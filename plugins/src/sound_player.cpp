// Second audio player (ring and notification sounds).
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerSoundPlayerPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/sound_player"), {});
}

}  // namespace korvella::plugins
