/*
 * Answers endpoint lookups from one process-wide state: the chosen environment, the host tables
 * and a cached gateway address. Lookups that go through row() need setEnv first, since env()
 * throws until then; hostConfig and healthCheckUrl work without it. The desktop flag swaps the API
 * origin and the gateway host for fixed ones, while the other endpoints ignore it.
 */
#include "data_access_layer/src/http/env.h"

#include <optional>

namespace korvella::dal {

namespace {

struct EnvState {
  std::optional<Env> env;
  HostConfig config = HostConfig::defaults();
  std::optional<QUrl> wsUrl;
};

EnvState& state() {
  // Built on first use, so a lookup from another static's initialiser finds the default tables in
  // place.
  static EnvState s;
  return s;
}

// The enumerators count from 0, so dev, test and prod pick tables[0], tables[1] and tables[2]; a
// new environment needs a larger array as well.
const EnvHosts& row() { return state().config.tables[size_t(env())]; }

}  // namespace

HostConfig HostConfig::defaults() {
  HostConfig c;
  c.tables[size_t(Env::dev)] = {"https://api-dev.korvella.app", "wss://gateway-dev.korvella.app", "https://bot-dev.korvella.app",
                                "https://web-dev.korvella.app", "https://help-dev.korvella.app", "https://open-dev.korvella.app",
                                "https://wallet-dev.korvella.app", "https://invite-dev.korvella.app",
                                "https://share-dev.korvella.app", "https://www-dev.korvella.app", "open-dev.korvella.app"};
  c.tables[size_t(Env::test)] = {"https://api-test.korvella.app", "wss://gateway-test.korvella.app",
                                 "https://bot-test.korvella.app", "https://web-test.korvella.app",
                                 "https://help-test.korvella.app", "https://open-test.korvella.app",
                                 "https://wallet-test.korvella.app", "https://invite-test.korvella.app",
                                 "https://share-test.korvella.app", "https://www-test.korvella.app",
                                 "open-test.korvella.app"};
  c.tables[size_t(Env::prod)] = {"https://api.korvella.app", "wss://gateway.korvella.app", "https://bot.korvella.app",
                                 "https://korvella.app", "https://help.korvella.app", "https://open.korvella.app",
                                 "https://wallet.korvella.app", "https://invite.korvella.app", "https://share.korvella.app",
                                 "https://www.korvella.app", "open.korvella.app"};
  c.desktopApiOrigin = "https://desktop-api.korvella.app";
  c.desktopGatewayHost = "desktop-gateway.korvella.app";
  // Copied from the prod row, so this has to follow its assignment above; earlier it would copy an
  // empty string.
  c.healthCheckOrigin = c.tables[size_t(Env::prod)].apiHost;
  c.mainWebDomain = "korvella.app";
  return c;
}

void setEnv(Env env) { state().env = env; }

Env env() {
  if (!state().env) throw EnvNotAssignedError();
  return *state().env;
}

bool envAssigned() { return state().env.has_value(); }

void setHostConfig(HostConfig config) {
  state().config = std::move(config);
  // Without this, wsUrl() would go on returning the address built from the former configuration.
  state().wsUrl.reset();
}

const HostConfig& hostConfig() { return state().config; }

QString apiHost() {
  // Fetched before the desktop choice, so an unassigned environment throws even where the desktop
  // origin would be returned.
  const EnvHosts& hosts = row();
  return state().config.desktop ? state().config.desktopApiOrigin : hosts.apiHost;
}

QUrl wsUrl() {
  const EnvHosts& hosts = row();
  auto& cached = state().wsUrl;
  if (!cached) {
    QUrl url(hosts.wsUrl);
    // setHost replaces the host alone; the scheme still comes from the environment's row.
    if (state().config.desktop) url.setHost(state().config.desktopGatewayHost);
    cached = url;
  }
  return *cached;
}

QString getRobotHost() { return row().robotHost; }
QString getWebHost() { return row().webHost; }
QString getWebHelpCenterHost() { return row().webHelpCenterOrigin + "/product-center"; }
QString openPlatformBase() { return row().openPlatformOrigin + "/api"; }
QString walletBase() { return row().walletHost; }

QUrl healthCheckUrl() { return QUrl(state().config.healthCheckOrigin + "/health_check"); }

}  // namespace korvella::dal
