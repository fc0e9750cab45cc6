#include "host/src/mini_program/on_demand_channels.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLibrary>
#include <QtCore/QTimer>
#include <QtGui/QOpenGLContext>
#include <QtQuick/QQuickWindow>

#include "extensions/src/logger.h"
#include "host/src/mini_program/browser_module.h"
#include "host/src/mini_program/browser_restyling.h"
#include "host/src/mini_program/window_options.h"
#include "platform/src/browser_share_context.h"

namespace korvella::host::mini_program {

namespace {

QtMessageHandler previousMessageHandler = nullptr;

// Qt warns whenever this attribute is set once the application object exists, though it reads it only while
// that object is made.
void quietAttributeWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("AA_ShareOpenGLContexts"))) return;
  if (previousMessageHandler) previousMessageHandler(type, context, message);
}

// The generic failure result, the code a browser set-up step without a code of its own reports.
constexpr int32_t kSetupFailed = int32_t(0x80004005u);

engine::ChannelMap windowIdMap(const QByteArray& windowId) {
  return {{QStringLiteral("windowId"), QString::fromUtf8(windowId)}};
}

}  // namespace

void prepareOnDemandBrowser() {
  // The engine's pages draw only through OpenGL, fixed before the first window.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

void allowBrowserContexts() {
  // Set now, not before the application object: Qt would make its own share context then. Pages ask for it to
  // know whether the engine can draw.
  previousMessageHandler = qInstallMessageHandler(quietAttributeWarning);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qInstallMessageHandler(previousMessageHandler);
}

void shareWindowContextWithBrowser(QQuickWindow* window) {
  // From the render thread, before the window's first frame, while the main thread waits for it.
  QObject::connect(
      window, &QQuickWindow::sceneGraphInitialized, window,
      [window] {
        auto* context = static_cast<QOpenGLContext*>(
            window->rendererInterface()->getResource(window, QSGRendererInterface::OpenGLContextResource));
        if (context && !QOpenGLContext::globalShareContext()) platform::useAsBrowserShareContext(context);
      },
      Qt::DirectConnection);
}

QString browserModulePath() {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kBrowserModuleFile);
}

OnDemandMiniProgramChannels::OnDemandMiniProgramChannels(engine::MethodChannel* windowChannel,
                                                         engine::MethodChannel* nativeWindowChannel, QString modulePath)
    : windowChannel_(windowChannel), nativeWindowChannel_(nativeWindowChannel), modulePath_(std::move(modulePath)) {
  windowChannel_->setMethodCallHandler(&handleBrowserRestylingCall);
  nativeWindowChannel_->setMethodCallHandler(
      [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
        dispatchCall(call, std::move(result));
      });
}

OnDemandMiniProgramChannels::~OnDemandMiniProgramChannels() {
  // No call may reach the windows once they are gone, and no event may go out on the channel while they go.
  nativeWindowChannel_->setMethodCallHandler({});
  windowChannel_->setMethodCallHandler({});
  if (browser_) browser_->shutdown();
  // The module stays loaded: the engine cannot be taken out of a running process.
  browser_.reset();
}

void OnDemandMiniProgramChannels::dispatchCall(const engine::MethodCall& call,
                                               std::unique_ptr<engine::MethodResult> result) {
  if (browser_) {
    browser_->dispatchCall(call, std::move(result));
    return;
  }
  const auto* arguments = call.arguments.get<engine::ChannelMap>();
  if (!arguments) {
    result->error(QStringLiteral("invalid_argument"), QStringLiteral("Expected arguments."));
    return;
  }
  if (call.method == QLatin1String("openWindow"))
    openWindow(call, *arguments, std::move(result));
  else
    dispatchToEmptyWindow(call, *arguments, std::move(result));
}

void OnDemandMiniProgramChannels::openWindow(const engine::MethodCall& call, const engine::ChannelMap& arguments,
                                             std::unique_ptr<engine::MethodResult> result) {
  // Invalid options are answered here, as the browser part would, so they never cost the engine.
  const WindowOptionsReading reading = readWindowOptions(arguments);
  if (!reading.entriesPresent) {
    result->error(QStringLiteral("invalid_argument"), reading.error);
    return;
  }
  const QByteArray id = reading.options.windowId;
  if (emptyWindows_.count(id)) {
    result->success();
    return;
  }
  if (!reading.error.isEmpty()) {
    result->error(QStringLiteral("invalid_argument"), reading.error);
    return;
  }
  if (loadBrowser()) {
    browser_->dispatchCall(call, std::move(result));
    return;
  }
  // As when the browser environment cannot be created: the window is open, reports that, and stays empty.
  emptyWindows_.insert(id);
  result->success();
  QTimer::singleShot(0, &eventContext_, [this, id] {
    if (!emptyWindows_.count(id)) return;
    auto map = windowIdMap(id);
    map.emplace(QStringLiteral("code"), kSetupFailed);
    map.emplace(QStringLiteral("message"), QStringLiteral("Failed to create WebView2 environment."));
    sendEvent(QStringLiteral("onLoadError"), std::move(map));
  });
}

bool OnDemandMiniProgramChannels::loadBrowser() {
  if (browser_) return true;
  if (loadFailed_) return false;
  QElapsedTimer timer;
  timer.start();
  QLibrary library(modulePath_);
  auto create = reinterpret_cast<CreateMiniProgramBrowser>(library.resolve(kBrowserModuleEntry));
  if (create) platform::ensureBrowserShareContext();
  browser_.reset(create ? create(kBrowserModuleVersion, nativeWindowChannel_) : nullptr);
  if (!browser_) {
    log::error("Mini-program browser cannot be loaded: " +
               (create ? std::string("version mismatch") : library.errorString().toStdString()));
    loadFailed_ = true;
    return false;
  }
  log::info("Mini-program browser loaded in " + std::to_string(timer.elapsed()) + " ms");
  return true;
}

void OnDemandMiniProgramChannels::dispatchToEmptyWindow(const engine::MethodCall& call,
                                                        const engine::ChannelMap& arguments,
                                                        std::unique_ptr<engine::MethodResult> result) {
  const QString& method = call.method;
  const auto windowId = stringEntry(arguments, "windowId");
  if (!windowId) {
    result->error(QStringLiteral("invalid_argument"), QStringLiteral("Expected windowId."));
    return;
  }
  const auto window = emptyWindows_.find(windowId->toUtf8());
  if (window == emptyWindows_.end()) {
    result->error(QStringLiteral("not_found"), QStringLiteral("Mini-program window not found."));
    return;
  }
  if (method == QLatin1String("activateWindow") || method == QLatin1String("minimizeWindow") ||
      method == QLatin1String("goBack")) {
    result->success();
  } else if (method == QLatin1String("closeWindow")) {
    const QByteArray id = *window;
    emptyWindows_.erase(window);
    sendEvent(QStringLiteral("onWindowClosed"), windowIdMap(id));
    result->success();
  } else if (method == QLatin1String("evaluateJavaScript")) {
    if (!stringEntry(arguments, "source")) {
      result->error(QStringLiteral("invalid_argument"), QStringLiteral("Expected JavaScript source."));
      return;
    }
    result->error(QStringLiteral("not_ready"), QStringLiteral("WebView2 is not ready."));
  } else if (method == QLatin1String("canGoBack")) {
    result->success(false);
  } else {
    result->notImplemented();
  }
}

void OnDemandMiniProgramChannels::sendEvent(const QString& name, engine::ChannelMap map) {
  nativeWindowChannel_->invokeMethod(name, engine::ChannelValue(std::move(map)));
}

}  // namespace korvella::host::mini_program
