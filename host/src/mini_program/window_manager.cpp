/*
 * Answers the method calls about mini-program windows and keeps the map from window id to open
 * window. "openWindow" creates a window or activates the one already open under its id; the other
 * calls must name a window in the map. A window leaves the map through forgetWindow or shutdown.
 * The windows share one QML engine and one page component, both built on the first request. Events
 * pass through sendEvent, which drops them once shutdown has cleared the channel.
 */
#include "host/src/mini_program/window_manager.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "extensions/src/logger.h"
#include "host/src/mini_program/native_window.h"

namespace korvella::host::mini_program {

namespace window_manager_detail {

// The page fills the window; the resize band lies over its edges.
constexpr const char* kPageQml = R"(
import QtQuick
import QtWebEngine

Item {
    id: root
    required property QtObject host
    required property WebEngineProfile browserProfile
    required property int band
    anchors.fill: parent

    function evaluate(id, source) {
        page.runJavaScript(source, function(result) {
            if (!root.host) return;
            var ok = result !== null && typeof result === 'object' && result.ok === true;
            root.host.scriptFinished(id, ok, ok && typeof result.json === 'string' ? result.json : '');
        });
    }

    WebEngineView {
        id: page
        objectName: "page"
        anchors.fill: parent
        profile: root.browserProfile
    }

    component Band: MouseArea {
        acceptedButtons: Qt.LeftButton
        onPressed: (mouse) => { if (root.host) root.host.startResize(mouse.x + x, mouse.y + y) }
    }
    Band { x: 0; y: 0; width: parent.width; height: root.band; cursorShape: Qt.SizeVerCursor }
    Band { x: 0; y: parent.height - root.band; width: parent.width; height: root.band; cursorShape: Qt.SizeVerCursor }
    Band { x: 0; y: 0; width: root.band; height: parent.height; cursorShape: Qt.SizeHorCursor }
    Band { x: parent.width - root.band; y: 0; width: root.band; height: parent.height; cursorShape: Qt.SizeHorCursor }
}
)";

}  // namespace window_manager_detail

using namespace window_manager_detail;

DesktopMiniProgramNativeWindowManager::DesktopMiniProgramNativeWindowManager(engine::MethodChannel* channel,
                                                                             QObject* parent)
    : QObject(parent), channel_(channel) {}

// The windows have to go while the page component and the QML engine still exist; both are
// members, destroyed right after this body.
DesktopMiniProgramNativeWindowManager::~DesktopMiniProgramNativeWindowManager() { shutdown(); }

// The channel is cleared first, so that closing the windows sends nothing. The loop runs over a
// local map: a forgetWindow call made while a window closes then finds no entry, and neither
// erases under the loop nor schedules a second deletion. A repeated call, such as the
// destructor's, has nothing left to do.
void DesktopMiniProgramNativeWindowManager::shutdown() {
  channel_ = nullptr;
  auto windows = std::move(windows_);
  // A moved-from map is only guaranteed to be valid, not empty.
  windows_.clear();
  for (auto& [id, window] : windows) {
    window->destroyNativeWindow();
    delete window;
  }
}

void DesktopMiniProgramNativeWindowManager::sendEvent(const QString& name, engine::ChannelMap map) {
  if (channel_) channel_->invokeMethod(name, engine::ChannelValue(std::move(map)));
}

engine::ChannelMap DesktopMiniProgramNativeWindowManager::windowIdMap(const QByteArray& windowId) {
  return {{QStringLiteral("windowId"), QString::fromUtf8(windowId)}};
}

DesktopMiniProgramNativeWindow* DesktopMiniProgramNativeWindowManager::findWindow(const QByteArray& windowId) const {
  const auto it = windows_.find(windowId);
  return it == windows_.end() ? nullptr : it->second;
}

// Searches by pointer and does nothing for a window that is not in the map. The id is free for a
// new window at once, but the object is deleted later from the event loop, because the caller is
// the window itself and its own code is still running.
void DesktopMiniProgramNativeWindowManager::forgetWindow(DesktopMiniProgramNativeWindow* window) {
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (it->second == window) {
      windows_.erase(it);
      window->deleteLater();
      return;
    }
  }
}

// Compiles the page once and keeps the component even when that fails: the error is logged a
// single time, and later calls return null without another attempt. The component is declared
// after the engine in the class and is therefore destroyed before it.
QQmlComponent* DesktopMiniProgramNativeWindowManager::pageComponent() {
  if (!pageComponent_) {
    qmlEngine_ = std::make_unique<QQmlEngine>();
    pageComponent_ = std::make_unique<QQmlComponent>(qmlEngine_.get());
    pageComponent_->setData(kPageQml, QUrl(QStringLiteral("qrc:/korvella/mini_program/page.qml")));
    if (pageComponent_->isError()) log::error("Mini-program page: " + pageComponent_->errorString().toStdString());
  }
  return pageComponent_->isReady() ? pageComponent_.get() : nullptr;
}

// Each path either answers `result` once or hands it on. The window is looked up before the method
// name is examined, so an unknown method gets "notImplemented" only with the id of an open window;
// with an unknown id it gets "not_found".
void DesktopMiniProgramNativeWindowManager::dispatchCall(const engine::MethodCall& call,
                                                         std::unique_ptr<engine::MethodResult> result) {
  const auto* arguments = call.arguments.get<engine::ChannelMap>();
  if (!arguments) {
    result->error(QStringLiteral("invalid_argument"), QStringLiteral("Expected arguments."));
    return;
  }
  if (call.method == QLatin1String("openWindow")) {
    openOrActivate(*arguments, std::move(result));
    return;
  }
  const auto windowId = stringEntry(*arguments, "windowId");
  if (!windowId) {
    result->error(QStringLiteral("invalid_argument"), QStringLiteral("Expected windowId."));
    return;
  }
  DesktopMiniProgramNativeWindow* window = findWindow(windowId->toUtf8());
  if (!window) {
    result->error(QStringLiteral("not_found"), QStringLiteral("Mini-program window not found."));
    return;
  }
  const QString& method = call.method;
  if (method == QLatin1String("activateWindow")) {
    window->activate();
    result->success();
  } else if (method == QLatin1String("closeWindow")) {
    // The window may call forgetWindow() while it closes; the deferred deletion there keeps the
    // object alive until this call has returned.
    window->destroyNativeWindow();
    result->success();
  } else if (method == QLatin1String("minimizeWindow")) {
    window->minimize();
    result->success();
  } else if (method == QLatin1String("evaluateJavaScript")) {
    const auto source = stringEntry(*arguments, "source");
    if (!source) {
      result->error(QStringLiteral("invalid_argument"), QStringLiteral("Expected JavaScript source."));
      return;
    }
    // The page delivers a script's value in a callback, so the result travels with the script
    // instead of being answered here.
    window->evaluateScript(*source, std::move(result));
  } else if (method == QLatin1String("canGoBack")) {
    result->success(window->canGoBack());
  } else if (method == QLatin1String("goBack")) {
    window->goBack();
    result->success();
  } else {
    result->notImplemented();
  }
}

// The order of the checks matters: missing entries, then an open window, then bad values. With a
// "frame" that is a string, a call for an open id still activates its window and succeeds, while
// the same call for a new id gets "invalid_argument".
void DesktopMiniProgramNativeWindowManager::openOrActivate(const engine::ChannelMap& arguments,
                                                           std::unique_ptr<engine::MethodResult> result) {
  WindowOptionsReading reading = readWindowOptions(arguments);
  if (!reading.entriesPresent) {
    result->error(QStringLiteral("invalid_argument"), reading.error);
    return;
  }
  if (DesktopMiniProgramNativeWindow* open = findWindow(reading.options.windowId)) {
    open->activate();
    result->success();
    return;
  }
  if (!reading.error.isEmpty()) {
    result->error(QStringLiteral("invalid_argument"), reading.error);
    return;
  }
  auto* window = new DesktopMiniProgramNativeWindow(std::move(reading.options), this);
  // The window is not in the map yet, so forgetWindow() would not find it and a failed one is
  // deleted directly here.
  if (!window->createAndShow()) {
    delete window;
    result->error(QStringLiteral("create_failed"), QStringLiteral("Failed to create mini-program window."));
    return;
  }
  // The id is read back from the window because `reading.options` has been moved from.
  windows_.emplace(window->options().windowId, window);
  result->success();
}

}  // namespace korvella::host::mini_program
