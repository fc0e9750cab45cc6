// The meeting page in Qt WebEngine. The headless form is a page that is never drawn but counts as visible, so the
// browser does not throttle its timers (the frame pump runs on them). Both forms get the headless flag at
// document start and hand their controller and events to the coordinator.
//
// Permission requests are granted only to the page's own origin (http://127.0.0.1:<port>); every other origin is
// refused. The page is served over http, so local file pages get neither file nor remote access.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <chrono>
#include <functional>
#include <memory>

#include "chime_bridge/views/chime_page_host.h"

#include <QtWebEngineCore/QWebEnginePage>

class QQmlEngine;
class QQuickWebEngineProfile;
class QWebEngineProfile;

namespace korvella::chime {

class ChimeDiagnostics;
class MethodChannelCoordinator;

// The overlay entry: the call screens place its view over the window (`view.parent = overlay`). The view is the
// meeting page drawn in the window; while hidden it stays loaded and running, is not drawn and lets the pointer
// through to what lies under it.
class ChimeOverlayEntry : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY rebuilt)
  Q_PROPERTY(QQuickItem* view READ view CONSTANT)
 public:
  ~ChimeOverlayEntry() override;
  bool overlayVisible() const { return visible_; }
  int rebuilds() const { return rebuilds_; }
  QQuickItem* view() const { return view_; }

  // Called by the view.
  Q_INVOKABLE bool grantsPermission(const QUrl& origin, int feature) const;
  Q_INVOKABLE void loadChanged(int status, const QUrl& url, const QString& error);

 signals:
  void rebuilt();

 private:
  friend class WebEnginePageHost;
  bool visible_ = false;
  int rebuilds_ = 0;
  QPointer<QQuickItem> view_;
  std::function<bool(const QUrl&)> ownOrigin_;
  std::function<void(bool ok, const QUrl& url)> loaded_;
};

class WebEnginePageHost : public QObject, public ChimePageHost {
  Q_OBJECT
 public:
  static constexpr const char* kHeadlessFlagScript = "window.chimeHeadlessMode = true;";

  // `userDataFolder` empty: an off-the-record profile (tests).
  WebEnginePageHost(MethodChannelCoordinator& coordinator, ChimeDiagnostics& diagnostics, Hooks hooks,
                    QString userDataFolder, std::chrono::milliseconds loadTimeout = kLoadTimeout);
  ~WebEnginePageHost() override;

  // Whether a permission request from `origin` comes from the meeting page at `page`.
  static bool isPageOrigin(const QUrl& origin, const std::optional<QUrl>& page);
  // "<application support>/chime_bridge/webview2".
  static QString defaultUserDataFolder();

  QCoro::Task<> startHeadlessWebView() override;
  QCoro::Task<QObject*> ensureOverlayWebView() override;
  void showOverlayWebView() override { setOverlayVisible(true); }
  void hideOverlayWebView() override { setOverlayVisible(false); }
  QCoro::Task<> dispose() override;

  QWebEnginePage* headlessPage() const { return headless_; }
  ChimeOverlayEntry* overlayEntry() const { return overlay_; }

  struct LoadSignal;

 private:
  QCoro::Task<> makeProfile();
  QUrl pageAddress() const;
  QWebEnginePage* buildPage(const std::shared_ptr<LoadSignal>& signal);
  void buildOverlayView(ChimeOverlayEntry* entry, const std::shared_ptr<LoadSignal>& signal);
  void armLoadTimeout(const std::shared_ptr<LoadSignal>& signal);
  void pageLoadFinished(bool ok, const QUrl& url, const std::weak_ptr<LoadSignal>& signal);
  void releaseOverlay();
  void setOverlayVisible(bool visible);

  MethodChannelCoordinator& coordinator_;
  ChimeDiagnostics& diagnostics_;
  Hooks hooks_;
  QString userDataFolder_;
  std::chrono::milliseconds loadTimeout_;
  QPointer<QWebEngineProfile> profile_;
  QPointer<QQmlEngine> overlayEngine_;
  QPointer<QQuickWebEngineProfile> overlayProfile_;
  QPointer<QWebEnginePage> headless_;
  QPointer<ChimeOverlayEntry> overlay_;
};

}  // namespace korvella::chime
