#include "plugins/src/plugin_support.h"

namespace korvella::plugins {

void serveChannel(engine::PluginRegistrar* registrar, const QString& channel,
                  std::map<QString, MethodHandler> methods) {
  auto owned = std::make_shared<engine::MethodChannel>(registrar->messenger(), channel, engine::Messenger::Side::host);
  auto table = std::make_shared<std::map<QString, MethodHandler>>(std::move(methods));
  owned->setMethodCallHandler([table](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    auto it = table->find(call.method);
    if (it == table->end()) return result->notImplemented();
    it->second(call, *result);
  });
  registrar->addPlugin(owned);
}

void answerUnsupported(engine::MethodResult& result, const QString& what) {
  result.error(QStringLiteral("unsupported"), what + QStringLiteral(" is not available on this platform"));
}

}  // namespace korvella::plugins
