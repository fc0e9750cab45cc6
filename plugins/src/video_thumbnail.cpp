// Video thumbnails for attachments; frame grabbing arrives with the attachment pipeline.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerVideoThumbnailPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/video_thumbnail"), {});
}

}  // namespace korvella::plugins
