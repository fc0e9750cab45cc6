// Network connectivity from Qt's network information backend; "onConnectivityChanged" follows changes.
#include <QtNetwork/QNetworkInformation>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

namespace {

engine::ChannelList connectivityKinds() {
  auto* info = QNetworkInformation::instance();
  if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown) return {"other"};
  if (info->reachability() == QNetworkInformation::Reachability::Disconnected) return {"none"};
  switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
      return {"ethernet"};
    case QNetworkInformation::TransportMedium::WiFi:
      return {"wifi"};
    case QNetworkInformation::TransportMedium::Cellular:
      return {"mobile"};
    case QNetworkInformation::TransportMedium::Bluetooth:
      return {"bluetooth"};
    default:
      return {"other"};
  }
}

}  // namespace

void registerConnectivityPlugin(PluginRegistrar* registrar) {
  QNetworkInformation::loadDefaultBackend();
  auto events = std::make_shared<engine::MethodChannel>(registrar->messenger(), QStringLiteral("korvella/connectivity"),
                                                        engine::Messenger::Side::host);
  registrar->addPlugin(events);
  if (auto* info = QNetworkInformation::instance()) {
    std::weak_ptr<engine::MethodChannel> weak = events;
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, registrar->controller(), [weak] {
      if (auto channel = weak.lock())
        channel->invokeMethod(QStringLiteral("onConnectivityChanged"), connectivityKinds());
    });
  }
  serveChannel(registrar, QStringLiteral("korvella/connectivity"),
               {{QStringLiteral("check"), [](const engine::MethodCall&, engine::MethodResult& result) {
                   result.success(connectivityKinds());
                 }}});
}

}  // namespace korvella::plugins
