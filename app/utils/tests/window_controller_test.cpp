// The desktop window controller with a real window, the real window-manager, screen and tray plugins, and a
// private session bus on which a small recording StatusNotifierWatcher stands in for the panel.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtDBus/QDBusAbstractAdaptor>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusReply>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <qcoro/qcorotimer.h>

#include "app/utils/src/desktop_tray.h"
#include "app/utils/src/desktop_window.h"
#include "app/utils/src/desktop_window_controller.h"
#include "app/utils/src/window_state_persistence.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "data_access_layer/src/http/preferences.h"
#include "engine/src/view_controller.h"
#include "plugins/src/plugins.h"
#include "plugins/src/status_notifier.h"
#include "tools/testing/await.h"

using namespace korvella::app::utils;
using korvella::dal::Preferences;

namespace {

// What a panel's watcher does: takes the items' names and says a host draws them.
class RecordingWatcher : public QObject {
  Q_OBJECT
 public:
  // Names are appended in order of arrival and not removed when an item goes away, so the last
  // entry is the newest.
  QStringList items;
};

// An adaptor publishes its own properties and slots on the bus for its parent object, under the
// interface name given in Q_CLASSINFO. Names and types have to match what a tray item expects of a
// watcher.
class WatcherAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registered)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion)
 public:
  // The watcher is also the QObject parent, so it deletes the adaptor, and the plain pointer stays
  // valid for the adaptor's lifetime.
  explicit WatcherAdaptor(RecordingWatcher* watcher) : QDBusAbstractAdaptor(watcher), watcher_(watcher) {}
  // Answering true tells an item that something will draw it; the tests without a panel start no
  // watcher.
  bool hostRegistered() const { return true; }
  QStringList registered() const { return watcher_->items; }
  int protocolVersion() const { return 0; }
 public slots:
  void RegisterStatusNotifierItem(const QString& service) { watcher_->items << service; }
  void RegisterStatusNotifierHost(const QString&) {}

 private:
  RecordingWatcher* watcher_;
};

// One dbus-daemon per test process; the plugin reaches it as the session bus.
class SessionBus {
 public:
  // The daemon prints its address on standard output, which is the one way to learn it. --nofork
  // keeps it a direct child, so the destructor can stop it. If it does not start or print a line
  // in time, the address stays empty and ok() reports false.
  SessionBus() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000) || !QTest::qWaitFor([&] { return daemon_.canReadLine(); }, 10000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    // The variable has to be set before anything in the process first opens the session bus,
    // because Qt keeps that connection once it is made.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  }
  ~SessionBus() {
    // The named connection is closed while the daemon still runs, so it does not see its bus
    // vanish.
    QDBusConnection::disconnectFromBus("watcher");
    daemon_.terminate();
    daemon_.waitForFinished(3000);
  }
  bool ok() const { return !address_.isEmpty(); }
  // The watcher uses a second, named connection, so items and watcher talk over the bus like two
  // separate programs although they share a process.
  QDBusConnection watcherConnection() { return QDBusConnection::connectToBus(address_, "watcher"); }

 private:
  QProcess daemon_;
  QString address_;
};

// The window is real, but the two exits are replaced by counters. A test that needs a tray calls
// startPanel() before start(); without it the controller finds no panel and closing the window
// means quitting.
class WindowController : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.ok()) << "no dbus-daemon";
    prefsPath_ = dir_.filePath("preferences.json");
    Preferences::loadFrom(prefsPath_);
    korvella::engine::EngineProject project;
    // The path names a file that does not exist in the fresh folder, so the engine comes up
    // without an application library and serves the plugins alone.
    project.appLibraryPath = dir_.filePath("no-app.so");
    engine_ = std::make_unique<korvella::engine::ViewController>(1080, 720, project, &window_);
    korvella::plugins::registerWindowManagerPlugin(engine_->registrarForPlugin("WindowManagerPlugin"));
    korvella::plugins::registerScreenInfoPlugin(engine_->registrarForPlugin("ScreenInfoPlugin"));
    korvella::plugins::registerTrayPlugin(engine_->registrarForPlugin("TrayPlugin"));
    // The window and tray wrappers talk to the plugins through the engine's messenger, so the
    // plugins are registered first.
    DesktopWindow::install(engine_->messenger());
    DesktopTray::install(engine_->messenger());
    window_.setGeometry(100, 100, 1000, 700);
    window_.setVisible(true);
  }
  void TearDown() override {
    // The controller works through the tray and window wrappers, so it goes before they are
    // uninstalled.
    controller_.reset();
    DesktopTray::uninstall();
    DesktopWindow::uninstall();
  }

  void startPanel() {
    auto connection = bus_.watcherConnection();
    // The adaptor has to exist before registerObject(), which exports the adaptors the object has.
    // The watcher owns it as its child.
    new WatcherAdaptor(&watcher_);
    ASSERT_TRUE(connection.registerObject("/StatusNotifierWatcher", &watcher_, QDBusConnection::ExportAdaptors));
    // The service name is claimed last: once a client sees the name, the object behind it can
    // already answer.
    ASSERT_TRUE(connection.registerService("org.kde.StatusNotifierWatcher"));
  }

  // Other options pass through, but both exits are overwritten, so a real quit cannot end the test
  // program. On a second call the new controller is built before the old one is released, so a
  // test that restarts it resets controller_ first.
  WindowsDesktopWindowController& start(WindowsDesktopWindowController::Options options = {}) {
    options.forceQuit = [this] { ++forcedQuits_; };
    options.normalExit = [this] { ++normalExits_; };
    controller_ = std::make_unique<WindowsDesktopWindowController>(std::move(options));
    korvella::testing::await(controller_->initialize());
    return *controller_;
  }

  // The file is read from disk and not through Preferences, so the tests see what would survive
  // the process. An unreadable file gives an empty object.
  QJsonObject storedFile() const {
    QFile f(prefsPath_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }
  // The bounds are stored as JSON text inside a string value, so they are parsed a second time. A
  // missing key gives a rectangle of zeros, which matches none of the expected ones.
  QRectF storedRect(const char* key) const {
    const auto o = QJsonDocument::fromJson(storedFile().value(key).toString().toUtf8()).object();
    return {o["left"].toDouble(), o["top"].toDouble(), o["width"].toDouble(), o["height"].toDouble()};
  }
  // The connection is looked up by its name, so startPanel() must have opened it before.
  QDBusConnection watcherSide() { return QDBusConnection(QStringLiteral("watcher")); }
  // The item lives in this process: a blocking call would wait for ourselves.
  QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments = {}) {
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // The local wait of 12 seconds is longer than the call's own 10, so a call without an answer
    // ends as a D-Bus error reply with a message and not as an empty one.
    QDBusPendingCall pending = watcherSide().asyncCall(message, 10000);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 12000)) return {};
    return pending.reply();
  }
  // Properties are read over the standard Get call, which wraps the value in a variant; the last
  // line takes it out again.
  QVariant property(const QString& service, const QString& path, const QString& interface, const QString& name) {
    const auto reply = call(service, path, "org.freedesktop.DBus.Properties", "Get", {interface, name});
    if (reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
  }
  // The arguments have to match the menu protocol's types: a signed id, the event name, a variant
  // and an unsigned timestamp, hence 0u. The reply is ignored, so callers wait for the effect of
  // the click.
  void click(const QString& service, int id) {
    call(service, "/MenuBar", "com.canonical.dbusmenu", "Event",
         {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
  }
  // The tray registers itself asynchronously, so availability is asked again until it holds or ten
  // seconds have passed.
  bool trayAvailable() {
    return QTest::qWaitFor([] { return korvella::testing::await(DesktopTray::instance()->isAvailable()); }, 10000);
  }

  // Declaration order matters: the bus is made first, so its address is in the environment before
  // the engine and its plugins exist, and it is destroyed last, after everything that uses it.
  SessionBus bus_;
  RecordingWatcher watcher_;
  QTemporaryDir dir_;
  QString prefsPath_;
  QQuickWindow window_;
  std::unique_ptr<korvella::engine::ViewController> engine_;
  std::unique_ptr<WindowsDesktopWindowController> controller_;
  int forcedQuits_ = 0;
  int normalExits_ = 0;
};

TEST_F(WindowController, TheTrayShowsTheIconTooltipAndMenuToThePanel) {
  startPanel();
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher_.items.size() == 1; }, 10000));
  const QString service = watcher_.items.first();
  EXPECT_EQ(property(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Title").toString(), "Korvella");
  EXPECT_EQ(
      property(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Menu").value<QDBusObjectPath>().path(),
      "/MenuBar");

  korvella::plugins::registerStatusNotifierTypes();
  // Item 0 is the menu's root, a depth of -1 asks for all levels, and the empty list asks for all
  // properties.
  QDBusMessage reply = call(service, "/MenuBar", "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()});
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  korvella::plugins::DBusMenuLayoutItem layout;
  // The first value of the reply is the layout's revision; the layout itself comes second.
  reply.arguments().at(1).value<QDBusArgument>() >> layout;
  ASSERT_EQ(layout.children.size(), 2);
  EXPECT_EQ(layout.children[0].properties.value("label").toString(), "Visibility");
  EXPECT_EQ(layout.children[1].properties.value("label").toString(), "Quit");
  EXPECT_TRUE(trayAvailable());

  // No icon file sits beside a test program: the panel gets the built-in mark, a green tile with a white bubble.
  korvella::plugins::registerStatusNotifierTypes();
  const QVariant pixmaps = property(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "IconPixmap");
  korvella::plugins::SniIconPixmapList icons;
  pixmaps.value<QDBusArgument>() >> icons;
  // The icon is offered in a list of sizes; the 64 pixel one is picked so that the coordinates
  // below are fixed.
  const auto large = std::find_if(icons.begin(), icons.end(), [](const auto& icon) { return icon.width == 64; });
  ASSERT_NE(large, icons.end());
  ASSERT_EQ(large->argb.size(), 64 * 64 * 4);
  const auto pixel = [&](int x, int y) {
    // Pixels are four bytes in ARGB order, highest byte first, whatever the machine's byte order.
    // Pixel (4, 32) starts at byte (32 * 64 + 4) * 4 = 8208.
    return QColor::fromRgba(qFromBigEndian<quint32>(large->argb.constData() + (y * 64 + x) * 4));
  };
  EXPECT_EQ(pixel(0, 0).alpha(), 0) << "rounded corner";
  // A point near the left edge at half height lies on the tile, so green must dominate there. The
  // exact shade is left open because edges and scaling may shift it.
  EXPECT_GT(pixel(4, 32).green(), 150);
  EXPECT_LT(pixel(4, 32).red(), 120);
  EXPECT_EQ(pixel(32, 20), QColor(Qt::white));

  // The panel's left click and the menu's first item show the window again.
  int shows = 0;
  // The first controller has to be gone before the second one takes over the tray, this time with
  // a hook that counts the show requests.
  controller_.reset();
  WindowsDesktopWindowController::Options options;
  options.showWindow = [&]() -> QCoro::Task<> {
    ++shows;
    co_return;
  };
  start(std::move(options));
  // The watcher still lists the first controller's item, so the calls below go to last() and the
  // size may be more than one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher_.items.size() >= 1; }, 10000));
  call(watcher_.items.last(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate", {0, 0});
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows == 1; }, 10000));
  click(watcher_.items.last(), WindowsDesktopWindowController::kShowItemId);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows == 2; }, 10000));
  // An id the menu does not have does nothing.
  click(watcher_.items.last(), 77);
  // That nothing happens cannot be waited for, so the click gets a fixed 200 ms in which a wrong
  // reaction would show.
  QTest::qWait(200);
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(forcedQuits_, 0);
}

TEST_F(WindowController, QuitFromTheTrayRemovesTheItemClosesTheStoresThenForcesTheExit) {
  startPanel();
  bool storesClosed = false;
  WindowsDesktopWindowController::Options options;
  options.closeStores = [&]() -> QCoro::Task<> {
    storesClosed = true;
    co_return;
  };
  start(std::move(options));
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher_.items.size() == 1; }, 10000));
  const QString service = watcher_.items.first();
  // The bus itself is asked whether the item's name is still taken, from the watcher's connection,
  // which stays open after the item has gone.
  auto* names = watcherSide().interface();
  ASSERT_TRUE(names->isServiceRegistered(service).value());

  click(service, WindowsDesktopWindowController::kExitItemId);
  // The forced exit is the last step, so once it is counted, the store and name checks below need
  // no waiting of their own.
  ASSERT_TRUE(QTest::qWaitFor([&] { return forcedQuits_ == 1; }, 10000));
  EXPECT_TRUE(storesClosed);
  EXPECT_FALSE(names->isServiceRegistered(service).value());
  EXPECT_EQ(normalExits_, 0);
}

TEST_F(WindowController, AStoreThatHangsDoesNotKeepTheProcess) {
  WindowsDesktopWindowController::Options options;
  // The store would take 60 seconds and the deadline is 100 ms, so the awaited exit can finish
  // promptly only if the deadline cuts the wait short.
  options.closeStoresDeadline = std::chrono::milliseconds(100);
  options.closeStores = []() -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::seconds(60)); };
  start(std::move(options));
  korvella::testing::await(controller_->exitAppForWindows());
  EXPECT_EQ(forcedQuits_, 1);
}

TEST_F(WindowController, ClosingAMaximisedWindowStoresTrueKeepsTheBoundsAndWithATrayHides) {
  startPanel();
  start();
  ASSERT_TRUE(trayAvailable());
  window_.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return desktopWindowMaximized(); }, 10000));
  // The saves the window's own moves started are done; what is stored now must survive the close.
  QTest::qWait(300);
  auto& prefs = Preferences::instance();
  // These bounds differ from the window's real ones, so a save during the close would be noticed.
  // The maximised flag is preset to false for the same reason: true can then come from the close
  // alone.
  const QString bounds = R"({"left":10.0,"top":20.0,"width":1000.0,"height":700.0})";
  prefs.setString(WindowsWindowStatePersistence::kBoundsKey, bounds);
  prefs.setString(WindowsWindowStatePersistence::kPhysicalBoundsKey, bounds);
  prefs.set(WindowsWindowStatePersistence::kMaximizedKey, false);
  window_.close();
  // With a tray present the close is turned into hiding, so the window disappears while the
  // controller keeps running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_.isVisible(); }, 10000));
  EXPECT_TRUE(storedFile().value(WindowsWindowStatePersistence::kMaximizedKey).toBool());
  // The stored text is compared and not the parsed numbers, so even rewriting the same values in
  // another form would fail.
  EXPECT_EQ(storedFile().value(WindowsWindowStatePersistence::kBoundsKey).toString(), bounds);
  EXPECT_EQ(storedFile().value(WindowsWindowStatePersistence::kPhysicalBoundsKey).toString(), bounds);
}

TEST_F(WindowController, WithoutAPanelClosingQuitsAfterClosingTheStores) {
  WindowsDesktopWindowController::Options options;
  int storeCloses = 0;
  options.closeStores = [&storeCloses]() -> QCoro::Task<> {
    ++storeCloses;
    co_return;
  };
  start(std::move(options));
  // Without startPanel() nobody owns the watcher's name on the private bus, so the tray reports
  // itself unavailable.
  EXPECT_FALSE(korvella::testing::await(DesktopTray::instance()->isAvailable()));
  window_.close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return forcedQuits_ == 1; }, 10000));
  // The count also shows that the close and the quit it starts do not both close the stores.
  EXPECT_EQ(storeCloses, 1);
  EXPECT_FALSE(window_.windowStates() & Qt::WindowMinimized);
}

TEST_F(WindowController, ASmallWindowIsStoredAtTheMinimumSizeAndUnmaximisingIsRemembered) {
  startPanel();  // the close hides the window instead of quitting
  start();
  // Qt would otherwise hold the window at its minimum size, and the 800 by 500 geometry would not
  // reach the code that stores it.
  window_.setMinimumSize(QSize(0, 0));
  window_.setGeometry(100, 100, 800, 500);
  window_.close();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return storedRect(WindowsWindowStatePersistence::kBoundsKey) == QRectF(100, 100, 910, 600); }, 10000))
      << storedRect(WindowsWindowStatePersistence::kBoundsKey).width();
  EXPECT_EQ(storedRect(WindowsWindowStatePersistence::kPhysicalBoundsKey), QRectF(100, 100, 910, 600));

  window_.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return storedFile().value(WindowsWindowStatePersistence::kMaximizedKey).toBool(); },
                              10000));
  window_.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktopWindowMaximized(); }, 10000));
  // The default of true makes a missing key fail, so false has to be stored explicitly.
  EXPECT_FALSE(storedFile().value(WindowsWindowStatePersistence::kMaximizedKey).toBool(true));
}

TEST_F(WindowController, MovingSavesAndARestoreDuringARestoreCheckChangesNothing) {
  auto& controller = start();
  window_.setGeometry(300, 200, 1000, 700);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return storedRect(WindowsWindowStatePersistence::kBoundsKey) == QRectF(300, 200, 1000, 700); }, 10000));

  // The position is meant to lie far outside any display, so that the restore has something to
  // correct.
  window_.setGeometry(5000, 3000, 1000, 700);
  // The task runs up to its first wait as soon as it is called, so the checking flag is already
  // set on the next line.
  auto first = controller.onWindowRestore();
  EXPECT_TRUE(controller.restoreChecking());
  auto second = controller.onWindowRestore();  // ends at once
  korvella::testing::await(std::move(second));
  // The flag still belongs to the first restore. If the second one cleared it on its way out, a
  // third could start in the middle of the first.
  EXPECT_TRUE(controller.restoreChecking());
  korvella::testing::await(std::move(first));
  EXPECT_FALSE(controller.restoreChecking());
  EXPECT_TRUE(window_.screen()->availableGeometry().contains(window_.geometry())) << window_.geometry().x();

  // Back from minimised: the plugin reports it, and the window comes back onto a display.
  window_.setGeometry(5000, 3000, 1000, 700);
  window_.showMinimized();
  // The short wait lets the minimise reach the window before it is undone, or no restore would be
  // reported.
  QTest::qWait(50);
  window_.showNormal();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return window_.screen()->availableGeometry().contains(window_.geometry()); }, 10000));
}

TEST_F(WindowController, ShowingFromTheTrayBringsAWindowThatLeftTheDisplaysBack) {
  auto& controller = start();
  window_.setGeometry(5000, 3000, 1000, 700);
  window_.hide();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_.isVisible(); }, 10000));

  // The icon's left click, then the menu's "show" after it left the displays again.
  for (const bool menu : {false, true}) {
    if (menu) {
      window_.hide();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !window_.isVisible(); }, 10000));
      window_.setGeometry(-4000, 2500, 1000, 700);
    }
    if (menu)
      controller.onTrayEvent("menuItemClick", WindowsDesktopWindowController::kShowItemId);
    else
      controller.onTrayEvent("mouseDown", std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window_.isVisible() && window_.screen()->availableGeometry().contains(window_.geometry()); },
        10000))
        << menu << " " << window_.geometry().x() << "," << window_.geometry().y();
    // The rectangle is read before the wait and serves the failure message, to show what was
    // stored when the window came back.
    const QRectF stored = storedRect(WindowsWindowStatePersistence::kBoundsKey);
    // The corrected position must be saved too, or the next start would use the one outside the
    // displays.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return storedRect(WindowsWindowStatePersistence::kBoundsKey) == QRectF(window_.geometry()); }, 10000))
        << stored.x() << "," << stored.y();
  }
  EXPECT_EQ(forcedQuits_, 0);
}

}  // namespace

#include "window_controller_test.moc"

namespace {

// The real quit in a process of its own (app/tests/quit_child.cpp): the forced exit must not lose a box write made
// as "Quit" was clicked, and the boxes must be closed (their locks released), not just written.
TEST_F(WindowController, QuitFromTheTrayWithAPendingBoxWriteLosesNothing) {
  startPanel();
  QTemporaryDir folder;
  QProcess child;
  // The child's errors go straight to the test's output, while its standard output stays readable
  // here for the "ready" line.
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The child inherits the private bus address set by SessionBus, so its tray item registers with
  // this test's watcher.
  child.start(QStringLiteral(KORVELLA_QUIT_CHILD), {folder.path()});
  ASSERT_TRUE(child.waitForStarted(10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return child.canReadLine(); }, 30000)) << "the child did not get ready";
  EXPECT_EQ(child.readLine().trimmed(), "ready");
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher_.items.size() == 1; }, 10000));

  click(watcher_.items.first(), WindowsDesktopWindowController::kExitItemId);
  // The event loop keeps running while waiting, because the watcher lives in this process and may
  // still have to answer the child; a blocking waitForFinished() would stop it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 20000));
  // A crash or a kill would also end the process, so both the way it ended and its code are
  // checked.
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);

  const QString boxFolder = folder.filePath(QStringLiteral("korvella/42-1"));
  ASSERT_TRUE(QDir(boxFolder).exists());
  // A lock file left behind would mean that the box was still open when the process ended, even if
  // its data had been written.
  EXPECT_TRUE(QDir(boxFolder).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty())
      << "the boxes were not closed before the exit";
  // The folder and the secure store are pointed at what the child used before the database is
  // opened, so this process reads the child's boxes and not its own.
  korvella::boxes::boxesSettings().documentsFolder = folder.path();
  korvella::boxes::boxesSettings().secureStore =
      std::make_shared<korvella::secure_store::FileSecureStore>(folder.filePath(QStringLiteral("secure")));
  korvella::testing::await(korvella::boxes::openDatabase("42"));
  EXPECT_EQ(korvella::boxes::Boxes::lastSelectedChannels.get("community-1"), std::optional<std::string>("channel-7"));
  EXPECT_TRUE(korvella::boxes::Boxes::lastSendMessageTime.get("channel-7")) << "a send's waiting write was lost";
  // The boxes are closed before the temporary folder is removed at the end of the test, and later
  // tests do not find them open.
  korvella::testing::await(korvella::boxes::Boxes::close());
}

}  // namespace
