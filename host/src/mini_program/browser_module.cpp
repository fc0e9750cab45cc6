// The loadable browser part: the existing window manager behind the host's seam.
#include "host/src/mini_program/browser_module.h"

#include "host/src/mini_program/window_manager.h"

namespace korvella::host::mini_program {
namespace {

class ModuleBrowser final : public MiniProgramBrowser {
 public:
  explicit ModuleBrowser(engine::MethodChannel* channel) : manager_(channel) {}
  void dispatchCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) override {
    manager_.dispatchCall(call, std::move(result));
  }
  void shutdown() override { manager_.shutdown(); }

 private:
  DesktopMiniProgramNativeWindowManager manager_;
};

}  // namespace
}  // namespace korvella::host::mini_program

extern "C" __attribute__((visibility("default"))) korvella::host::mini_program::MiniProgramBrowser*
korvella_create_mini_program_browser(int version, korvella::engine::MethodChannel* channel) {
  using namespace korvella::host::mini_program;
  // Checked before anything is built: a host that passes 2 to a module built with version 1 gets
  // null, as does one without a channel.
  if (version != kBrowserModuleVersion || !channel) return nullptr;
  // Nothing here keeps the pointer, so the caller owns it and can delete it through the base
  // class's virtual destructor.
  return new ModuleBrowser(channel);
}
