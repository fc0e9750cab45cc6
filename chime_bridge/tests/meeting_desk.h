// One desktop client of a meeting in a test: its bridge, its runtime and its own meeting page in the embedded
// browser, with a room that records what reaches each observer slot.
#pragma once

#include <QtTest/QSignalSpy>
#include <QtWebEngineQuick/QtWebEngineQuick>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/src/platform/web_engine_page_controller.h"
#include "chime_bridge/src/runtime/chime_http_server.h"
#include "chime_bridge/tests/chime_test_support.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "chime_bridge/views/web_engine_page_host.h"

namespace korvella::chime::testing {

// The browser's process settings; called before the application object exists (a file-scope initialiser).
inline bool prepareMeetingBrowser() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QtWebEngineQuick::initialize();
  return true;
}

// Serves `page` from `server` and makes it the coordinator's meeting page; true once it has loaded.
inline bool loadServedPage(ChimeHttpServer& server, ChimeWebPage& page, MethodChannelCoordinator& coordinator) {
  QCoro::waitFor(server.start());
  coordinator.setPageController(std::make_shared<WebEnginePageController>(
      &page, [&coordinator](const std::string& event, const Json& data) { coordinator.handleJSMessage(event, data); },
      std::chrono::milliseconds(1500)));
  QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
  page.load(QUrl(server.pageAddress()));
  return loaded.wait(30000) && loaded.takeFirst().at(0).toBool();
}

struct Desk {
  // `assets` empty: the built-in page.
  explicit Desk(ChimeHttpServer::AssetLoader assets = {})
      : runtime{coordinator, log.diagnostics,
                [this](ChimePageHost::Hooks hooks) {
                  return std::make_unique<WebEnginePageHost>(coordinator, log.diagnostics, std::move(hooks),
                                                             QString());
                },
                std::move(assets)} {
    waitOrThrow(runtime.initializeIfNeeded());
  }
  ~Desk() { QCoro::waitFor(runtime.disposeRuntime()); }

  MethodChannelResponse call(const std::string& method, Json arguments = nullptr) {
    const auto response = QCoro::waitFor(coordinator.callMethod(method, std::move(arguments)));
    return response.value_or(MethodChannelResponse::failure("no response"));
  }
  // Waits for a recorded observer call that contains `line`.
  bool saw(const std::string& line, int ms = 5000) {
    for (int i = 0; i < ms / 20; ++i) {
      for (const auto& seen : room->seen)
        if (seen.find(line) != std::string::npos) return true;
      spin(20);
    }
    return false;
  }

  PrivateLog log;
  MethodChannelCoordinator coordinator{log.diagnostics};
  std::shared_ptr<RecordingRoom> room = RecordingRoom::registerIn(coordinator);
  DesktopChimeRuntime runtime;
};

}  // namespace korvella::chime::testing
