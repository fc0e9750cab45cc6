// The signed-out start of a home-screen test: a private HOME and file secure store, the loopback fake with
// the demo data and the chat, community and social answers, a socket peer that receives the message routes'
// events, and the hosts pointed at the fake.
#pragma once

#include <QtCore/QTemporaryDir>

#include <memory>

#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/preferences.h"
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/socket_peer.h"
#include "ws/src/network_flag.h"

namespace korvella::testing {

inline void startDemoService(QTemporaryDir& home, std::unique_ptr<api::testing::ApiFixture>& fx,
                             std::unique_ptr<fake::SocketPeer>& peer) {
  home.setAutoRemove(true);
  qputenv("HOME", home.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
  dal::Preferences::loadFrom({});
  secure_store::setDefaultSecureStore(
      std::make_shared<secure_store::FileSecureStore>(secure_store::FileSecureStore::defaultFolder()));

  fx = std::make_unique<api::testing::ApiFixture>();
  using fake::Host;
  auto& main = fx->opsOf(Host::main);
  fake::installChatAnswers(main, fx->state);
  fake::installCommunityExtrasAnswers(main, fx->opsOf(Host::openPlatform), fx->state);
  fake::installSocialAnswers(main, fx->opsOf(Host::wallet), fx->state);
  fake::fillDemo(fx->state);
  peer = std::make_unique<fake::SocketPeer>(fx->fakeOf(Host::main));
  peer->setAnswerBinds(true);
  // The message routes push their events to the open socket, as the fake service's program does.
  fx->state.pushEvent = [p = peer.get()](int command, const QByteArray& payload) { p->push(command, 2, payload); };
  dal::HostConfig hosts = dal::hostConfig();
  hosts.desktop = false;  // the desktop overrides would replace the socket host and drop its port
  for (auto& row : hosts.tables) row.wsUrl = fx->fakeOf(Host::main).socketUrl().toString();
  dal::setHostConfig(hosts);
  bl::registerProtocolBufferParsers();
  ws::NetworkFlag::instance().setConnected(true);
}

}  // namespace korvella::testing
