// Deployment environments and the endpoint tables every network part reads.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <array>
#include <stdexcept>

namespace korvella::dal {

enum class Env { dev, test, prod };

struct EnvHosts {
  QString apiHost;             // https origin
  QString wsUrl;               // wss://host
  QString robotHost;           // https origin
  QString webHost;             // https origin
  QString webHelpCenterOrigin; // https origin; "/product-center" is appended
  QString openPlatformOrigin;  // https origin; "/api" is appended
  QString walletHost;          // https origin
  // Hosts of the links the client hands out and recognises.
  QString inviteHost;          // https origin
  QString shareHost;           // https origin
  QString officialWebHost;     // https origin
  QString openPlatformHost;    // bare host name
};

// Deployment configuration: one table row per environment plus the desktop
// overrides and the origin of the network health check.
struct HostConfig {
  std::array<EnvHosts, 3> tables;  // indexed by Env
  QString desktopApiOrigin;
  QString desktopGatewayHost;
  QString healthCheckOrigin;  // the production main API origin
  QString mainWebDomain;      // bare domain of message links
  bool desktop = true;

  static HostConfig defaults();
};

class EnvNotAssignedError : public std::logic_error {
 public:
  EnvNotAssignedError() : std::logic_error("The environment `env` is not assigned: call initializeDataAccessLayer first.") {}
};

void setEnv(Env env);
Env env();  // throws EnvNotAssignedError before setEnv
bool envAssigned();

void setHostConfig(HostConfig config);  // also drops the cached wsUrl
const HostConfig& hostConfig();

QString apiHost();
QUrl wsUrl();
QString getRobotHost();
QString getWebHost();
QString getWebHelpCenterHost();
QString openPlatformBase();
QString walletBase();
// HEAD target of the network check; independent of `env`.
QUrl healthCheckUrl();

}  // namespace korvella::dal
