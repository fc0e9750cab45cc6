// The seam between the host and the loadable part that holds the browser engine and the mini-program windows.
#pragma once

#include <memory>

#include "engine/src/method_channel.h"

namespace korvella::host::mini_program {

// Raised whenever this seam changes, so a stale module is refused instead of misread.
inline constexpr int kBrowserModuleVersion = 1;
// The file beside the executable, both in the build tree and where the program is installed.
inline constexpr const char* kBrowserModuleFile = "mini_program_browser.so";
inline constexpr const char* kBrowserModuleEntry = "korvella_create_mini_program_browser";

// The windows of "korvella/desktop_mini_program_native_window", behind the channel's handler.
class MiniProgramBrowser {
 public:
  virtual ~MiniProgramBrowser() = default;
  virtual void dispatchCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) = 0;
  // Stops sending events and closes every window without events.
  virtual void shutdown() = 0;
};

// The module's entry point: null when `version` is not the one it was built with. Events go out on `channel`
// (not owned) until shutdown().
using CreateMiniProgramBrowser = MiniProgramBrowser* (*)(int version, engine::MethodChannel* channel);

}  // namespace korvella::host::mini_program
