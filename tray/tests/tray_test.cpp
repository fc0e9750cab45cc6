#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtTest/QTest>

#include "tools/testing/private_bus.h"
#include "tray/src/app_lifecycle.h"
#include "tray/src/tray.h"

namespace {

// Records every LauncherEntry Update seen on the bus.
class BadgeRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QPair<qint64, bool>> updates;
  QStringList uris;
 public slots:
  void onUpdate(const QString& uri, const QVariantMap& props) {
    uris << uri;
    updates.append({props.value("count").toLongLong(), props.value("count-visible").toBool()});
  }
};

}  // namespace

namespace tr = korvella::tray;
using korvella::testing::PrivateBus;

TEST(Tray, BadgeAndFlashFollowTheUnreadCount) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  QDBusConnection sender = bus.connect("tray-sender");
  QDBusConnection listener = bus.connect("tray-listener");
  ASSERT_TRUE(sender.isConnected() && listener.isConnected());
  BadgeRecorder recorder;
  ASSERT_TRUE(listener.connect(QString(), QString(), tr::kLauncherEntryInterface, "Update", &recorder,
                               SLOT(onUpdate(QString, QVariantMap))));

  int flashes = 0, resets = 0;
  tr::configureTray({.flash = [&] { ++flashes; }, .resetFlash = [&] { ++resets; }, .bus = sender});
  // 3, 3 again, dot, 3, nothing: the flash only on the first 3, because
  // clearing keeps the remembered count.
  tr::setTray(3);
  tr::setTray(3);
  tr::setTray(0, true);
  tr::setTray(3);
  tr::setTray();
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 5; }, 10000));
  const QList<QPair<qint64, bool>> want{{3, true}, {3, true}, {0, false}, {3, true}, {0, false}};
  EXPECT_EQ(recorder.updates, want);
  EXPECT_EQ(recorder.uris.first(), "application://korvella.desktop");
  EXPECT_EQ(flashes, 1);
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(tr::tray()->platform().lastCount(), 3);
}

TEST(Tray, FailingFlashStillUpdatesTheBadgeAndNoBusFailsNobody) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  QDBusConnection sender = bus.connect("tray-sender");
  QDBusConnection listener = bus.connect("tray-listener");
  BadgeRecorder recorder;
  listener.connect(QString(), QString(), tr::kLauncherEntryInterface, "Update", &recorder,
                   SLOT(onUpdate(QString, QVariantMap)));
  tr::configureTray({.flash = [] { throw std::runtime_error("no taskbar"); }, .bus = sender});
  tr::setTray(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 1; }, 10000));
  EXPECT_EQ(recorder.updates.first().first, 5);

  tr::configureTray({.flash = [] {}, .bus = QDBusConnection(QStringLiteral("not-connected"))});
  tr::setTray(2);  // must neither throw nor block
  EXPECT_EQ(tr::tray()->platform().lastCount(), 2);
}

TEST(AppLifecycle, ForegroundFollowsTheBindingUntilTheFirstChange) {
  using korvella::lifecycle::AppLifecycleBinding;
  using korvella::lifecycle::AppLifecycleService;
  using korvella::lifecycle::AppLifecycleState;
  auto& binding = AppLifecycleBinding::instance();
  auto& service = AppLifecycleService::instance();
  ASSERT_FALSE(service.lastState().has_value());
  EXPECT_EQ(service.isInForeground(), binding.current() == AppLifecycleState::resumed);
  binding.notify(AppLifecycleState::inactive);
  EXPECT_TRUE(service.isInBackground());
  binding.notify(AppLifecycleState::resumed);
  EXPECT_TRUE(service.isInForeground());
  EXPECT_EQ(service.lastState(), AppLifecycleState::resumed);
}

#include "tray_test.moc"
