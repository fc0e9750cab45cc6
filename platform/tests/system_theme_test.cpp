// The portal's colour scheme on a private session bus: the answer to a read and the change signal.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusVariant>

#include "platform/src/system_theme.h"

namespace {

using korvella::platform::ColorScheme;

// The settings interface of the desktop portal, answering one colour scheme.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
 public:
  uint scheme = 1;
  void change(uint next) {
    scheme = next;
    emit SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                        QDBusVariant(next));
  }
 public slots:
  // The portal wraps the value in a second variant.
  QDBusVariant Read(const QString& nameSpace, const QString& key) {
    if (nameSpace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) return {};
    return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
  }
 signals:
  void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};

class SystemTheme : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForReadyRead(10000));
    address = QString::fromUtf8(daemon.readLine()).trimmed();
  }
  void TearDown() override {
    QDBusConnection(QStringLiteral("portalSide")).unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    if (thread.isRunning())
      QMetaObject::invokeMethod(
          portal, [this] { delete portal; }, Qt::BlockingQueuedConnection);
    else
      delete portal;
    thread.quit();
    thread.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("portalSide"));
    QDBusConnection::disconnectFromBus(QStringLiteral("clientSide"));
    daemon.kill();
    daemon.waitForFinished();
  }
  // A read blocks this thread, so the portal answers it on a thread of its own; its signals go out from here.
  void servePortal(bool ownThread) {
    // The adaptor relays the change signal only once its argument type is known; a read registers it too, so a
    // test that only watches must do it itself.
    qRegisterMetaType<QDBusVariant>();
    auto bus = QDBusConnection::connectToBus(address, QStringLiteral("portalSide"));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    if (!ownThread) return;
    portal->moveToThread(&thread);
    thread.start();
  }
  QDBusConnection client() { return QDBusConnection::connectToBus(address, QStringLiteral("clientSide")); }

  QProcess daemon;
  QString address;
  QThread thread;
  FakePortal* portal = new FakePortal;  // deleted in its own thread
};

TEST_F(SystemTheme, ReadsTheSchemeAndNothingWithoutAPortal) {
  EXPECT_EQ(korvella::platform::readColorScheme(client()), std::nullopt);
  servePortal(true);
  EXPECT_EQ(korvella::platform::readColorScheme(client()), ColorScheme::dark);
  portal->scheme = 2;
  EXPECT_EQ(korvella::platform::readColorScheme(client()), ColorScheme::light);
  portal->scheme = 0;
  EXPECT_EQ(korvella::platform::readColorScheme(client()), ColorScheme::noPreference);
}

TEST_F(SystemTheme, TheWatcherReportsEachChange) {
  servePortal(false);
  korvella::platform::ColorSchemeWatcher watcher(nullptr, client());
  std::vector<ColorScheme> seen;
  QObject::connect(&watcher, &korvella::platform::ColorSchemeWatcher::changed,
                   [&seen](ColorScheme s) { seen.push_back(s); });
  // Another setting of the portal is not the colour scheme.
  emit portal->SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"),
                              QDBusVariant(1u));
  portal->change(2);
  portal->change(1);
  QElapsedTimer clock;
  clock.start();
  while (seen.size() < 2 && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(seen, (std::vector<ColorScheme>{ColorScheme::light, ColorScheme::dark}));
}

}  // namespace

#include "system_theme_test.moc"
