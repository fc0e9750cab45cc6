/*
 * Builds the value a call is set up from and hands it to the gateway engine. Environment overrides
 * become TURN settings, which buildCallConfiguration joins with the host table, the device id and
 * the kind of client. installGatewayConfiguration then converts the result to the engine's own
 * types and writes it into process-wide state. The building steps are pure functions of their
 * arguments; the shared state is the optional slot and what the install step sets.
 */
#include "app/src/call_configuration.h"

#include "video_room/src/gateway/peer_connection_configuration.h"
#include "video_room/src/gateway/signaling.h"

namespace korvella::app {

TurnSettings TurnSettings::fromEnvironment(const QProcessEnvironment& environment) {
  TurnSettings settings;
  // An empty variable counts as unset, so it cannot blank out the default.
  if (const QString v = environment.value(QStringLiteral("KORVELLA_TURN_USERNAME")); !v.isEmpty())
    settings.username = v;
  if (const QString v = environment.value(QStringLiteral("KORVELLA_TURN_CREDENTIAL")); !v.isEmpty())
    settings.credential = v;
  // Copied even when empty, because an empty host is what makes buildCallConfiguration fall back
  // to the host table.
  settings.host = environment.value(QStringLiteral("KORVELLA_TURN_HOST"));
  return settings;
}

IceServer turnServerFor(dal::Env env, const QString& gatewayHost, const TurnSettings& settings) {
  // For a host "gw" this gives "turn:gw:8059", or just "turn:gw" on the test environment.
  const QString port = env == dal::Env::test ? QString() : QStringLiteral(":8059");
  return {QStringLiteral("turn:") + gatewayHost + port, settings.username, settings.credential};
}

std::optional<CallConfiguration>& callConfiguration() {
  static std::optional<CallConfiguration> configuration;
  return configuration;
}

CallConfiguration buildCallConfiguration(dal::Env env, const dal::HostConfig& hosts, const TurnSettings& settings,
                                         const QString& deviceId, bool mobileBrowser) {
  // The override moves the TURN entry alone; both signalling fields below keep the host table's
  // gateway.
  const QString host = settings.host.isEmpty() ? hosts.desktopGatewayHost : settings.host;
  CallConfiguration configuration;
  configuration.iceServers = {turnServerFor(env, host, settings)};
  configuration.signallingHost = hosts.desktopGatewayHost;
  configuration.signalingUrl = janusSignalingUrl(env, hosts.desktopGatewayHost);
  configuration.deviceId = deviceId;
  configuration.clientType = mobileBrowser ? QStringLiteral("mobile") : QStringLiteral("pc");
  return configuration;
}

QString janusSignalingUrl(dal::Env env, const QString& gatewayHost) {
  return env == dal::Env::prod ? QStringLiteral("wss://") + gatewayHost + QStringLiteral(":8063")
                               : QStringLiteral("ws://") + gatewayHost + QStringLiteral(":8062");
}

void installGatewayConfiguration(const CallConfiguration& configuration) {
  std::vector<video_room::IceServer> servers;
  for (const IceServer& s : configuration.iceServers)
    servers.push_back({s.url.toStdString(), s.username.toStdString(), s.credential.toStdString()});
  video_room::setConfig(
      {video_room::PeerConnectionConfiguration(std::move(servers)), configuration.signalingUrl.toStdString()});
  video_room::Signaling::deviceId() = configuration.deviceId.toStdString();
  // Any text other than exactly "mobile" counts as a desktop client.
  video_room::Signaling::clientType() = configuration.clientType == QStringLiteral("mobile")
                                            ? video_room::ParticipantClientType::mobile
                                            : video_room::ParticipantClientType::pc;
}

}  // namespace korvella::app
