// X11 and Wayland offer no way to keep a window out of screenshots, so protection is never claimed.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerScreenProtectorPlugin(PluginRegistrar* registrar) {
  auto unsupported = [](const engine::MethodCall&, engine::MethodResult& result) {
    answerUnsupported(result, QStringLiteral("Screenshot protection"));
  };
  serveChannel(registrar, QStringLiteral("korvella/screen_protector"),
               {{QStringLiteral("protectDataLeakageOn"), unsupported},
                {QStringLiteral("protectDataLeakageOff"), unsupported},
                {QStringLiteral("isProtected"),
                 [](const engine::MethodCall&, engine::MethodResult& result) { result.success(false); }}});
}

}  // namespace korvella::plugins
