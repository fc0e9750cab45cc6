/*
 * Matches a screen's address against the sign-in module paths by substring, and hands the static
 * plugins to Qt at most once in a run.
 */
#include "app/src/screen_plugins.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

namespace korvella::app {

bool isSignInScreen(const QString& screen) {
  for (const QString& module : signInModulePaths())
    if (screen.contains(module)) return true;
  return false;
}

QStringList registerScreenPlugins(std::span<const ScreenPluginFunction> functions) {
  // Shared by all calls whatever list they pass: a second call with other functions registers
  // nothing.
  static bool registered = false;
  QStringList classes;
  if (registered) return classes;
  registered = true;
  for (ScreenPluginFunction function : functions) {
    const QStaticPlugin plugin = function();
    qRegisterStaticPluginFunction(plugin);
    classes << plugin.metaData().value(QLatin1String("className")).toString();
  }
  return classes;
}

}  // namespace korvella::app
