#include "app/src/call_configuration.h"

namespace korvella::app {

TurnSettings TurnSettings::fromEnvironment(const QProcessEnvironment& environment) {
  TurnSettings settings;
  if (const QString v = environment.value(QStringLiteral("KORVELLA_TURN_USERNAME")); !v.isEmpty())
    settings.username = v;
  if (const QString v = environment.value(QStringLiteral("KORVELLA_TURN_CREDENTIAL")); !v.isEmpty())
    settings.credential = v;
  settings.host = environment.value(QStringLiteral("KORVELLA_TURN_HOST"));
  return settings;
}

IceServer turnServerFor(dal::Env env, const QString& gatewayHost, const TurnSettings& settings) {
  const QString port = env == dal::Env::test ? QString() : QStringLiteral(":8059");
  return {QStringLiteral("turn:") + gatewayHost + port, settings.username, settings.credential};
}

std::optional<CallConfiguration>& callConfiguration() {
  static std::optional<CallConfiguration> configuration;
  return configuration;
}

CallConfiguration buildCallConfiguration(dal::Env env, const dal::HostConfig& hosts, const TurnSettings& settings,
                                         const QString& deviceId, bool mobileBrowser) {
  const QString host = settings.host.isEmpty() ? hosts.desktopGatewayHost : settings.host;
  CallConfiguration configuration;
  configuration.iceServers = {turnServerFor(env, host, settings)};
  configuration.signallingHost = hosts.desktopGatewayHost;
  configuration.deviceId = deviceId;
  configuration.clientType = mobileBrowser ? QStringLiteral("mobile") : QStringLiteral("pc");
  return configuration;
}

}  // namespace korvella::app
