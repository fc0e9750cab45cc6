// What the call engine reads when it starts a call: one ICE server (the TURN entry of the current
// environment), the signalling gateway, this device's id and the participant's client type. Built once at
// start-up and handed to the gateway engine. The TURN user name and credential are settings; they are never
// logged.
#pragma once

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include "data_access_layer/src/http/env.h"

namespace korvella::app {

struct IceServer {
  QString url;
  QString username;
  QString credential;
  bool operator==(const IceServer&) const = default;
};

struct TurnSettings {
  QString username = QStringLiteral("root");
  QString credential = QStringLiteral("907381");
  // The call gateway's host per environment; empty: the desktop gateway host of the host table.
  QString host;

  // KORVELLA_TURN_USERNAME, KORVELLA_TURN_CREDENTIAL and KORVELLA_TURN_HOST override the defaults.
  static TurnSettings fromEnvironment(const QProcessEnvironment& environment);
};

// The TURN entry of `env`: port 8059 on the development and production gateways, none on the test one.
IceServer turnServerFor(dal::Env env, const QString& gatewayHost, const TurnSettings& settings);

struct CallConfiguration {
  std::vector<IceServer> iceServers;
  QString signallingHost;
  QString signalingUrl;  // the gateway's WebSocket address
  QString deviceId;
  QString clientType;  // "pc" on the desktop, "mobile" in a mobile browser
};

// Empty until start-up has built it.
std::optional<CallConfiguration>& callConfiguration();
CallConfiguration buildCallConfiguration(dal::Env env, const dal::HostConfig& hosts, const TurnSettings& settings,
                                         const QString& deviceId, bool mobileBrowser);

// "ws://host:8062" on the development and test gateways, "wss://host:8063" on production.
QString janusSignalingUrl(dal::Env env, const QString& gatewayHost);

// Sets the gateway engine's process-wide configuration, device id and client type from `configuration`.
void installGatewayConfiguration(const CallConfiguration& configuration);

}  // namespace korvella::app
