// One mini program on screen: a frameless, resizable window whose whole client area is one browser page.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineCore/QWebEngineLoadingInfo>

#include <map>
#include <memory>

#include "engine/src/method_channel.h"
#include "host/src/mini_program/window_options.h"

class QQuickWebEngineProfile;

namespace korvella::host::mini_program {

class DesktopMiniProgramNativeWindowManager;

// The top-level window; reports what its owner reacts to.
class MiniProgramQuickWindow : public QQuickWindow {
  Q_OBJECT
 signals:
  void resized();
  void closeRequested();
  void focusEntered();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

// The only object a page reaches through its web channel: it can post text and nothing else.
class PageMessageEndpoint : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void receive(const QString& message);
 signals:
  void messageReceived(const QString& message);
};

class DesktopMiniProgramNativeWindow : public QObject {
  Q_OBJECT
 public:
  DesktopMiniProgramNativeWindow(MiniProgramWindowOptions options, DesktopMiniProgramNativeWindowManager* manager);
  ~DesktopMiniProgramNativeWindow() override;

  // Shows the window and starts setting up its browser in the background. False when the window cannot be made.
  bool createAndShow();
  void activate();
  void minimize();
  // Destroys the native window: releases the browser, sends "onWindowClosed" once, leaves the manager.
  void destroyNativeWindow();
  // Answers `result` later with the JSON text of the script's value.
  void evaluateScript(const QString& source, std::unique_ptr<engine::MethodResult> result);
  bool canGoBack() const;
  void goBack();

  const MiniProgramWindowOptions& options() const { return options_; }
  QQuickWindow* nativeWindow() const { return window_; }
  bool hasPage() const { return page_ != nullptr; }

  // Called by the window's own page item, never by the page's scripts.
  Q_INVOKABLE void scriptFinished(int id, bool ok, const QString& json);
  Q_INVOKABLE void startResize(double x, double y);

 private slots:
  void onLoadingChanged(const QWebEngineLoadingInfo& info);
  // Also when the page's renderer dies: its evaluations would never finish.
  void failPendingScripts();

 private:
  void requestEnvironment();
  void requestController();
  void attachPageHandlers();
  void injectScripts();
  void releaseBrowser();
  void fitBrowserToClient();
  void reportSize();
  void reportLoadError(int32_t code, const QString& message);
  void onPageMessage(const QString& message);
  QString pageOrigin() const;
  engine::ChannelMap windowIdMap() const;

  DesktopMiniProgramNativeWindowManager* manager_;
  MiniProgramWindowOptions options_;
  QPointer<MiniProgramQuickWindow> window_;
  QQuickWebEngineProfile* profile_ = nullptr;  // shared, lives for the run
  QPointer<QQuickItem> item_;
  QPointer<QQuickItem> page_;
  QPointer<QQmlWebChannel> webChannel_;
  PageMessageEndpoint* endpoint_ = nullptr;
  std::map<int, std::unique_ptr<engine::MethodResult>> pendingScripts_;
  int nextScriptId_ = 0;
  bool destroyed_ = false;
};

}  // namespace korvella::host::mini_program
