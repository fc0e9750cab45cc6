// Link hosts of our own for link tests, with prod as the current environment.
#pragma once

#include "data_access_layer/src/http/env.h"

namespace korvella::bl::testing {

inline void installLinkTestHosts() {
  dal::HostConfig hosts = dal::HostConfig::defaults();
  const char* names[] = {"dev", "test", "prod"};
  for (size_t i = 0; i < hosts.tables.size(); ++i) {
    const QString n = QString::fromLatin1(names[i]);
    hosts.tables[i].inviteHost = "https://inv-" + n + ".example";
    hosts.tables[i].shareHost = "https://share-" + n + ".example";
    hosts.tables[i].officialWebHost = "https://web-" + n + ".example";
    hosts.tables[i].openPlatformHost = "open-" + n + ".example";
  }
  hosts.mainWebDomain = "chat.example";
  dal::setHostConfig(hosts);
  dal::setEnv(dal::Env::prod);
}

}  // namespace korvella::bl::testing
