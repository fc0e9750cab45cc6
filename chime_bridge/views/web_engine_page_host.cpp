#include "chime_bridge/views/web_engine_page_host.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QColor>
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
  std::optional<std::string> error;
  std::coroutine_handle<> waiter;

  void settle(std::optional<std::string> failure) {
    if (done) return;
    done = true;
    error = std::move(failure);
    if (auto handle = std::exchange(waiter, {}))
      QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
  }
};

namespace {

struct LoadAwaiter {
  std::shared_ptr<WebEnginePageHost::LoadSignal> signal;
  bool await_ready() const { return signal->done; }
  void await_suspend(std::coroutine_handle<> handle) { signal->waiter = handle; }
  void await_resume() const {}
};

// The meeting page's page: permission requests come here.
class MeetingPage : public ChimeWebPage {
 public:
  MeetingPage(QWebEngineProfile* profile, QObject* parent, std::function<std::optional<QUrl>()> pageAddress)
      : ChimeWebPage(profile, parent), pageAddress_(std::move(pageAddress)) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &MeetingPage::decide);
  }

 private:
  void decide(const QUrl& origin, Feature feature) {
    log::debug("DesktopChimeRuntime: onPermissionRequest: " + origin.toString().toStdString() + " feature " +
               std::to_string(int(feature)));
    const bool own = WebEnginePageHost::isPageOrigin(origin, pageAddress_());
    setFeaturePermission(origin, feature, own ? PermissionGrantedByUser : PermissionDeniedByUser);
  }

  std::function<std::optional<QUrl>()> pageAddress_;
};

}  // namespace

WebEnginePageHost::WebEnginePageHost(MethodChannelCoordinator& coordinator, ChimeDiagnostics& diagnostics,
                                     Hooks hooks, QString userDataFolder, std::chrono::milliseconds loadTimeout)
    : coordinator_(coordinator),
      diagnostics_(diagnostics),
      hooks_(std::move(hooks)),
      userDataFolder_(std::move(userDataFolder)),
      loadTimeout_(loadTimeout) {}

WebEnginePageHost::~WebEnginePageHost() {
  delete headless_.data();
  if (overlay_) delete overlay_->page_.data();
  delete overlay_.data();
  delete profile_.data();
}

bool WebEnginePageHost::isPageOrigin(const QUrl& origin, const std::optional<QUrl>& page) {
  return page && origin.scheme() == page->scheme() && origin.host() == page->host() && origin.port() == page->port();
}

QString WebEnginePageHost::defaultUserDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/chime_bridge/webview2");
}

QCoro::Task<> WebEnginePageHost::makeProfile() {
  if (profile_) co_return;
  const QString version = QStringLiteral(QTWEBENGINECORE_VERSION_STR);
  if (userDataFolder_.isEmpty()) {
    profile_ = new QWebEngineProfile(this);
  } else {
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
  QWebEngineScript flag;
  flag.setName(QStringLiteral("chime-headless-flag"));
  flag.setSourceCode(QString::fromLatin1(kHeadlessFlagScript));
  flag.setInjectionPoint(QWebEngineScript::DocumentCreation);
  flag.setWorldId(QWebEngineScript::MainWorld);
  flag.setRunsOnSubFrames(false);
  profile_->scripts()->insert(flag);
  QWebEngineSettings* settings = profile_->settings();
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
}

QWebEnginePage* WebEnginePageHost::buildPage(const std::shared_ptr<LoadSignal>& signal) {
  const auto address = hooks_.pageAddress ? hooks_.pageAddress() : std::nullopt;
  if (!address) throw std::runtime_error("DesktopChimeRuntime server is not ready");
  auto* page = new MeetingPage(profile_, this, hooks_.pageAddress);
  page->setBackgroundColor(Qt::transparent);
  auto controller = std::make_shared<WebEnginePageController>(
      page, [this](const std::string& event, const Json& data) { coordinator_.handleJSMessage(event, data); });
  coordinator_.setPageController(controller);
  // The controller lives as long as the coordinator holds it; the page going makes it answer "gone".
  std::weak_ptr<LoadSignal> weakSignal = signal;
  connect(page, &QWebEnginePage::loadFinished, this, [this, page, weakSignal](bool ok) {
    auto loadSignal = weakSignal.lock();
    if (!ok) {
      log::debug("DesktopChimeRuntime: WebView load error: the page did not load");
      if (loadSignal) loadSignal->settle("The meeting page did not load");
      return;
    }
    runDetached(diagnostics_.log(QStringLiteral("desktop.webview"),
                                 QStringLiteral("load_stop url=") + page->url().toString(QUrl::RemoveQuery)));
    log::debug("DesktopChimeRuntime: WebView loaded");
    if (hooks_.loaded) hooks_.loaded();
    if (loadSignal) loadSignal->settle(std::nullopt);
    if (hooks_.tileIds && hooks_.startFramePump)
      for (std::int64_t tileId : hooks_.tileIds()) hooks_.startFramePump(tileId);
  });
  QTimer::singleShot(loadTimeout_, this, [weakSignal] {
    if (auto loadSignal = weakSignal.lock()) loadSignal->settle("The meeting page did not load within the time limit");
  });
  page->load(*address);
  return page;
}

QCoro::Task<> WebEnginePageHost::startHeadlessWebView() {
  co_await makeProfile();
  auto signal = std::make_shared<LoadSignal>();
  headless_ = buildPage(signal);
  // Counts as shown, so its timers run at full rate; it is never drawn.
  headless_->setVisible(true);
  co_await LoadAwaiter{signal};
  if (!signal->error) co_return;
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
  if (overlay_) co_return overlay_.data();
  auto signal = std::make_shared<LoadSignal>();
  auto* entry = new ChimeOverlayEntry;
  entry->setParent(this);
  // The overlay shares the headless page when there is one: one page, one meeting.
  entry->page_ = headless_ ? headless_.data() : buildPage(signal);
  overlay_ = entry;
  if (headless_) co_return entry;
  QPointer<WebEnginePageHost> self(this);
  runDetached([](QPointer<WebEnginePageHost> host, std::shared_ptr<LoadSignal> load) -> QCoro::Task<> {
    co_await LoadAwaiter{load};
    if (host && load->error)
      co_await host->diagnostics_.log(QStringLiteral("desktop.webview"),
                                      QStringLiteral("overlay_initialization_failed"),
                                      QString::fromStdString(*load->error));
  }(self, signal));
  co_return entry;
}

void WebEnginePageHost::setOverlayVisible(bool visible) {
  if (!overlay_ || overlay_->visible_ == visible) return;
  overlay_->visible_ = visible;
  ++overlay_->rebuilds_;
  emit overlay_->rebuilt();
}

QCoro::Task<> WebEnginePageHost::dispose() {
  coordinator_.clearPageController();
  delete headless_.data();
  if (overlay_) {
    delete overlay_->page_.data();
    delete overlay_.data();
  }
  delete profile_.data();
  co_return;
}

}  // namespace korvella::chime
