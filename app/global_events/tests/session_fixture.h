// What the processor tests share: the loopback service with a signed-in Ann,
// a real event socket to it, the real route table on a root router, and
// recording ports.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/global_events/src/global_processors.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/preferences.h"
#include "provider/src/provider.h"
#include "tools/fake_service/socket_peer.h"
#include "ws/src/socket_connection.h"

namespace korvella::global_events::testing {

using korvella::testing::run;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    ASSERT_TRUE(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    dal::Preferences::loadFrom({});
    bl::setDeviceInfoSource({[] { return std::optional<QByteArray>("machine-1"); },
                             [] { return std::optional<QString>("Box"); }, [] { return QString("desk"); }});
    annId = fx.state.addUser("ann", "ann@example.org", "s3cret!", "", -1);
    token = fx.state.signIn(annId);
    signIn(token, now.addDays(-1));
    dal::setAuthorization(QString::fromStdString(token));  // as the home page does
    peer = std::make_unique<fake::SocketPeer>(fx.fakeOf(fake::Host::main));
    ws::SocketConnectionOptions o;
    o.network = &network;
    o.wsUrl = [this] { return fx.fakeOf(fake::Host::main).socketUrl(); };
    o.localeName = [] { return QStringLiteral("en_US"); };
    o.reportEvent = [](const std::string&, const ws::Json&) {};
    o.updateServerTime = [](std::int64_t) {};
    socket = std::make_unique<ws::SocketConnection>(o);

    router = std::make_unique<router::Router>(routes::appRoutes());
    router->go(QStringLiteral("/"));
    utils::setRootRouter(router.get());
    auto& p = sessionPorts();
    p = SessionPorts{};
    p.socket = [this]() -> ws::SocketConnection& { return *socket; };
    p.now = [this] { return now; };
    p.rootNavigator = [this] { return router.get(); };
    p.schedule = [this](std::chrono::milliseconds delay, std::function<void()> action) {
      delays.push_back(delay);
      action();
    };
    p.webLogout = [this] { ++signOuts; };
    p.sleep = [this](std::chrono::milliseconds d) -> QCoro::Task<> {
      sleeps.push_back(d);
      co_return;
    };
  }
  void TearDown() override {
    sessionPorts() = SessionPorts{};
    utils::setRootRouter(nullptr);
    socket->destroy();
    bl::loggedInUser().setValue({});
  }

  void signIn(const std::string& withToken, const QDateTime& createdAt) {
    api::LoggedInUser u;
    u.userId = annId;
    u.token = withToken;
    u.tokenCreatedAt = api::TokenTime::fromDateTime(createdAt);
    bl::loggedInUser().setValue(bl::LoggedInUserValue{std::make_shared<const api::LoggedInUser>(u)});
  }
  const api::LoggedInUser& user() const { return *bl::loggedInUser().value().user; }
  // The bind requests the fake received, in order.
  std::vector<ws::Json> binds() const {
    std::vector<ws::Json> out;
    for (const auto& f : peer->received(ws::code(ws::SocketMessageCommand::bindUser)))
      out.push_back(ws::Json::parse(f.payload.toStdString(), nullptr, false));
    return out;
  }
  void waitForBind(size_t count) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return binds().size() >= count; }, 10000));
  }
  // Delivers socket frames and bus events until `done` holds.
  void settle(const std::function<bool()>& done) {
    ASSERT_TRUE(QTest::qWaitFor([&] {
      GlobalEvents::instance().deliverPending();
      return done();
    }, 5000));
  }
  QString location() const { return router->currentMatchedLocation(); }
  // The reason of the logged-out dialog on top, if that is what is on top.
  std::optional<GlobalEventUnauthorizedReason> dialogReason() const {
    if (router->configuration().empty()) return std::nullopt;
    const auto* r = std::any_cast<routes::LogoutAlertDialogRoute>(&router->configuration().back().match.route);
    return r ? std::optional(r->reason) : std::nullopt;
  }

  api::testing::ApiFixture fx;
  QTemporaryDir home;
  std::string annId, token;
  QDateTime now = QDateTime::currentDateTime();
  ws::NetworkFlag network{true};
  std::unique_ptr<fake::SocketPeer> peer;
  std::unique_ptr<ws::SocketConnection> socket;
  std::unique_ptr<router::Router> router;
  provider::Container container;
  std::vector<std::chrono::milliseconds> delays, sleeps;
  int signOuts = 0;
};

}  // namespace korvella::global_events::testing
