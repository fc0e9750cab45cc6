#include "app/src/screen_plugins.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

namespace korvella::app {

bool isSignInScreen(const QString& screen) {
  static const QStringList modules = {
      QStringLiteral("/Korvella/SignIn/"), QStringLiteral("/Korvella/Shell/"),     QStringLiteral("/Korvella/Router/"),
      QStringLiteral("/Korvella/Routes/"), QStringLiteral("/Korvella/Components/"), QStringLiteral("/Korvella/Design/"),
      QStringLiteral("/Korvella/PowerForm/"), QStringLiteral("/Korvella/Opening/"), QStringLiteral("/Korvella/L10n/")};
  for (const QString& module : modules)
    if (screen.contains(module)) return true;
  return false;
}

QStringList registerScreenPlugins(std::span<const ScreenPluginFunction> functions) {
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
