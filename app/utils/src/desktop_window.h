// The application's side of the window-manager and screen-information plugins: the main window's state and
// the connected displays, each call awaited over its method channel.
#pragma once

#include <QtCore/QSizeF>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/utils/src/window_placement.h"

namespace korvella::engine {
class Messenger;
class MethodChannel;
class ChannelValue;
}  // namespace korvella::engine

namespace korvella::app::utils {

class DesktopWindow {
 public:
  explicit DesktopWindow(engine::Messenger* messenger);
  ~DesktopWindow();

  // The process-wide one, after install(); null before.
  static DesktopWindow* instance();
  static void install(engine::Messenger* messenger);
  static void uninstall();

  // The channels exist as soon as the host registered its plugins; nothing more to wait for.
  QCoro::Task<> ensureInitialized();
  // Gives the hidden window its size (when known) and its minimum size and answers once it can be shown.
  QCoro::Task<> waitUntilReadyToShow(std::optional<QSizeF> size, QSizeF minimumSize);
  QCoro::Task<> setPreventClose(bool prevent);
  // Logical pixels. Where a client cannot place its own window (Wayland) only the size is applied.
  QCoro::Task<> setBounds(WindowRect bounds);
  QCoro::Task<> maximize();
  QCoro::Task<> show();
  QCoro::Task<> hide();
  QCoro::Task<> minimize();
  QCoro::Task<> focus();
  QCoro::Task<bool> isMaximized();
  QCoro::Task<WindowRect> getBounds();
  QCoro::Task<double> devicePixelRatio();
  QCoro::Task<DisplayList> displays();

  // The window controller's listener for the window's events ("close", ...). Until one is installed the
  // close button really closes the window: nothing else would save the state and hide it.
  void setWindowEventHandler(std::function<void(const QString& eventName)> handler);
  bool hasWindowEventHandler() const { return bool(eventHandler_); }

  // Whether the windowing system lets a client choose its window's position.
  static bool canPlaceWindows();

 private:
  std::unique_ptr<engine::MethodChannel> window_;
  std::unique_ptr<engine::MethodChannel> screens_;
  std::function<void(const QString&)> eventHandler_;
};

// One display as the screen-information plugin describes it; a missing visible frame falls back to the full
// size, a missing scale factor to 1.
std::optional<DisplayInfo> displayFromChannel(const engine::ChannelValue& value);

}  // namespace korvella::app::utils
