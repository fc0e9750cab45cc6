// The rules of the desktop chrome: dock geometry and memory, the title-bar colour, the connectivity text,
// the shared debounce.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/components/desktop/src/floating_dock.h"
#include "app/components/desktop/src/title_bar.h"
#include "app/utils/src/keyed_debouncer.h"
#include "connectivity_service/src/connectivity.h"

using namespace korvella::app::desktop;
using korvella::connectivity::ConnectivityStatus;

namespace {

class Dock : public ::testing::Test {
 protected:
  void SetUp() override { dock::forgetPositions(); }
  void TearDown() override { dock::forgetPositions(); }

  static void place(FloatingDockState& s, FloatingDockType type, QSizeF area, QSizeF size = {48, 48},
                    QRectF margin = {16, 16, 16, 16}) {
    s.setType(int(type));
    s.setFixedSize(size);
    s.setMarginRect(margin);
    s.setAreaSize(area);
  }
  static void drag(FloatingDockState& s, double dx, double dy) {
    s.dragStart();
    s.dragUpdate(dx, dy);
  }
  static QPointF settle(FloatingDockState& s) {
    s.dragEnd();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.gliding(); }, 10000));
    return {s.x(), s.y()};
  }
};

TEST_F(Dock, GlobalDockWithoutMemoryStartsAtTheRightEdge260FromTheTop) {
  FloatingDockState s;
  EXPECT_FALSE(s.hasArea());
  place(s, FloatingDockType::global, {1000, 700});
  EXPECT_TRUE(s.hasArea());
  EXPECT_EQ(QPointF(s.x(), s.y()), QPointF(1000 - 16 - 48, 260));
}

TEST_F(Dock, PictureInPictureSizeFollowsTheAreaWidthUpToItsMaximum) {
  DockSizing sizing{{48, 48}, 0.2, 320, 16.0 / 9.0};
  EXPECT_EQ(dock::dockSize(sizing, QSizeF(1000, 800)), QSizeF(200, 112.5));
  EXPECT_EQ(dock::dockSize(sizing, QSizeF(2000, 800)), QSizeF(320, 180));
  // Without a known area the fixed size stands.
  EXPECT_EQ(dock::dockSize(sizing, std::nullopt), QSizeF(48, 48));
}

TEST_F(Dock, ReleaseGlidesToTheNearerSideAndAnExactTieGoesRight) {
  // Boundary 16 … 984 for a 48-wide dock: largest x 936, midway 476.
  FloatingDockState s;
  place(s, FloatingDockType::global, {1000, 700});
  drag(s, 476 - s.x(), 0);
  EXPECT_EQ(settle(s), QPointF(936, 260));
  drag(s, 475 - s.x(), 0);
  EXPECT_EQ(settle(s), QPointF(16, 260));
}

TEST_F(Dock, DraggingPastTheMarginStopsAtTheBoundary) {
  FloatingDockState s;
  place(s, FloatingDockType::global, {1000, 700});
  drag(s, 5000, 5000);
  EXPECT_EQ(QPointF(s.x(), s.y()), QPointF(936, 700 - 16 - 48));
  s.dragUpdate(-9000, -9000);
  EXPECT_EQ(QPointF(s.x(), s.y()), QPointF(16, 16));
  // A cancelled drag leaves it where it is.
  s.dragCancel();
  EXPECT_EQ(QPointF(s.x(), s.y()), QPointF(16, 16));
  EXPECT_FALSE(s.dragging());
}

TEST_F(Dock, AnAreaNarrowerThanTheDockPutsItAtTheLeftBoundary) {
  FloatingDockState s;
  place(s, FloatingDockType::global, {60, 200});
  EXPECT_EQ(QPointF(s.x(), s.y()), QPointF(16, 200 - 16 - 48));
  drag(s, 100, 0);
  EXPECT_EQ(settle(s), QPointF(16, 200 - 16 - 48));
}

TEST_F(Dock, GlobalDocksShareOneRememberedSide) {
  auto call = std::make_unique<FloatingDockState>();  // the minimised call
  place(*call, FloatingDockType::global, {1000, 700}, {200, 120});
  drag(*call, -600, 100);
  EXPECT_EQ(settle(*call), QPointF(16, 360));
  call.reset();

  FloatingDockState debugButton;
  place(debugButton, FloatingDockType::global, {1000, 700});
  EXPECT_EQ(QPointF(debugButton.x(), debugButton.y()), QPointF(16, 360));

  // The other kind keeps its own memory.
  FloatingDockState pip;
  place(pip, FloatingDockType::pictureInPicture, {900, 600}, {160, 90}, {8, 8, 8, 8});
  EXPECT_EQ(QPointF(pip.x(), pip.y()), QPointF(900 - 8 - 160, 200));
}

TEST_F(Dock, ANewAreaKeepsTheDockOnItsSide) {
  FloatingDockState s;
  place(s, FloatingDockType::global, {1000, 700});
  s.setAreaSize({1400, 900});
  EXPECT_EQ(QPointF(s.x(), s.y()), QPointF(1400 - 16 - 48, 260));
}

TEST(TitleBarColor, ModeAndSystemBrightnessDecide) {
  struct Case {
    ThemeMode mode;
    bool systemDark;
    std::uint32_t color;
  };
  const Case cases[] = {
      {ThemeMode::light, true, 0xDAE7DB}, {ThemeMode::light, false, 0xDAE7DB}, {ThemeMode::dark, false, 0x2E3430},
      {ThemeMode::dark, true, 0x2E3430},  {ThemeMode::system, true, 0x2E3430}, {ThemeMode::system, false, 0xDAE7DB},
  };
  for (const auto& c : cases) EXPECT_EQ(titleBarColorFor(c.mode, c.systemDark), c.color) << int(c.mode);
}

TEST(TitleBarSync, SystemChangeWinsUntilTheNextThemeModeNotification) {
  TitleBarColorAdapter::resetForTests();
  TitleBarSync sync;
  sync.setSystemDark(true);
  sync.setSavedModeCode(TitleBarSync::System);
  sync.start();
  EXPECT_EQ(TitleBarColorAdapter::lastColor(), kTitleBarDark);
  sync.setSystemDark(false);
  EXPECT_EQ(TitleBarColorAdapter::lastColor(), kTitleBarLight);

  sync.setSavedModeCode(TitleBarSync::Dark);  // the user chose dark
  EXPECT_EQ(TitleBarColorAdapter::lastColor(), kTitleBarDark);
  sync.setSystemDark(true);
  sync.setSystemDark(false);  // the system turns light: light, whatever the user chose
  EXPECT_EQ(TitleBarColorAdapter::lastColor(), kTitleBarLight);
  sync.themeModeNotified();
  EXPECT_EQ(TitleBarColorAdapter::lastColor(), kTitleBarDark);
}

TEST(ConnectivityBarText, EachStateAndTheOneBefore) {
  const int ok = int(ConnectivityStatus::everythingGoesWell);
  const int connecting = int(ConnectivityStatus::socketConnecting);
  const int offline = int(ConnectivityStatus::noNetwork);
  struct Case {
    int status;
    std::optional<int> previous;
    const char* key;
  };
  const Case cases[] = {
      {connecting, std::nullopt, "connectivityConnecting"},
      {offline, connecting, "connectivityNetworkError"},
      {ok, offline, "connectivityNetworkError"},
      {ok, connecting, "connectivityConnecting"},
      {ok, std::nullopt, ""},
      {ok, ok, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(connectivityBarTextKey(c.status, c.previous).toStdString(), c.key);
}

TEST(KeyedDebouncer, OnlyTheLastRequestUnderAKeyRuns) {
  using korvella::app::utils::KeyedDebouncer;
  std::vector<int> ran;
  KeyedDebouncer::debounce("test-key", std::chrono::milliseconds(10), [&] { ran.push_back(1); });
  KeyedDebouncer::debounce("test-key", std::chrono::milliseconds(10), [&] { ran.push_back(2); });
  KeyedDebouncer::debounce("other-key", std::chrono::milliseconds(10), [&] { ran.push_back(3); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 10000));
  QTest::qWait(30);
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<int>{2, 3}));
  EXPECT_FALSE(KeyedDebouncer::pending("test-key"));
}

}  // namespace
