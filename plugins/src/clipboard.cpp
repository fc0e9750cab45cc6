// Text and image clipboard over QClipboard; images travel as PNG bytes.
#include <QtCore/QBuffer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

void registerClipboardPlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/clipboard"),
               {{QStringLiteral("getText"),
                 [](const engine::MethodCall&, engine::MethodResult& result) {
                   const QString text = QGuiApplication::clipboard()->text();
                   if (text.isNull()) return result.success();
                   result.success(text);
                 }},
                {QStringLiteral("setText"),
                 [](const engine::MethodCall& call, engine::MethodResult& result) {
                   const auto* text = call.arguments["text"].get<QString>();
                   if (!text) return result.error(QStringLiteral("bad_arguments"), QStringLiteral("text is required"));
                   QGuiApplication::clipboard()->setText(*text);
                   result.success();
                 }},
                {QStringLiteral("getImage"), [](const engine::MethodCall&, engine::MethodResult& result) {
                   const QImage image = QGuiApplication::clipboard()->image();
                   if (image.isNull()) return result.success();
                   QByteArray png;
                   QBuffer buffer(&png);
                   buffer.open(QIODevice::WriteOnly);
                   image.save(&buffer, "PNG");
                   result.success(png);
                 }}});
}

}  // namespace korvella::plugins
