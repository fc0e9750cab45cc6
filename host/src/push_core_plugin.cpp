// The desktop has no push service: initialisation fails with "unsupported" so the application takes its
// no-push path instead of waiting for a token that never comes.
#include "host/src/push_core_plugin.h"

#include "plugins/src/plugin_support.h"

namespace korvella::host {

void registerPushCorePlugin(engine::PluginRegistrar* registrar) {
  auto unsupported = [](const engine::MethodCall&, engine::MethodResult& result) {
    plugins::answerUnsupported(result, QStringLiteral("Push messaging"));
  };
  plugins::serveChannel(registrar, QStringLiteral("korvella/push_core"),
                        {{QStringLiteral("initializeCore"), unsupported},
                         {QStringLiteral("initializeApp"), unsupported},
                         {QStringLiteral("getToken"), unsupported}});
}

}  // namespace korvella::host
