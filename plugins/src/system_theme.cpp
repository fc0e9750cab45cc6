// The desktop's light or dark preference from the settings portal; "none" when no portal answers.
#include "platform/src/system_theme.h"
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerSystemThemePlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/system_theme"),
               {{QStringLiteral("getColorScheme"), [](const engine::MethodCall&, engine::MethodResult& result) {
                   const auto scheme = platform::readColorScheme();
                   if (!scheme || *scheme == platform::ColorScheme::noPreference) return result.success("none");
                   result.success(*scheme == platform::ColorScheme::dark ? "dark" : "light");
                 }}});
}

}  // namespace korvella::plugins
