// Owns the mini-program windows by window id and speaks their method channel.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <map>
#include <memory>

#include "engine/src/method_channel.h"

class QQmlComponent;
class QQmlEngine;

namespace korvella::host::mini_program {

class DesktopMiniProgramNativeWindow;

class DesktopMiniProgramNativeWindowManager : public QObject {
  Q_OBJECT
 public:
  // Events go out on `channel` (not owned) until shutdown().
  explicit DesktopMiniProgramNativeWindowManager(engine::MethodChannel* channel, QObject* parent = nullptr);
  // Closes the windows still open without sending events.
  ~DesktopMiniProgramNativeWindowManager() override;

  void dispatchCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);
  // Stops sending events and closes every window; used when the channel is about to go.
  void shutdown();

  void sendEvent(const QString& name, engine::ChannelMap map);
  static engine::ChannelMap windowIdMap(const QByteArray& windowId);

  DesktopMiniProgramNativeWindow* findWindow(const QByteArray& windowId) const;
  // The page item every window loads; null when it cannot be compiled.
  QQmlComponent* pageComponent();
  // Called by a window whose native window is gone.
  void forgetWindow(DesktopMiniProgramNativeWindow* window);

 private:
  void openOrActivate(const engine::ChannelMap& arguments, std::unique_ptr<engine::MethodResult> result);

  engine::MethodChannel* channel_;
  std::map<QByteArray, DesktopMiniProgramNativeWindow*> windows_;
  std::unique_ptr<QQmlEngine> qmlEngine_;
  std::unique_ptr<QQmlComponent> pageComponent_;
};

}  // namespace korvella::host::mini_program
