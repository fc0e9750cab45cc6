// Registration functions of the native plugins, one per plugin.
#pragma once

#include <QtCore/QStringList>

namespace korvella::engine {
class PluginRegistrar;
class ViewController;
}  // namespace korvella::engine

namespace korvella::plugins {

using engine::PluginRegistrar;

void registerIdentityStorePlugin(PluginRegistrar* registrar);
void registerAppLinksPlugin(PluginRegistrar* registrar);
void registerAudioPlayerPlugin(PluginRegistrar* registrar);
void registerAutoUpdaterPlugin(PluginRegistrar* registrar);
void registerConnectivityPlugin(PluginRegistrar* registrar);
void registerFileDropPlugin(PluginRegistrar* registrar);
void registerVideoThumbnailPlugin(PluginRegistrar* registrar);
void registerFileSelectorPlugin(PluginRegistrar* registrar);
void registerMeetingBridgePlugin(PluginRegistrar* registrar);
void registerInAppBrowserPlugin(PluginRegistrar* registrar);
void registerSecureStoragePlugin(PluginRegistrar* registrar);
void registerTimeZonePlugin(PluginRegistrar* registrar);
void registerWebRtcPlugin(PluginRegistrar* registrar);
void registerSoundPlayerPlugin(PluginRegistrar* registrar);
void registerLocalAuthPlugin(PluginRegistrar* registrar);
void registerScreenProtectorPlugin(PluginRegistrar* registrar);
void registerClipboardPlugin(PluginRegistrar* registrar);
void registerPermissionsPlugin(PluginRegistrar* registrar);
void registerScreenInfoPlugin(PluginRegistrar* registrar);
void registerSharePlugin(PluginRegistrar* registrar);
void registerSystemThemePlugin(PluginRegistrar* registrar);
void registerTrayPlugin(PluginRegistrar* registrar);
void registerUrlLauncherPlugin(PluginRegistrar* registrar);
void registerVideoPlayerPlugin(PluginRegistrar* registrar);
void registerWindowManagerPlugin(PluginRegistrar* registrar);
void registerTaskbarPlugin(PluginRegistrar* registrar);

// Links handed over by another start of the program: the app-links plugin of `controller` passes them on.
void deliverForwardedArguments(engine::ViewController* controller, const QStringList& arguments);

}  // namespace korvella::plugins
