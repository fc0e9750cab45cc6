/*
 * Connects the two mini-program channels to their handlers and sets up the browser engine before
 * the application starts. The constructor installs both handlers, and the destructor takes them
 * off before it shuts the manager down.
 */
#include "host/src/mini_program/mini_program_channels.h"

#include <QtCore/QCoreApplication>
#include <QtWebEngineQuick/QtWebEngineQuick>

#include <unistd.h>

#include "host/src/mini_program/browser_restyling.h"
#include "host/src/mini_program/window_manager.h"

namespace korvella::host::mini_program {

void prepareMiniProgramBrowser() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QtWebEngineQuick::initialize();
}

void prepareMiniProgramBrowserForTests() {
  // Chromium refuses to run its sandbox as root. The variables must be set before the engine is
  // initialised below.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Flags already in the environment are kept as a whole; nothing is added to them.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  prepareMiniProgramBrowser();
}

MiniProgramChannels::MiniProgramChannels(engine::MethodChannel* windowChannel,
                                         engine::MethodChannel* nativeWindowChannel)
    : windowChannel_(windowChannel),
      nativeWindowChannel_(nativeWindowChannel),
      manager_(std::make_unique<DesktopMiniProgramNativeWindowManager>(nativeWindowChannel)) {
  windowChannel_->setMethodCallHandler(&handleBrowserRestylingCall);
  // The handler holds a plain pointer, valid because the destructor removes the handler before
  // manager_ is destroyed.
  auto* manager = manager_.get();
  nativeWindowChannel_->setMethodCallHandler(
      [manager](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
        manager->dispatchCall(call, std::move(result));
      });
}

MiniProgramChannels::~MiniProgramChannels() {
  // No call may reach the manager once it is gone, and no event may go out on the channel while it is released.
  nativeWindowChannel_->setMethodCallHandler({});
  windowChannel_->setMethodCallHandler({});
  manager_->shutdown();
}

}  // namespace korvella::host::mini_program
