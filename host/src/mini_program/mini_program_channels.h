// The host's two mini-program channels. This header keeps the browser engine out of its includers.
#pragma once

#include <memory>

#include "engine/src/method_channel.h"

namespace korvella::host::mini_program {

class DesktopMiniProgramNativeWindowManager;

// Call before the application object exists: the browser engine shares graphics contexts with Qt Quick.
void prepareMiniProgramBrowser();
// The same for tests and benchmarks: no sandbox as root, no GPU unless asked for.
void prepareMiniProgramBrowserForTests();

// Handlers of "korvella/desktop_mini_program_window" and "korvella/desktop_mini_program_native_window" for as long
// as it lives; the windows still open are closed, without events, when it goes.
class MiniProgramChannels {
 public:
  MiniProgramChannels(engine::MethodChannel* windowChannel, engine::MethodChannel* nativeWindowChannel);
  ~MiniProgramChannels();
  MiniProgramChannels(const MiniProgramChannels&) = delete;
  MiniProgramChannels& operator=(const MiniProgramChannels&) = delete;

  DesktopMiniProgramNativeWindowManager* manager() const { return manager_.get(); }

 private:
  engine::MethodChannel* windowChannel_;
  engine::MethodChannel* nativeWindowChannel_;
  std::unique_ptr<DesktopMiniProgramNativeWindowManager> manager_;
};

}  // namespace korvella::host::mini_program
