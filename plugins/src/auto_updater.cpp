// Self-update is not offered here: updates come from the system's packages. Every request says so.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerAutoUpdaterPlugin(PluginRegistrar* registrar) {
  auto unsupported = [](const engine::MethodCall&, engine::MethodResult& result) {
    answerUnsupported(result, QStringLiteral("Automatic updating"));
  };
  serveChannel(registrar, QStringLiteral("korvella/auto_updater"),
               {{QStringLiteral("setFeedURL"), unsupported},
                {QStringLiteral("checkForUpdates"), unsupported},
                {QStringLiteral("setScheduledCheckInterval"), unsupported}});
}

}  // namespace korvella::plugins
