// The hooks' QML tests: a router over a few routes, clocks the tests set, and a private session bus with a
// recording screen saver service.
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QProcess>
#include <QtDBus/QDBusAbstractAdaptor>
#include <QtDBus/QDBusConnection>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/hooks/hooks.h"
#include "router/src/router.h"
#include "tools/testing/screen_saver_recorder.h"

namespace {

using namespace korvella;

// Gives QML tests one object through which they set time, drive the router and read what the
// screen saver service recorded. Both hook clocks are computed from `device_` and `serverBehind_`
// on each read, so a change made here shows at the next read without registering the clocks again.
class HooksTestControl : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
 public:
  explicit HooksTestControl(router::Router* router) : router_(router) {}
  QString screenshotDir() const { return qEnvironmentVariable("KORVELLA_SCREENSHOTS"); }

  // The device clock stands at `device`; the service clock runs `serverBehindMs` behind it.
  Q_INVOKABLE void setClock(const QDateTime& device, double serverBehindMs = 0) {
    device_ = device;
    // Leaving out the second argument sets the lag back to 0 rather than keeping the previous one.
    serverBehind_ = qint64(serverBehindMs);
  }
  // The service clock is derived from `device_`, so it moves by the same amount and the lag stays
  // as it was.
  Q_INVOKABLE void advance(double ms) { device_ = device_.addMSecs(qint64(ms)); }
  Q_INVOKABLE QDateTime now() const { return device_; }
  Q_INVOKABLE QDateTime deviceNow() const { return korvella::hooks::HookClock::deviceNow(); }
  Q_INVOKABLE QDateTime serverNow() const { return korvella::hooks::HookClock::serverNow(); }

  Q_INVOKABLE void go(const QString& location) { router_->go(location); }
  Q_INVOKABLE void push(const QString& location) { router_->pushLocation(location); }
  Q_INVOKABLE bool pop() { return router_->pop(); }
  Q_INVOKABLE QString topPageKey() const { return router_->configuration().back().pageKey; }

  Q_INVOKABLE bool busReady() const { return bus_.isConnected(); }
  Q_INVOKABLE int inhibits() const { return saver_.inhibits; }
  Q_INVOKABLE int activeInhibitions() const { return int(saver_.active.size()); }

  // Blocks while the daemon starts, up to 5 s for the process and 10 s for its first output. On a
  // timeout it returns before `setBus`, and `busReady()` stays false.
  void startBus() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(10000)) return;
    // The daemon prints its address on standard output (descriptor 1) as a line; trimming drops
    // the line break, which is not part of the address.
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    bus_ = QDBusConnection::connectToBus(address, "hooks-app");
    // A second connection under its own name makes the service a separate peer on the bus from the
    // app.
    auto service = QDBusConnection::connectToBus(address, "hooks-saver");
    saver_.serve(service);
    korvella::hooks::KeepAwake::setBus(bus_);
  }

  QDateTime device_ = QDateTime::currentDateTime();
  qint64 serverBehind_ = 0;

 private:
  router::Router* router_;
  QProcess daemon_;
  QDBusConnection bus_{QString()};
  korvella::testing::ScreenSaverRecorder saver_;
};

router::RouteNode entry(const QString& name, const QString& path) {
  router::RouteNode n;
  n.name = name;
  n.path = path;
  // `name` is captured by value because the reader outlives this call and its reference parameter.
  n.reader = [name](const router::RouteState&) { return router::Parsed<std::any>::ok(name); };
  n.page = [](const router::RouteState&, const std::any&) { return router::PageSpec{router::PageKind::standard}; };
  return n;
}

void setUpHooksQml() {
  std::vector<router::RouteNode> routes = {entry("HomeRoute", "/"), entry("DirectMessageRoute", "/dm/:channelId"),
                                           entry("SettingsRoute", "/settings")};
  auto* router = new router::Router(std::move(routes), QCoreApplication::instance());
  router->go("/");
  korvella::hooks::setHookRouter(router);
  auto* control = new HooksTestControl(router);
  control->startBus();
  korvella::hooks::HookClock::setDeviceClock([control] { return control->device_; });
  // With the device at 12:00:00 and a lag of 5000 ms, this gives 11:59:55.
  korvella::hooks::HookClock::setServerClock([control] { return control->device_.addMSecs(-control->serverBehind_); });
  // The bus goes before the application does.
  qAddPostRoutine([] { korvella::hooks::KeepAwake::setBus(std::nullopt); });
  qmlRegisterSingletonInstance("Korvella.HooksTest", 1, 0, "HooksTest", control);
}

}  // namespace

// Runs as the application object is constructed, so `QCoreApplication::instance()` is already set
// when the router takes it as parent.
Q_COREAPP_STARTUP_FUNCTION(setUpHooksQml)
Q_IMPORT_QML_PLUGIN(Korvella_HooksPlugin)

#include "hooks_qml_setup.moc"
