// Window management of the main window: the application shows, sizes and places it, and may keep a close request
// for itself instead of letting the window go. The window's events reach it as "onWindowEvent" with "close",
// "maximize", "unmaximize", "moved", "resized" and "restore" (back from minimised).
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickWindow>

#include <utility>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

namespace {

// Connects the main window to the application in both directions over one channel. Requests pass
// through a wrapper that first checks that the window still exists, then act on it and reply. The
// window's own events are seen by an event filter, which reports them and can hold back a close.
// The filter object is shared with the handlers that set and read its close flag, so a change
// there applies from the next close event.
const QString kWindowManagerChannel = QStringLiteral("korvella/window_manager");

// Watches the window without subclassing it. Only a close can be swallowed; every other event is
// passed on after it has been reported.
class CloseGuard : public QObject {
 public:
  // The window must not be null: its states are read and the filter is installed right here.
  CloseGuard(QWindow* window, std::shared_ptr<engine::MethodChannel> events)
      : events_(std::move(events)), states_(window->windowStates()) {
    window->installEventFilter(this);
  }
  // Off at first, so closes go through until the application asks to keep them.
  bool preventClose = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Close:
        // Sent before the decision, so the application hears of a refused attempt too.
        send("close");
        // The flag decides at once and no reply is awaited, so the application has to set it
        // before the close comes.
        if (!preventClose) return false;
        // Both steps are needed: returning true keeps the event from the window, but events start
        // out accepted, and only ignore() marks the close as refused.
        event->ignore();
        return true;
      case QEvent::Move:
        send("moved");
        return false;
      case QEvent::Resize:
        send("resized");
        return false;
      case QEvent::WindowStateChange:
        // The cast holds because the filter is installed on that one window only.
        stateChanged(static_cast<QWindow*>(object)->windowStates());
        return false;
      default:
        return false;
    }
  }

 private:
  // Compares old and new states and reports only bits that changed. From minimised and maximised
  // to maximised sends just "restore", as the maximised bit is set on both sides; from maximised
  // to normal sends just "unmaximize".
  void stateChanged(Qt::WindowStates now) {
    const Qt::WindowStates before = std::exchange(states_, now);
    const bool wasMaximized = before & Qt::WindowMaximized, isMaximized = now & Qt::WindowMaximized;
    if (!wasMaximized && isMaximized) send("maximize");
    if (wasMaximized && !isMaximized) send("unmaximize");
    if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized)) send("restore");
  }
  void send(const char* name) {
    events_->invokeMethod(QStringLiteral("onWindowEvent"),
                          engine::ChannelMap{{"eventName", QString::fromLatin1(name)}});
  }

  std::shared_ptr<engine::MethodChannel> events_;
  // Starts from the window's actual states, so a window already maximised at registration is not
  // reported as newly maximised.
  Qt::WindowStates states_;
};

// Accepts 800 and 800.0 alike, since a whole number may arrive as an integer. Absent or
// non-numeric values give nullopt, which callers treat as "not given".
std::optional<double> number(const engine::ChannelValue& value) {
  if (auto d = value.get<double>()) return *d;
  if (auto i = value.integer()) return double(*i);
  return std::nullopt;
}

// Converts to double throughout, so the receiver gets one number type for all four fields.
engine::ChannelValue boundsValue(const QRect& r) {
  return engine::ChannelMap{
      {"x", double(r.x())}, {"y", double(r.y())}, {"width", double(r.width())}, {"height", double(r.height())}};
}

}  // namespace

void registerWindowManagerPlugin(PluginRegistrar* registrar) {
  // A QPointer turns null when the window is destroyed; the handlers copy it and so notice that.
  QPointer<QQuickWindow> window = registrar->window();
  auto events = std::make_shared<engine::MethodChannel>(registrar->messenger(), kWindowManagerChannel,
                                                        engine::Messenger::Side::host);
  auto guard = std::make_shared<CloseGuard>(window.data(), events);
  registrar->addPlugin(guard);

  // Wraps a body so that the window is checked at each call, not once at registration. Bodies can
  // then take a reference and need no null test.
  auto onWindow = [window](std::function<void(QQuickWindow&, const engine::MethodCall&, engine::MethodResult&)> body) {
    return [window, body](const engine::MethodCall& call, engine::MethodResult& result) {
      if (!window) return result.error(QStringLiteral("no_window"), QStringLiteral("The main window is gone"));
      body(*window, call, result);
    };
  };
  // For QWindow functions without arguments; the reply says the call was made, not that the window
  // system has carried it out.
  auto simple = [onWindow](void (QWindow::*action)()) {
    return onWindow([action](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& result) {
      (w.*action)();
      result.success();
    });
  };
  auto flag = [onWindow](std::function<bool(QQuickWindow&)> read) {
    return onWindow(
        [read](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& result) { result.success(read(w)); });
  };

  serveChannel(
      registrar, kWindowManagerChannel,
      {
          // QWindow::show() would reset a maximised state set before the window was first shown.
          {QStringLiteral("show"), onWindow([](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& r) {
             w.setVisible(true);
             r.success();
           })},
          {QStringLiteral("hide"), simple(&QWindow::hide)},
          {QStringLiteral("close"), onWindow([](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& r) {
             // Runs through the close filter like a click on the title bar, so preventClose can
             // hold it back. The reply is a success either way.
             w.close();
             r.success();
           })},
          {QStringLiteral("maximize"), simple(&QWindow::showMaximized)},
          {QStringLiteral("minimize"), simple(&QWindow::showMinimized)},
          {QStringLiteral("restore"), simple(&QWindow::showNormal)},
          {QStringLiteral("focus"), onWindow([](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& r) {
             // raise() changes only the stacking order; keyboard focus has to be asked for
             // separately.
             w.raise();
             w.requestActivate();
             r.success();
           })},
          {QStringLiteral("isVisible"), flag([](QQuickWindow& w) { return w.isVisible(); })},
          {QStringLiteral("isFocused"), flag([](QQuickWindow& w) { return w.isActive(); })},
          {QStringLiteral("isMaximized"),
           flag([](QQuickWindow& w) { return bool(w.windowStates() & Qt::WindowMaximized); })},
          {QStringLiteral("isMinimized"),
           flag([](QQuickWindow& w) { return bool(w.windowStates() & Qt::WindowMinimized); })},
          {QStringLiteral("getBounds"),
           onWindow([](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& r) {
             // geometry() leaves out the window frame, as setGeometry() does, so bounds read here
             // can be passed back to "setBounds" unchanged.
             r.success(boundsValue(w.geometry()));
           })},
          {QStringLiteral("setBounds"),
           onWindow([](QQuickWindow& w, const engine::MethodCall& call, engine::MethodResult& r) {
             // Starts from the current geometry, so missing arguments keep their values. The move
             // calls keep the size: 800x600 at 100,100 with x 50 and width 400 becomes 400x600 at
             // 50,100.
             QRect g = w.geometry();
             if (auto x = number(call.arguments["x"])) g.moveLeft(int(*x));
             if (auto y = number(call.arguments["y"])) g.moveTop(int(*y));
             if (auto width = number(call.arguments["width"])) g.setWidth(int(*width));
             if (auto height = number(call.arguments["height"])) g.setHeight(int(*height));
             // Tested after truncation to int, so a width of 0.5 counts as 0 and is refused. Only
             // the copy has changed by then; the window is untouched.
             if (g.width() <= 0 || g.height() <= 0)
               return r.error(QStringLiteral("bad_arguments"), QStringLiteral("width and height must be positive"));
             w.setGeometry(g);
             r.success();
           })},
          {QStringLiteral("setMinimumSize"),
           onWindow([](QQuickWindow& w, const engine::MethodCall& call, engine::MethodResult& r) {
             const auto width = number(call.arguments["width"]);
             const auto height = number(call.arguments["height"]);
             if (!width || !height) return r.error(QStringLiteral("bad_arguments"), QStringLiteral("width and height"));
             w.setMinimumSize(QSize(int(*width), int(*height)));
             r.success();
           })},
          // The hidden window takes its first size and its minimum before it is shown; it is ready then.
          {QStringLiteral("waitUntilReadyToShow"),
           onWindow([](QQuickWindow& w, const engine::MethodCall& call, engine::MethodResult& r) {
             const auto minWidth = number(call.arguments["minimumWidth"]);
             const auto minHeight = number(call.arguments["minimumHeight"]);
             // Each pair is optional, and half a pair counts as none: minimumWidth alone leaves
             // the minimum as it was.
             if (minWidth && minHeight) w.setMinimumSize(QSize(int(*minWidth), int(*minHeight)));
             const auto width = number(call.arguments["width"]);
             const auto height = number(call.arguments["height"]);
             if (width && height) {
               if (*width <= 0 || *height <= 0)
                 return r.error(QStringLiteral("bad_arguments"), QStringLiteral("width and height must be positive"));
               w.resize(int(*width), int(*height));
             }
             r.success();
           })},
          {QStringLiteral("getDevicePixelRatio"),
           onWindow([](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& r) {
             r.success(double(w.devicePixelRatio()));
           })},
          {QStringLiteral("center"), onWindow([](QQuickWindow& w, const engine::MethodCall&, engine::MethodResult& r) {
             // A window may have no screen; the primary one stands in, and with neither the call
             // succeeds without moving anything.
             QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
             if (screen) {
               QRect g = w.geometry();
               // The available area leaves out panels and docks. In 1920x1040 at the origin, an
               // 800x600 window lands at 560,220 with its size kept.
               g.moveCenter(screen->availableGeometry().center());
               w.setGeometry(g);
             }
             r.success();
           })},
          {QStringLiteral("setTitle"),
           onWindow([](QQuickWindow& w, const engine::MethodCall& call, engine::MethodResult& r) {
             const auto* title = call.arguments["title"].get<QString>();
             if (!title) return r.error(QStringLiteral("bad_arguments"), QStringLiteral("title is required"));
             w.setTitle(*title);
             r.success();
           })},
          {QStringLiteral("setPreventClose"),
           [guard](const engine::MethodCall& call, engine::MethodResult& r) {
             // Goes without the window check, because it touches only the filter object and works
             // even after the window is gone.
             const auto* prevent = call.arguments["isPreventClose"].get<bool>();
             if (!prevent)
               return r.error(QStringLiteral("bad_arguments"), QStringLiteral("isPreventClose is required"));
             guard->preventClose = *prevent;
             r.success();
           }},
          {QStringLiteral("isPreventClose"),
           [guard](const engine::MethodCall&, engine::MethodResult& r) { r.success(guard->preventClose); }},
      });
}

}  // namespace korvella::plugins
