/*
 * Holds the table of native plugins and walks it from top to bottom, both to list their names and
 * to register them. Each entry pairs the name under which a registrar is requested with the
 * function that receives that registrar. Both public functions read the same table, so the
 * reported order is the order of registration.
 */
#include "host/src/plugin_registrant.h"

#include "engine/src/view_controller.h"
#include "host/src/push_core_plugin.h"
#include "plugins/src/plugins.h"

namespace korvella::host {

namespace {

// `name` is the key passed to registrarForPlugin and also the text that nativePluginNames reports.
struct NativePlugin {
  const char* name;
  void (*registerWith)(engine::PluginRegistrar*);  // null: the registrar is only requested
};

using namespace korvella::plugins;

// The order is fixed: the application relies on it.
const NativePlugin kNativePlugins[] = {
    {"IdentityStorePlugin", &registerIdentityStorePlugin},
    {"AppLinksPlugin", &registerAppLinksPlugin},
    {"AudioPlayerPlugin", &registerAudioPlayerPlugin},
    {"AutoUpdaterPlugin", &registerAutoUpdaterPlugin},
    {"ConnectivityPlugin", &registerConnectivityPlugin},
    {"FileDropPlugin", &registerFileDropPlugin},
    {"VideoThumbnailPlugin", &registerVideoThumbnailPlugin},
    {"FileSelectorPlugin", &registerFileSelectorPlugin},
    {"PushCorePlugin", &registerPushCorePlugin},
    {"MeetingBridgePlugin", &registerMeetingBridgePlugin},
    {"InAppBrowserPlugin", &registerInAppBrowserPlugin},
    {"SecureStoragePlugin", &registerSecureStoragePlugin},
    {"TimeZonePlugin", &registerTimeZonePlugin},
    {"WebRtcPlugin", &registerWebRtcPlugin},
    {"SoundPlayerPlugin", &registerSoundPlayerPlugin},
    {"LocalAuthPlugin", &registerLocalAuthPlugin},
    {"ScreenProtectorPlugin", &registerScreenProtectorPlugin},
    {"ClipboardPlugin", &registerClipboardPlugin},
    {"PermissionsPlugin", &registerPermissionsPlugin},
    {"ScreenInfoPlugin", &registerScreenInfoPlugin},
    {"CrashReportsPlugin", nullptr},
    {"SharePlugin", &registerSharePlugin},
    {"SystemThemePlugin", &registerSystemThemePlugin},
    {"TrayPlugin", &registerTrayPlugin},
    {"UrlLauncherPlugin", &registerUrlLauncherPlugin},
    {"VideoPlayerPlugin", &registerVideoPlayerPlugin},
    {"WindowManagerPlugin", &registerWindowManagerPlugin},
    {"TaskbarPlugin", &registerTaskbarPlugin},
};
// Catches an entry added or dropped by accident; a deliberate change must update this number and
// the order list in host_process_test.cpp.
static_assert(std::size(kNativePlugins) == 28);

}  // namespace

// Lists entries without a register function too, so it returns 28 names although 27 functions are
// called.
QStringList nativePluginNames() {
  QStringList names;
  for (const auto& plugin : kNativePlugins) names << QString::fromLatin1(plugin.name);
  return names;
}

void registerNativePlugins(engine::ViewController* controller) {
  for (const auto& plugin : kNativePlugins) {
    // The registrar is requested before the null check, so CrashReportsPlugin gets one although
    // nothing is registered with it. `controller` must not be null.
    auto* registrar = controller->registrarForPlugin(QString::fromLatin1(plugin.name));
    if (plugin.registerWith) plugin.registerWith(registrar);
  }
}

}  // namespace korvella::host
