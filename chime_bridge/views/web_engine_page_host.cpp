/*
 * Runs the meeting page in two forms, a QWebEnginePage for headless use and a QML WebEngineView
 * for the overlay, each on a profile of its own kind. Both builders connect the load result, hand
 * a controller to the coordinator and arm the time-out before they start loading, so nothing the
 * page reports early is missed. Whichever comes first, load end or time-out, settles a shared
 * LoadSignal. startHeadlessWebView waits for that signal and throws on failure, while
 * ensureOverlayWebView returns without waiting and only logs a failure. Teardown deletes a page or
 * view before the engine and profile it uses.
 */
#include "chime_bridge/views/web_engine_page_host.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineQuick/QQuickWebEngineProfile>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineScriptCollection>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/qtwebenginecoreversion.h>

#include <coroutine>
#include <stdexcept>

#include "chime_bridge/src/logging/chime_diagnostics.h"
#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/src/platform/web_engine_page_controller.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"

namespace korvella::chime {

// The first outcome of a page's loading: loaded, a load error or the time-out.
struct WebEnginePageHost::LoadSignal {
  bool done = false;
  // Empty once done means the page loaded; otherwise it holds the reason that startHeadlessWebView
  // throws and the overlay logs.
  std::optional<std::string> error;
  std::coroutine_handle<> waiter;

  void settle(std::optional<std::string> failure) {
    // The first outcome wins: a time-out that comes after a finished load, or a second load,
    // changes nothing.
    if (done) return;
    done = true;
    error = std::move(failure);
    // The waiter is resumed from the event loop, not from here. settle runs inside the page's own
    // loadFinished signal, and a resumed startHeadlessWebView may delete that page; resuming
    // directly would destroy the sender in the middle of its signal.
    if (auto handle = std::exchange(waiter, {}))
      QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
  }
};

namespace {

// Suspends a coroutine until the signal settles, or not at all if it already has. It holds the
// signal strongly, since the time-out and load handlers keep only weak pointers. There is room for
// one waiter: a second one would overwrite the first handle, which would then never resume. The
// outcome is not returned; callers read signal->error.
struct LoadAwaiter {
  std::shared_ptr<WebEnginePageHost::LoadSignal> signal;
  bool await_ready() const { return signal->done; }
  void await_suspend(std::coroutine_handle<> handle) { signal->waiter = handle; }
  void await_resume() const {}
};

// The overlay form. Opacity 0 rather than invisible while hidden: the page keeps counting as shown, so its
// timers (the frame pump) run at full rate; disabled, it takes no pointer input and lets it through.
constexpr char kOverlayViewQml[] = R"QML(
import QtQuick
import QtWebEngine
WebEngineView {
  id: view
  property QtObject host
  property bool overlayVisible: false
  opacity: overlayVisible ? 1 : 0
  enabled: overlayVisible
  backgroundColor: "transparent"
  settings.playbackRequiresUserGesture: false
  settings.localContentCanAccessFileUrls: false
  settings.localContentCanAccessRemoteUrls: false
  settings.screenCaptureEnabled: true
  settings.javascriptCanOpenWindows: false
  onContextMenuRequested: function (request) { request.accepted = true }
  onFeaturePermissionRequested: function (origin, feature) {
    view.grantFeaturePermission(origin, feature, host !== null && host.grantsPermission(origin, feature))
  }
  onLoadingChanged: function (info) {
    if (host) host.loadChanged(info.status, info.url, info.errorString)
  }
  function run(script) { runJavaScript(script) }
}
)QML";

// The view's load states.
constexpr int kLoadSucceeded = 2;
constexpr int kLoadFailed = 3;

void logPermission(const QUrl& origin, int feature) {
  log::debug("DesktopChimeRuntime: onPermissionRequest: " + origin.toString().toStdString() + " feature " +
             std::to_string(feature));
}

// The meeting page's page: permission requests come here.
class MeetingPage : public ChimeWebPage {
 public:
  // Takes the address as a function, so each permission request is checked against the address
  // that holds at that moment.
  MeetingPage(QWebEngineProfile* profile, QObject* parent, std::function<std::optional<QUrl>()> pageAddress)
      : ChimeWebPage(profile, parent), pageAddress_(std::move(pageAddress)) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &MeetingPage::decide);
  }

 private:
  void decide(const QUrl& origin, Feature feature) {
    logPermission(origin, int(feature));
    const bool own = WebEnginePageHost::isPageOrigin(origin, pageAddress_());
    // Both outcomes are answered explicitly, so a refused request does not stay open in the page.
    setFeaturePermission(origin, feature, own ? PermissionGrantedByUser : PermissionDeniedByUser);
  }

  std::function<std::optional<QUrl>()> pageAddress_;
};

}  // namespace

// The component made the view without a parent object, so the entry has to delete it. The guarded
// pointer reads as null if the view has already gone, and deleting null does nothing.
ChimeOverlayEntry::~ChimeOverlayEntry() { delete view_.data(); }

bool ChimeOverlayEntry::grantsPermission(const QUrl& origin, int feature) const {
  logPermission(origin, feature);
  // Refuses while no origin check has been set.
  return ownOrigin_ && ownOrigin_(origin);
}

void ChimeOverlayEntry::loadChanged(int status, const QUrl& url, const QString& error) {
  // Only success and failure are passed on; other states, such as the start of a load, leave the
  // wait open.
  if (!loaded_ || (status != kLoadSucceeded && status != kLoadFailed)) return;
  if (status == kLoadFailed) log::debug("DesktopChimeRuntime: WebView load error: " + error.toStdString());
  loaded_(status == kLoadSucceeded, url);
}

WebEnginePageHost::WebEnginePageHost(MethodChannelCoordinator& coordinator, ChimeDiagnostics& diagnostics,
                                     Hooks hooks, QString userDataFolder, std::chrono::milliseconds loadTimeout)
    : coordinator_(coordinator),
      diagnostics_(diagnostics),
      hooks_(std::move(hooks)),
      userDataFolder_(std::move(userDataFolder)),
      loadTimeout_(loadTimeout) {}

// The order is spelled out because the pages and profiles are all children of this object, and a
// profile must not go before a page that uses it.
WebEnginePageHost::~WebEnginePageHost() {
  delete headless_.data();
  releaseOverlay();
  delete profile_.data();
}

// The view goes before the engine that made it and the profile it uses.
void WebEnginePageHost::releaseOverlay() {
  delete overlay_.data();
  delete overlayEngine_.data();
  delete overlayProfile_.data();
}

// Scheme, host and port must all match, so another local server on the same host but a different
// port is refused. With no page address known, every origin is refused.
bool WebEnginePageHost::isPageOrigin(const QUrl& origin, const std::optional<QUrl>& page) {
  return page && origin.scheme() == page->scheme() && origin.host() == page->host() && origin.port() == page->port();
}

QString WebEnginePageHost::defaultUserDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/chime_bridge/webview2");
}

QCoro::Task<> WebEnginePageHost::makeProfile() {
  // The guarded pointer becomes null when the profile is deleted, so a start after a failure or
  // after dispose makes a new one.
  if (profile_) co_return;
  const QString version = QStringLiteral(QTWEBENGINECORE_VERSION_STR);
  if (userDataFolder_.isEmpty()) {
    profile_ = new QWebEngineProfile(this);
  } else {
    // A folder that cannot be made is only logged, and the profile is still created with that
    // path.
    if (!QDir().mkpath(userDataFolder_))
      log::debug("DesktopChimeRuntime: _createWebViewEnvironment not available: cannot make " +
                 userDataFolder_.toStdString());
    co_await diagnostics_.log(QStringLiteral("desktop.webview"),
                              QStringLiteral("create_environment version=%1 userDataFolder=%2")
                                  .arg(version, userDataFolder_));
    profile_ = new QWebEngineProfile(QStringLiteral("chime_bridge"), this);
    profile_->setPersistentStoragePath(userDataFolder_);
    profile_->setCachePath(userDataFolder_ + QStringLiteral("/cache"));
  }
  // Set on the profile before any page uses it, so a page built on it has the flag before its own
  // scripts run.
  profile_->scripts()->insert(WebEnginePageController::documentStartScript(
      QStringLiteral("chime-headless-flag"), QString::fromLatin1(kHeadlessFlagScript)));
  QWebEngineSettings* settings = profile_->settings();
  // The overlay does not use this profile and sets these same four values in its QML, so a change
  // here needs the same change there.
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
}

QUrl WebEnginePageHost::pageAddress() const {
  // A missing hook and a hook without an address end the same way, in the exception below.
  const auto address = hooks_.pageAddress ? hooks_.pageAddress() : std::nullopt;
  if (!address) throw std::runtime_error("DesktopChimeRuntime server is not ready");
  return *address;
}

// Shared by both forms and run for each finished load, not just the first. After the waiter has
// finished, the weak pointer gives null and only the logging and the hooks still happen.
void WebEnginePageHost::pageLoadFinished(bool ok, const QUrl& url, const std::weak_ptr<LoadSignal>& signal) {
  auto loadSignal = signal.lock();
  if (!ok) {
    log::debug("DesktopChimeRuntime: WebView load error: the page did not load");
    if (loadSignal) loadSignal->settle("The meeting page did not load");
    return;
  }
  // The query is cut from the address before it is logged. The log runs detached, so the hooks
  // below do not wait for it.
  runDetached(diagnostics_.log(QStringLiteral("desktop.webview"),
                               QStringLiteral("load_stop url=") + url.toString(QUrl::RemoveQuery)));
  log::debug("DesktopChimeRuntime: WebView loaded");
  if (hooks_.loaded) hooks_.loaded();
  // A waiting coroutine is only queued here, so the frame pumps below start before
  // startHeadlessWebView goes on.
  if (loadSignal) loadSignal->settle(std::nullopt);
  // Tiles that already exist get their pump started now, and again when the page is reloaded.
  if (hooks_.tileIds && hooks_.startFramePump)
    for (std::int64_t tileId : hooks_.tileIds()) hooks_.startFramePump(tileId);
}

void WebEnginePageHost::armLoadTimeout(const std::shared_ptr<LoadSignal>& signal) {
  std::weak_ptr<LoadSignal> weakSignal = signal;
  // With this object as context, the timer is dropped when the host goes. The weak pointer keeps a
  // finished wait from being held until the limit runs out.
  QTimer::singleShot(loadTimeout_, this, [weakSignal] {
    if (auto loadSignal = weakSignal.lock()) loadSignal->settle("The meeting page did not load within the time limit");
  });
}

QWebEnginePage* WebEnginePageHost::buildPage(const std::shared_ptr<LoadSignal>& signal) {
  // Read before anything is created: if the server is not ready, this throws and leaves no
  // half-built page behind.
  const QUrl address = pageAddress();
  auto* page = new MeetingPage(profile_, this, hooks_.pageAddress);
  page->setBackgroundColor(Qt::transparent);
  auto controller = std::make_shared<WebEnginePageController>(
      page, [this](const std::string& event, const Json& data) { coordinator_.handleJSMessage(event, data); });
  coordinator_.setPageController(controller);
  // The controller lives as long as the coordinator holds it; the page going makes it answer "gone".
  std::weak_ptr<LoadSignal> weakSignal = signal;
  connect(page, &QWebEnginePage::loadFinished, this,
          [this, page, weakSignal](bool ok) { pageLoadFinished(ok, page->url(), weakSignal); });
  armLoadTimeout(signal);
  page->load(address);
  return page;
}

// Builds the QML view and wires it to the entry. The caller still owns the entry, so an exception
// here destroys it together with any view it already holds.
void WebEnginePageHost::buildOverlayView(ChimeOverlayEntry* entry, const std::shared_ptr<LoadSignal>& signal) {
  const QUrl address = pageAddress();
  if (!overlayProfile_) {
    // The view takes only a profile of its own kind; it keeps its data beside the headless page's.
    overlayProfile_ = new QQuickWebEngineProfile(this);
    if (!userDataFolder_.isEmpty()) {
      const QString folder = userDataFolder_ + QStringLiteral("/overlay");
      QDir().mkpath(folder);
      overlayProfile_->setStorageName(QStringLiteral("chime_bridge_overlay"));
      overlayProfile_->setOffTheRecord(false);
      overlayProfile_->setPersistentStoragePath(folder);
      overlayProfile_->setCachePath(folder + QStringLiteral("/cache"));
    }
  }
  // Kept as a member because the view's bindings and functions need their engine for as long as
  // the view lives.
  if (!overlayEngine_) overlayEngine_ = new QQmlEngine(this);
  QQmlComponent component(overlayEngine_);
  component.setData(kOverlayViewQml, QUrl(QStringLiteral("qrc:/chime_bridge/ChimeOverlayView.qml")));
  auto* view = qobject_cast<QQuickItem*>(component.create());
  if (!view) throw std::runtime_error("The meeting overlay cannot be made: " + component.errorString().toStdString());
  entry->view_ = view;
  // It fills whatever overlay the call screens put it in; that item comes from their own QML engine, so the size
  // follows it from here rather than through a binding of this one.
  auto follow = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
  // Moving to another overlay first cuts the size connections to the old one, so the former parent
  // can no longer resize the view. The connection pair is shared because it must survive from one
  // parent change to the next.
  QObject::connect(view, &QQuickItem::parentChanged, view, [view, follow](QQuickItem* overlay) {
    QObject::disconnect(follow->first);
    QObject::disconnect(follow->second);
    if (!overlay) return;
    const auto fill = [view, overlay] {
      view->setPosition({0, 0});
      view->setSize(overlay->size());
    };
    // The size signals come only on a change, so the current size has to be applied once by hand.
    fill();
    follow->first = QObject::connect(overlay, &QQuickItem::widthChanged, view, fill);
    follow->second = QObject::connect(overlay, &QQuickItem::heightChanged, view, fill);
  });
  // Copies the hook rather than the address, so the check follows the address in force when the
  // page asks.
  entry->ownOrigin_ = [pageAddress = hooks_.pageAddress](const QUrl& origin) {
    return isPageOrigin(origin, pageAddress ? pageAddress() : std::nullopt);
  };
  std::weak_ptr<LoadSignal> weakSignal = signal;
  entry->loaded_ = [this, weakSignal](bool ok, const QUrl& url) { pageLoadFinished(ok, url, weakSignal); };
  view->setProperty("profile", QVariant::fromValue(overlayProfile_.data()));
  view->setProperty("host", QVariant::fromValue(static_cast<QObject*>(entry)));
  const auto addScript = [view](const QString& name, const QString& source) {
    auto* scripts = view->property("userScripts").value<QObject*>();
    // The script list is reached through the view's properties and called by name. If that fails,
    // loading goes on without the script and only the log shows it.
    if (!scripts || !QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript,
                                                WebEnginePageController::documentStartScript(name, source))))
      log::debug("DesktopChimeRuntime: the overlay takes no document-start script " + name.toStdString());
  };
  addScript(QStringLiteral("chime-headless-flag"), QString::fromLatin1(kHeadlessFlagScript));
  // Lets the controller drive a QML item through callbacks where the headless form gives it a
  // page. The channel must be a QQmlWebChannel, as the cast turns a different kind into null. The
  // script is passed as a QVariant because QML functions take their arguments in that type.
  WebEnginePageController::Surface surface{
      view,
      [view](QWebChannel* channel) {
        view->setProperty("webChannel", QVariant::fromValue(qobject_cast<QQmlWebChannel*>(channel)));
      },
      addScript,
      [view](const QString& script) { QMetaObject::invokeMethod(view, "run", Q_ARG(QVariant, script)); }};
  auto controller = std::make_shared<WebEnginePageController>(
      std::move(surface),
      [this](const std::string& event, const Json& data) { coordinator_.handleJSMessage(event, data); });
  coordinator_.setPageController(controller);
  armLoadTimeout(signal);
  // Setting the address starts the load, so it comes last, after the profile, scripts and
  // controller are in place.
  view->setProperty("url", address);
}

QCoro::Task<> WebEnginePageHost::startHeadlessWebView() {
  co_await makeProfile();
  auto signal = std::make_shared<LoadSignal>();
  headless_ = buildPage(signal);
  // Counts as shown, so its timers run at full rate; it is never drawn.
  headless_->setVisible(true);
  co_await LoadAwaiter{signal};
  if (!signal->error) co_return;
  // Done before the page is deleted, so the coordinator lets go of a controller whose page is
  // about to go.
  coordinator_.clearPageController();
  const QString error = QString::fromStdString(*signal->error);
  co_await diagnostics_.log(QStringLiteral("desktop.webview"), QStringLiteral("headless_initialization_failed"),
                            error);
  delete headless_.data();
  delete profile_.data();
  throw std::runtime_error(*signal->error);
}

QCoro::Task<QObject*> WebEnginePageHost::ensureOverlayWebView() {
  if (overlay_) co_return overlay_.data();
  co_await makeProfile();
  // Checked again because makeProfile can suspend, and another call may have made the overlay
  // meanwhile.
  if (overlay_) co_return overlay_.data();
  auto signal = std::make_shared<LoadSignal>();
  auto entry = std::make_unique<ChimeOverlayEntry>();
  buildOverlayView(entry.get(), signal);
  entry->setParent(this);
  overlay_ = entry.release();
  QPointer<WebEnginePageHost> self(this);
  // The host and signal are passed as parameters, not captured: parameters are copied into the
  // coroutine's frame, while captures would go with the temporary lambda at the end of this
  // statement. The host may be gone by the time the load settles, hence the guarded pointer.
  runDetached([](QPointer<WebEnginePageHost> host, std::shared_ptr<LoadSignal> load) -> QCoro::Task<> {
    co_await LoadAwaiter{load};
    if (host && load->error)
      co_await host->diagnostics_.log(QStringLiteral("desktop.webview"),
                                      QStringLiteral("overlay_initialization_failed"),
                                      QString::fromStdString(*load->error));
  }(self, signal));
  co_return overlay_.data();
}

void WebEnginePageHost::setOverlayVisible(bool visible) {
  // Without an overlay the request is dropped, not kept for a later one; an unchanged value emits
  // no signal.
  if (!overlay_ || overlay_->visible_ == visible) return;
  overlay_->visible_ = visible;
  ++overlay_->rebuilds_;
  if (overlay_->view_) overlay_->view_->setProperty("overlayVisible", visible);
  emit overlay_->rebuilt();
}

// Nothing here suspends. The guarded pointers are null afterwards, so both forms can be started
// again.
QCoro::Task<> WebEnginePageHost::dispose() {
  coordinator_.clearPageController();
  delete headless_.data();
  delete profile_.data();
  releaseOverlay();
  co_return;
}

}  // namespace korvella::chime
