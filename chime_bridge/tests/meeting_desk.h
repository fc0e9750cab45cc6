// One desktop client of a meeting in a test: its bridge, its runtime and its own meeting page in the embedded
// browser, with a room that records what reaches each observer slot.
#pragma once

#include <memory>
#include <string>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/tests/chime_test_support.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "chime_bridge/views/web_engine_page_host.h"

namespace korvella::chime::testing {

struct Desk {
  Desk() { waitOrThrow(runtime.initializeIfNeeded()); }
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
  DesktopChimeRuntime runtime{coordinator, log.diagnostics, [this](ChimePageHost::Hooks hooks) {
                                return std::make_unique<WebEnginePageHost>(coordinator, log.diagnostics,
                                                                           std::move(hooks), QString());
                              }};
};

}  // namespace korvella::chime::testing
