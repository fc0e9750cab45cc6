/*
 * Runs one editor page in a web view built from inline QML and connects it to the host's
 * callbacks. The view calls back through its host property: allowNavigation before a navigation,
 * loadChanged as loads progress, scriptFinished with a script's answer. runJavaScript files a
 * record under a fresh id and suspends; settle fills the record and queues the resumption, so the
 * waiting coroutine can finish without touching the host. The profile and the secret interceptor
 * are shared by the whole process, and a load's secret has to be added before loadUrl for its
 * first request to carry it.
 */
#include "quill_editor/host/windows_rich_text_web_view_host.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineCore/QWebEngineUrlRequestInfo>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <coroutine>
#include <utility>

#include "quill_editor/bridge/bootstrap_scripts.h"
#include "quill_editor/host/web_channel_handler.h"

namespace korvella::quill {

// One script's answer, kept apart from the host: a waiter reads it after it resumes, whatever became of the host.
struct PendingRichTextScript {
  bool done = false;
  bool ok = false;
  bool disposed = false;
  QString error;
  std::coroutine_handle<> waiter;
};

namespace {

// Gone with its coroutine's frame, it leaves no handle behind for a late answer to resume.
struct ScriptAwaiter {
  explicit ScriptAwaiter(std::shared_ptr<PendingRichTextScript> s) : script(std::move(s)) {}
  // Not copyable, because a copy's destructor would clear the handle the original still waits
  // with.
  ScriptAwaiter(const ScriptAwaiter&) = delete;
  ScriptAwaiter& operator=(const ScriptAwaiter&) = delete;
  ~ScriptAwaiter() { script->waiter = {}; }
  bool await_ready() const noexcept { return script->done; }
  void await_suspend(std::coroutine_handle<> h) noexcept { script->waiter = h; }
  void await_resume() const noexcept {}

  std::shared_ptr<PendingRichTextScript> script;
};

// Page loads report these codes (the view's load status).
constexpr int kLoadStarted = 0;
constexpr int kLoadFailed = 3;

// Without a host the view rejects navigations and drops load and script reports, which dispose
// relies on. The empty new-window handler means such requests open nothing, and any zoom change is
// set back to 1. addScript runs its source at document creation in the page's own world, so page
// code can use what it defines.
constexpr char kViewQml[] = R"QML(
import QtQuick
import QtWebEngine
WebEngineView {
  id: view
  property QtObject host
  zoomFactor: 1.0
  onZoomFactorChanged: if (zoomFactor !== 1.0) zoomFactor = 1.0
  settings.javascriptCanOpenWindows: false
  onNavigationRequested: function (request) {
    if (!host || !host.allowNavigation(request.url, request.isMainFrame)) request.reject()
  }
  onNewWindowRequested: function (request) {}
  onLoadingChanged: function (info) {
    if (host) host.loadChanged(info.url, info.status, info.errorString, info.errorCode)
  }
  function run(id, script) {
    runJavaScript(script, function (result) { if (host) host.scriptFinished(id, result) })
  }
  function addScript(name, source) {
    var s = WebEngine.script();
    s.name = name;
    s.sourceCode = source;
    s.injectionPoint = WebEngineScript.DocumentCreation;
    s.worldId = WebEngineScript.MainWorld;
    userScripts.insert(s);
  }
}
)QML";

// The script runs inside a function so a throw becomes a result the host can read.
QString wrapScript(const QString& script) {
  // The inner function keeps a return in the script from skipping the ok result, and the line
  // break before its closing brace keeps a trailing line comment from swallowing it. The script's
  // own return value is discarded, and work it starts asynchronously is not waited for.
  return QStringLiteral("(function () { try { (function () {\n") + script +
         QStringLiteral("\n})(); return { ok: true }; } catch (e) { return { ok: false, error: String(e && e.message "
                        "!== undefined ? e.message : e) }; } })()");
}

}  // namespace

void LoadSecretInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (url.scheme() != QLatin1String("http") || url.host() != QLatin1String("127.0.0.1")) return;
  // Looked up by port, so two editors open at once, say on 5000 and 5001, each send their own
  // secret.
  const auto it = secrets_.constFind(static_cast<quint16>(url.port()));
  if (it != secrets_.constEnd()) info.setHttpHeader("X-Korvella-Load-Secret", *it);
}

LoadSecretInterceptor* richTextLoadSecrets() {
  // Never deleted: the profile keeps only a plain pointer to it and uses it as long as requests
  // are made.
  static auto* interceptor = new LoadSecretInterceptor;
  return interceptor;
}

QQuickWebEngineProfile* richTextProfile() {
  static QQuickWebEngineProfile* profile = [] {
    auto* p = new QQuickWebEngineProfile;
    p->setStorageName(QStringLiteral("richtext_webview2"));
    // An off-the-record profile keeps its data in memory only; this one stores it in the folder
    // below.
    p->setOffTheRecord(false);
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/richtext_webview2");
    QDir().mkpath(folder);
    p->setPersistentStoragePath(folder);
    p->setUrlRequestInterceptor(richTextLoadSecrets());
    return p;
  }();
  return profile;
}

RichTextBrowser& inProcessRichTextBrowser() {
  class InProcess final : public RichTextBrowser {
   public:
    std::shared_ptr<RichTextWebViewSurfaceHost> createHost(RichTextWebViewHostCallbacks callbacks,
                                                           QQmlEngine& engine) override {
      // The host's default profile argument applies here, so the first host created also creates
      // the shared profile.
      return std::make_shared<WindowsRichTextWebViewHost>(std::move(callbacks), engine);
    }
    void addLoadSecret(quint16 port, QByteArray secret) override {
      richTextLoadSecrets()->add(port, std::move(secret));
    }
    void removeLoadSecret(quint16 port) override { richTextLoadSecrets()->remove(port); }
  };
  static InProcess browser;
  return browser;
}

WindowsRichTextWebViewHost::WindowsRichTextWebViewHost(RichTextWebViewHostCallbacks callbacks, QQmlEngine& engine,
                                                       QQuickWebEngineProfile* profile)
    : callbacks_(std::move(callbacks)),
      channel_(std::make_unique<QQmlWebChannel>()),
      bridge_(std::make_unique<WebChannelHandler>([this](const QString& message) {
        // An empty message stops here, while the pointer gate below ignores its text and reports
        // every call.
        if (!message.isEmpty() && callbacks_.onBridgeMessage) callbacks_.onBridgeMessage(message);
      })),
      gate_(std::make_unique<WebChannelHandler>([this](const QString&) {
        if (callbacks_.onPointerGate) callbacks_.onPointerGate();
      })) {
  channel_->registerObject(QStringLiteral("QvRichTextBridge"), bridge_.get());
  channel_->registerObject(QStringLiteral("QvPointerGate"), gate_.get());
  QQmlComponent component(&engine);
  component.setData(kViewQml, QUrl(QStringLiteral("qrc:/quill_editor/RichTextWebView2.qml")));
  view_ = qobject_cast<QQuickItem*>(component.create());
  // Null when the QML fails to load or its root is not an item. The component's error text becomes
  // the failure's message, and as the constructor throws, no half-built host remains.
  if (!view_) {
    throw RichTextWebViewHostCreationException(
        {RichTextWebViewFailureStage::webViewCreation, component.errorString(), {}, nullptr});
  }
  // The profile, host and channel are all in place before loadUrl gives the view its first
  // address; until host is set, the view would reject that navigation.
  if (profile) view_->setProperty("profile", QVariant::fromValue(profile));
  view_->setProperty("host", QVariant::fromValue(static_cast<QObject*>(this)));
  view_->setProperty("webChannel", QVariant::fromValue(channel_.get()));
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (channelScript.open(QIODevice::ReadOnly)) {
    // Parameters of a QML function without declared types are QVariant, so the arguments must be
    // passed as such for the call to match.
    QMetaObject::invokeMethod(view_, "addScript", Q_ARG(QVariant, QStringLiteral("qwebchannel")),
                              Q_ARG(QVariant, QString::fromUtf8(channelScript.readAll())));
  }
}

WindowsRichTextWebViewHost::~WindowsRichTextWebViewHost() {
  dispose();
}

// The view asks this before a navigation and rejects it on false. A hand-off also returns false:
// the address goes to the callback and the editor page stays where it is.
bool WindowsRichTextWebViewHost::allowNavigation(const QUrl& url, bool isMainFrame) {
  switch (decideNavigation(isMainFrame, allowedOrigin_, url)) {
    case NavigationVerdict::allow:
      return true;
    case NavigationVerdict::cancelAndHandOff:
      if (callbacks_.onNavigationHandOff) callbacks_.onNavigationHandOff(url);
      return false;
    case NavigationVerdict::cancel:
      return false;
  }
  return false;
}

void WindowsRichTextWebViewHost::loadChanged(const QUrl& url, int status, const QString& error, int errorCode) {
  if (status == kLoadStarted) {
    if (callbacks_.onLoadStart) callbacks_.onLoadStart(url);
    return;
  }
  // Every status other than started counts as a stop, failures included. A status of 3 with code
  // -3 therefore reports only the stop, and with another code the stop and then the failure.
  if (callbacks_.onLoadStop) callbacks_.onLoadStop(url);
  // A navigation the policy refused ends as an aborted load; that is no failure of the page.
  if (status == kLoadFailed && errorCode != -3 && callbacks_.onFailure) {
    callbacks_.onFailure({RichTextWebViewFailureStage::navigation,
                          error,
                          {{QStringLiteral("errorType"), QString::number(errorCode)},
                           {QStringLiteral("url"), url.toString()}},
                          nullptr});
  }
}

void WindowsRichTextWebViewHost::scriptFinished(int id, const QVariant& result) {
  const auto it = pending_.find(id);
  if (it == pending_.end()) return;
  const auto script = std::move(it->second);
  pending_.erase(it);
  const QVariantMap map = result.toMap();
  // A result that is not a map, as when the script does not even parse and the wrapper never runs,
  // converts to an empty map: ok is false and the error falls back to "script failed".
  const bool ok = map.value(QStringLiteral("ok")).toBool();
  settle(script, ok, ok ? QString() : map.value(QStringLiteral("error"), QStringLiteral("script failed")).toString(),
         false);
}

// Resumed later, never inside the view's own callback or the host's teardown; an answer for a host already gone
// is dropped with the host's queue.
void WindowsRichTextWebViewHost::settle(const std::shared_ptr<PendingRichTextScript>& script, bool ok, QString error,
                                        bool disposed) {
  if (script->done) return;
  script->done = true;
  script->ok = ok;
  script->error = std::move(error);
  script->disposed = disposed;
  QMetaObject::invokeMethod(
      this, [script] {
        // The handle is read when the event is delivered, not when it is queued, so a coroutine
        // destroyed in between has already cleared it. Taking it out keeps it from being resumed
        // twice.
        if (auto waiter = std::exchange(script->waiter, {})) waiter.resume();
      },
      Qt::QueuedConnection);
}

QCoro::Task<> WindowsRichTextWebViewHost::loadUrl(QUrl url) {
  QUrl origin = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
  // Set before the view gets the address, because the view's first navigation is already checked
  // against it. An address on port 5000 with a path and query is reduced to scheme, host and port.
  allowedOrigin_ = origin;
  if (!view_) throw StateError("WindowsRichTextWebViewHost: loadUrl called before the surface was created.");
  view_->setProperty("url", url);
  // The task ends once the address is handed over, not when the page has loaded; that is reported
  // through onLoadStop and onFailure.
  co_return;
}

QCoro::Task<> WindowsRichTextWebViewHost::runJavaScript(QString script) {
  if (!view_) throw StateError("WindowsRichTextWebViewHost: runJavaScript called before the surface was created.");
  const int id = ++scripts_;
  const auto pending = std::make_shared<PendingRichTextScript>();
  // Filed before the script is started, so that even an immediate answer finds its id. Ids count
  // up from 1 and are not reused, so a late answer cannot settle another script.
  pending_.emplace(id, pending);
  QMetaObject::invokeMethod(view_, "run", Q_ARG(QVariant, id), Q_ARG(QVariant, wrapScript(script)));
  co_await ScriptAwaiter{pending};
  // Only the record from here: the host may be gone.
  if (pending->disposed) throw StateError("WindowsRichTextWebViewHost: the view was disposed while a script ran.");
  if (!pending->ok) throw std::runtime_error(pending->error.toStdString());
}

QCoro::Task<> WindowsRichTextWebViewHost::deliverProtocol(std::string text) {
  co_await runJavaScript(buildDeliverProtocolJs(QString::fromStdString(text)));
}

QCoro::Task<> WindowsRichTextWebViewHost::wakeEditingSession(bool keepTitle) {
  co_await runJavaScript(buildWakeEditingSessionJs(keepTitle));
}

// Does nothing once the view is gone, so the destructor can call it again. When it runs only from
// the destructor, the resumptions queued below are dropped with the host; for waiting scripts to
// see the failure, call it earlier and let the event loop run.
void WindowsRichTextWebViewHost::dispose() {
  if (!view_) return;
  channel_->deregisterObject(bridge_.get());
  channel_->deregisterObject(gate_.get());
  // Cleared before the view is deleted, so nothing the view emits while going down calls back into
  // this host.
  view_->setProperty("host", QVariant());
  delete view_.data();
  view_ = nullptr;
  // A script still running when the view went never answers.
  for (auto& [id, script] : std::exchange(pending_, {})) settle(script, false, QString(), true);
}

}  // namespace korvella::quill
