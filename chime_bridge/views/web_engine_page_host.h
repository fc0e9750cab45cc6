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

#include <chrono>
#include <memory>

#include "chime_bridge/views/chime_page_host.h"

#include <QtWebEngineCore/QWebEnginePage>

class QWebEngineProfile;

namespace korvella::chime {

class ChimeDiagnostics;
class MethodChannelCoordinator;

// The overlay entry: the call screens place it over the window; it shows the page only while visible and lets
// the pointer through while hidden.
class ChimeOverlayEntry : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY rebuilt)
 public:
  bool overlayVisible() const { return visible_; }
  int rebuilds() const { return rebuilds_; }
  QWebEnginePage* page() const { return page_; }

 signals:
  void rebuilt();

 private:
  friend class WebEnginePageHost;
  bool visible_ = false;
  int rebuilds_ = 0;
  QPointer<QWebEnginePage> page_;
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
  QWebEnginePage* buildPage(const std::shared_ptr<LoadSignal>& signal);
  void setOverlayVisible(bool visible);

  MethodChannelCoordinator& coordinator_;
  ChimeDiagnostics& diagnostics_;
  Hooks hooks_;
  QString userDataFolder_;
  std::chrono::milliseconds loadTimeout_;
  QPointer<QWebEngineProfile> profile_;
  QPointer<QWebEnginePage> headless_;
  QPointer<ChimeOverlayEntry> overlay_;
};

}  // namespace korvella::chime
