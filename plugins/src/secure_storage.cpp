// Secure credential storage; the store comes with the credential-store work.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerSecureStoragePlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/secure_storage"), {});
}

}  // namespace korvella::plugins
