// The main window's set-up and saved state with a real window and the real window-manager and screen plugins,
// on the offscreen platform with two screens side by side (1920 x 1080 and, right of it, 1280 x 800).
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "app/utils/src/desktop_window.h"
#include "app/utils/src/window_resize_hook.h"
#include "app/utils/src/window_state_persistence.h"
#include "data_access_layer/src/http/preferences.h"
#include "engine/src/view_controller.h"
#include "plugins/src/plugins.h"
#include "tools/testing/await.h"

using namespace korvella::app::utils;
using korvella::dal::Preferences;

namespace {

// Wires a real window to a view controller with the two plugins, and a DesktopWindow that reaches
// them through the controller's messenger. Most tests run set-up, change the window directly,
// await a save or a visibility check, and then compare the window's geometry with the preferences
// file on disk. The resize hook test uses the bare window alone. The expected positions depend on
// the two-screen layout.
class MainWindowState : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, whose coordinates would mean nothing on other
    // screens.
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the two-screen offscreen configuration is not in use";
    prefsPath_ = dir_.filePath("preferences.json");
    Preferences::loadFrom(prefsPath_);
    korvella::engine::EngineProject project;
    project.appLibraryPath = dir_.filePath("no-app.so");  // plugins only, no application
    controller_ = std::make_unique<korvella::engine::ViewController>(1080, 720, project, &window_);
    korvella::plugins::registerWindowManagerPlugin(controller_->registrarForPlugin("WindowManagerPlugin"));
    korvella::plugins::registerScreenInfoPlugin(controller_->registrarForPlugin("ScreenInfoPlugin"));
    window_.resize(1080, 720);
    // Comes last because it needs the controller's messenger, and the plugins that answer on it
    // are registered by now.
    desktop_ = std::make_unique<DesktopWindow>(controller_->messenger());
  }

  // What a later start reads: the file, not the in-memory store.
  QJsonObject storedFile() const {
    QFile f(prefsPath_);
    // A file that was never written reads as an empty object, so the checks for absent keys hold
    // for it too.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }
  // The rectangle is stored as JSON text inside a JSON string, hence the second parse. A missing
  // key gives an all-zero rectangle, which matches none of the expected ones.
  QRectF storedRect(const char* key) const {
    const auto o = QJsonDocument::fromJson(storedFile().value(key).toString().toUtf8()).object();
    return {o["left"].toDouble(), o["top"].toDouble(), o["width"].toDouble(), o["height"].toDouble()};
  }

  QTemporaryDir dir_;
  QString prefsPath_;
  // Declared before the controller, which holds a pointer to it: members are destroyed in reverse
  // order, so the DesktopWindow goes first, then the controller, then the window.
  QQuickWindow window_;
  std::unique_ptr<korvella::engine::ViewController> controller_;
  std::unique_ptr<DesktopWindow> desktop_;
};

TEST_F(MainWindowState, OpensWhereItWasStoredAndMaximised) {
  auto& prefs = Preferences::instance();
  prefs.setString(WindowsWindowStatePersistence::kPhysicalBoundsKey,
                  R"({"left":2000.0,"top":100.0,"width":1000.0,"height":650.0})");
  prefs.set(WindowsWindowStatePersistence::kMaximizedKey, true);

  QStringList events;
  // Set before set-up, so that events raised while the window is being placed are recorded as
  // well.
  desktop_->setWindowEventHandler([&](const QString& name) { events << name; });
  korvella::testing::await(setupMainDesktopWindow(*desktop_));

  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(window_.windowStates() & Qt::WindowMaximized); }))
      << window_.windowStates();
  EXPECT_TRUE(desktopWindowMaximized());
  // Left edge 2000 lies on the right screen, which spans 1920 to 3200. Maximising keeps the window
  // there only if the stored position was applied first.
  EXPECT_EQ(window_.screen()->name(), "right");
  EXPECT_EQ(window_.minimumSize(), QSize(910, 600));
  // The close button no longer closes it: the window controller hears of it and hides it instead.
  window_.close();
  EXPECT_TRUE(window_.isVisible());
  // Its moves and its maximising were reported before.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty() && events.last() == "close"; }))
      << events.join(',').toStdString();
  EXPECT_TRUE(events.contains("maximize")) << events.join(',').toStdString();
}

TEST_F(MainWindowState, NothingStoredKeepsTheDefaultPlacementAndWritesNothing) {
  korvella::testing::await(setupMainDesktopWindow(*desktop_));
  EXPECT_TRUE(window_.isVisible());
  EXPECT_FALSE(window_.windowStates() & Qt::WindowMaximized);
  // The size given in SetUp, unchanged by set-up.
  EXPECT_EQ(window_.size(), QSize(1080, 720));
  EXPECT_FALSE(QFile::exists(prefsPath_) && storedFile().contains(WindowsWindowStatePersistence::kBoundsKey));
  EXPECT_FALSE(storedFile().contains(WindowsWindowStatePersistence::kPhysicalBoundsKey));
  // No window controller yet: closing really closes.
  window_.close();
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(MainWindowState, SavingAfterAMoveStoresTheNewRectangleAndMaximisingKeepsIt) {
  korvella::testing::await(setupMainDesktopWindow(*desktop_));
  // Ends at 3050 and 740, inside the right screen, so no clamping alters it; at scale 1 the
  // physical and logical texts are equal.
  window_.setGeometry(2050, 40, 1000, 700);
  korvella::testing::await(WindowsWindowStatePersistence::saveCurrentWindowState(*desktop_));
  const QRectF moved(2050, 40, 1000, 700);
  EXPECT_EQ(storedRect(WindowsWindowStatePersistence::kPhysicalBoundsKey), moved);
  EXPECT_EQ(storedRect(WindowsWindowStatePersistence::kBoundsKey), moved);
  // The default of true makes a missing key fail: false must really have been stored.
  EXPECT_FALSE(storedFile().value(WindowsWindowStatePersistence::kMaximizedKey).toBool(true));

  window_.showMaximized();
  // Saving before the state has changed would store the window as not maximised.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(window_.windowStates() & Qt::WindowMaximized); }));
  korvella::testing::await(WindowsWindowStatePersistence::saveCurrentWindowState(*desktop_));
  EXPECT_TRUE(storedFile().value(WindowsWindowStatePersistence::kMaximizedKey).toBool());
  // A save while maximised updates the flag alone. Storing the maximised geometry would lose the
  // rectangle to return to.
  EXPECT_EQ(storedRect(WindowsWindowStatePersistence::kPhysicalBoundsKey), moved);
  EXPECT_EQ(storedRect(WindowsWindowStatePersistence::kBoundsKey), moved);
}

TEST_F(MainWindowState, AWindowOffEveryScreenIsMovedBack) {
  korvella::testing::await(setupMainDesktopWindow(*desktop_));
  window_.setGeometry(5000, 3000, 1000, 700);
  // No screen overlaps the window, so it is pulled to the furthest place where it fits on 1920 x
  // 1080: 1920 - 1000 = 920 and 1080 - 700 = 380.
  korvella::testing::await(WindowsWindowStatePersistence::ensureCurrentWindowVisible(*desktop_));
  // The primary screen (left) takes it, at its bottom-right corner.
  EXPECT_EQ(window_.geometry(), QRect(920, 380, 1000, 700));
  EXPECT_EQ(storedRect(WindowsWindowStatePersistence::kPhysicalBoundsKey), QRectF(920, 380, 1000, 700));
}

TEST_F(MainWindowState, TheResizeHookReportsABurstOfChangesOnce) {
  OnWindowsResize hook;
  int reports = 0;
  QObject::connect(&hook, &OnWindowsResize::resized, [&] { ++reports; });
  hook.setWindow(&window_);
  // The three resizes run without returning to the event loop, and each one really changes the
  // size.
  window_.resize(1000, 700);
  window_.resize(1100, 700);
  window_.resize(1100, 760);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports > 0; }, 10000));
  // The wait above ends at the first report; this one leaves time for a second to show itself.
  QTest::qWait(250);
  EXPECT_EQ(reports, 1);
  // Given another window (here none), it stops observing the first.
  hook.setWindow(nullptr);
  // Differs from the current 1100 x 760, so a hook still observing would count a second report.
  window_.resize(1000, 700);
  QTest::qWait(250);
  EXPECT_EQ(reports, 1);
}

}  // namespace
