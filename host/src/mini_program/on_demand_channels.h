// The program's two mini-program channels. The browser engine is loaded only on the first "openWindow": most runs
// never open a mini program, and the engine is the largest part of the program's memory.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <set>

#include "engine/src/method_channel.h"

class QQuickWindow;

namespace korvella::host::mini_program {

class MiniProgramBrowser;

// Call before the application object exists: what the browser engine needs from Qt then, and nothing more.
void prepareOnDemandBrowser();

// Call both once the application object exists: the engines may draw, and the window's context becomes their
// share context as soon as its scene graph starts (platform/src/browser_share_context.h).
void allowBrowserContexts();
void shareWindowContextWithBrowser(QQuickWindow* window);

// The browser part beside the executable.
QString browserModulePath();

// Handlers of "korvella/desktop_mini_program_window" and "korvella/desktop_mini_program_native_window" for as long
// as it lives; the windows still open are closed, without events, when it goes.
class OnDemandMiniProgramChannels {
 public:
  OnDemandMiniProgramChannels(engine::MethodChannel* windowChannel, engine::MethodChannel* nativeWindowChannel,
                              QString modulePath);
  ~OnDemandMiniProgramChannels();
  OnDemandMiniProgramChannels(const OnDemandMiniProgramChannels&) = delete;
  OnDemandMiniProgramChannels& operator=(const OnDemandMiniProgramChannels&) = delete;

  bool browserLoaded() const { return bool(browser_); }

 private:
  void dispatchCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);
  void openWindow(const engine::MethodCall& call, const engine::ChannelMap& arguments,
                  std::unique_ptr<engine::MethodResult> result);
  bool loadBrowser();
  // Without the browser part a window is only an id that stays open, empty, until it is closed.
  void dispatchToEmptyWindow(const engine::MethodCall& call, const engine::ChannelMap& arguments,
                             std::unique_ptr<engine::MethodResult> result);
  void sendEvent(const QString& name, engine::ChannelMap map);

  engine::MethodChannel* windowChannel_;
  engine::MethodChannel* nativeWindowChannel_;
  QString modulePath_;
  std::unique_ptr<MiniProgramBrowser> browser_;
  bool loadFailed_ = false;
  std::set<QByteArray> emptyWindows_;
  QObject eventContext_;  // queued events die with it
};

}  // namespace korvella::host::mini_program
