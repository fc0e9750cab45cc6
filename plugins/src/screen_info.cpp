// Screens, their work areas and scale factors, in logical pixels.
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

namespace {

engine::ChannelValue rectValue(const QRect& r) {
  return engine::ChannelMap{
      {"x", double(r.x())}, {"y", double(r.y())}, {"width", double(r.width())}, {"height", double(r.height())}};
}

engine::ChannelValue screenValue(QScreen* screen) {
  if (!screen) return {};
  return engine::ChannelMap{{"id", screen->name()},
                            {"name", screen->name()},
                            {"size", rectValue(screen->geometry())},
                            {"visibleFrame", rectValue(screen->availableGeometry())},
                            {"scaleFactor", screen->devicePixelRatio()}};
}

}  // namespace

void registerScreenInfoPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/screen_info"),
               {{QStringLiteral("getPrimaryDisplay"),
                 [](const engine::MethodCall&, engine::MethodResult& result) {
                   result.success(screenValue(QGuiApplication::primaryScreen()));
                 }},
                {QStringLiteral("getAllDisplays"),
                 [](const engine::MethodCall&, engine::MethodResult& result) {
                   engine::ChannelList screens;
                   for (auto* screen : QGuiApplication::screens()) screens.push_back(screenValue(screen));
                   result.success(std::move(screens));
                 }},
                {QStringLiteral("getCursorScreenPoint"), [](const engine::MethodCall&, engine::MethodResult& result) {
                   const QPoint p = QCursor::pos();
                   result.success(engine::ChannelMap{{"x", double(p.x())}, {"y", double(p.y())}});
                 }}});
}

}  // namespace korvella::plugins
