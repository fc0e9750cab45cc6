// No biometric or device-credential prompt exists here: the device is reported as unsupported and an
// authentication request fails rather than passing.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerLocalAuthPlugin(PluginRegistrar* registrar) {
  auto no = [](const engine::MethodCall&, engine::MethodResult& result) { result.success(false); };
  serveChannel(
      registrar, QStringLiteral("korvella/local_auth"),
      {{QStringLiteral("isDeviceSupported"), no},
       {QStringLiteral("deviceSupportsBiometrics"), no},
       {QStringLiteral("getEnrolledBiometrics"),
        [](const engine::MethodCall&, engine::MethodResult& result) { result.success(engine::ChannelList{}); }},
       {QStringLiteral("authenticate"), [](const engine::MethodCall&, engine::MethodResult& result) {
          result.error(QStringLiteral("NotAvailable"),
                       QStringLiteral("Local authentication is not available on this device"));
        }}});
}

}  // namespace korvella::plugins
