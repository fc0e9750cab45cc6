// The call page's full screen on a real offscreen window: the maximised window's round trip, the 100 ms wait on a
// manual clock, and a single restore however often the page is left.
#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/pages/video_room/views/full_screen_window.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::call {
namespace {

class FullScreenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is a slot shared by the whole class, so it is swapped before a mode exists and the
    // old one is kept for TearDown to put back.
    clock_ = std::make_shared<video_room::testing::ManualClock>();
    saved_ = FullScreenWindow::clock();
    FullScreenWindow::clock() = clock_;
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(800, 600);
    // The window's content item owns the page, so resetting the window in TearDown deletes it too.
    // The pointer must not be deleted by hand.
    page_ = new QQuickItem(window_->contentItem());
  }
  void TearDown() override {
    window_.reset();
    FullScreenWindow::clock() = saved_;
  }
  // Returned on the heap so that a test can choose between leaving with exit() and destroying the
  // mode outright. As a local of the test it goes before TearDown takes the window away.
  std::unique_ptr<FullScreenWindow> opened() {
    auto mode = std::make_unique<FullScreenWindow>();
    mode->setPage(page_);
    mode->enter();
    return mode;
  }
  Qt::WindowStates states() const { return window_->windowStates(); }

  std::shared_ptr<video_room::testing::ManualClock> clock_;
  std::shared_ptr<video_room::CallClock> saved_;
  std::unique_ptr<QQuickWindow> window_;
  QQuickItem* page_ = nullptr;
};

TEST_F(FullScreenWindowTest, AMaximisedWindowIsUnMaximisedFirstAndMaximisedAgainOnLeaving) {
  window_->showMaximized();
  auto mode = opened();
  // Leaving the maximised state happens inside enter() itself; only the step to full screen waits
  // for the clock.
  EXPECT_FALSE(states() & Qt::WindowMaximized);
  EXPECT_FALSE(states() & Qt::WindowFullScreen);
  // 99 ms and then 1 ms pin the wait to exactly 100 ms: one tick earlier the window is still not
  // full screen.
  clock_->advance(std::chrono::milliseconds(99));
  EXPECT_FALSE(states() & Qt::WindowFullScreen);
  clock_->advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(states() & Qt::WindowFullScreen);

  mode->exit(false);
  EXPECT_TRUE(mode->exited());
  EXPECT_TRUE(states() & Qt::WindowMaximized);
  EXPECT_FALSE(states() & Qt::WindowFullScreen);
  // Makes a second restore visible. If the window were still maximised here, a repeated exit()
  // that maximised it again would pass unnoticed.
  window_->showNormal();
  mode->exit(false);  // the second leave finds the page gone and changes nothing
  EXPECT_FALSE(states() & Qt::WindowMaximized);
}

TEST_F(FullScreenWindowTest, ANormalWindowGoesFullScreenAtOnceAndComesBackNormalWhenThePageGoes) {
  window_->showNormal();
  auto mode = opened();
  EXPECT_TRUE(states() & Qt::WindowFullScreen);
  // No exit() was called, so the destructor alone has to bring the window back.
  mode.reset();  // popped by other means
  EXPECT_FALSE(states() & Qt::WindowFullScreen);
  EXPECT_FALSE(states() & Qt::WindowMaximized);
}

TEST_F(FullScreenWindowTest, LeavingDuringTheWaitRestoresAndNeverGoesFullScreen) {
  window_->showMaximized();
  auto mode = opened();
  clock_->advance(std::chrono::milliseconds(50));
  mode->exit(false);
  // 50 + 500 ms is far past the 100 ms mark, so a wait that outlived exit() would fire here and
  // turn the window full screen.
  clock_->advance(std::chrono::milliseconds(500));
  EXPECT_FALSE(states() & Qt::WindowFullScreen);
  EXPECT_TRUE(states() & Qt::WindowMaximized);
}

}  // namespace
}  // namespace korvella::call
