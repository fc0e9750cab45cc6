/*
 * Puts the page's window into full screen once and restores it once, keeping the call's
 * full-screen flag in step on entry and destruction. A maximised window goes through normal state
 * and a 100 ms wait first. Leaving through exit can also pop the route, while destruction only
 * restores the window.
 */
#include "app/pages/video_room/views/full_screen_window.h"

#include <QtQuick/QQuickWindow>

#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::call {

FullScreenWindow::FullScreenWindow(QObject* parent) : QObject(parent) {}

FullScreenWindow::~FullScreenWindow() {
  // The page went, whatever the cause: the window comes back even when it was popped by other means.
  setCallFlag(false);
  exit(false);
}

std::shared_ptr<video_room::CallClock>& FullScreenWindow::clock() {
  static std::shared_ptr<video_room::CallClock> c = video_room::CallClock::system();
  return c;
}

void FullScreenWindow::setPage(QQuickItem* page) {
  if (page_ == page) return;
  page_ = page;
  // Remembered so that exit can still reach the window once the page is detached from it; clearing
  // the page keeps the last one.
  if (page_) window_ = page_->window();
  emit pageChanged();
}

QWindow* FullScreenWindow::window() const {
  if (page_ && page_->window()) return page_->window();
  return window_;
}

void FullScreenWindow::setCallFlag(bool fullScreen) {
  if (auto* c = provider::Container::root()) c->notifier(bl::videoRoomProvider).toggleWindowFullScreen(fullScreen);
}

void FullScreenWindow::enter() {
  if (entered_ || exited_) return;
  entered_ = true;
  QWindow* w = window();
  if (!w) return;
  window_ = w;
  const auto goFullScreen = [this] {
    // The delayed call can come after exit, which must not be undone.
    if (exited_) return;
    if (QWindow* target = window()) target->showFullScreen();
  };
  if (w->windowStates() & Qt::WindowMaximized) {
    w->showNormal();
    wasMaximised_ = true;
    wait_ = clock()->start(std::chrono::milliseconds(100), false, goFullScreen);
  } else {
    goFullScreen();
  }
  setCallFlag(true);
  design::Toast::instance()->info(l10n::tr().callPressEscToExitFullScreen());
}

void FullScreenWindow::exit(bool closePage) {
  if (exited_) return;
  // Set before the pop below, so the destructor's own exit call returns at once and nothing is
  // restored or popped twice.
  exited_ = true;
  wait_.reset();
  if (QWindow* w = window()) {
    // Read from the flag because enter already took the window out of its maximised state.
    if (wasMaximised_)
      w->showMaximized();
    else if (w->windowStates() & Qt::WindowFullScreen)
      w->showNormal();
  }
  emit exitedChanged();
  if (closePage && page_)
    if (auto* router = utils::rootRouter()) router->pop();
}

}  // namespace korvella::call
