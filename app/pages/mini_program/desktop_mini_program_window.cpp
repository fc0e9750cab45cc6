/*
 * Opens mini programs in native windows owned by the host and keeps one session object for each.
 * openDesktopNativeWindow prepares the scripts, frame and profile folder, then the controller
 * registers a session, asks the host to open the window and waits for its first load to start.
 * Calls go out over one method channel tagged with a window id, and host events come back over it
 * and are routed to the session by that id. Most work runs in coroutines, so objects are checked
 * through QPointer after a wait, before their members are touched.
 */
#include "app/pages/mini_program/desktop_mini_program_window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include <qcoro/qcorosignal.h>

#include "app/pages/mini_program/desktop_host_chrome.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::mini_program {

namespace {

engine::ChannelMap idArguments(const QString& windowId) { return {{QStringLiteral("windowId"), windowId}}; }

// The channel carries integers and doubles as separate types, so a whole size such as 800 may
// arrive as either; anything else gives nullopt.
std::optional<double> number(const engine::ChannelValue& value) {
  if (const auto* d = value.get<double>()) return *d;
  if (const auto i = value.integer()) return double(*i);
  return std::nullopt;
}

}  // namespace

// One mutable set for the whole process, which callers can replace field by field. The
// initialisers are positional and must keep the order of the struct's fields.
DesktopMiniProgramHooks& desktopMiniProgramHooks() {
  static DesktopMiniProgramHooks hooks{
      std::chrono::milliseconds(8000),
      [] { return QDateTime::currentMSecsSinceEpoch() * 1000; },
      [] {
        // The host loads its browser part from beside the executable on the first window.
        const QFileInfo module(QCoreApplication::applicationDirPath() + QStringLiteral("/mini_program_browser.so"));
        return std::pair<bool, QString>(module.isFile() && module.isReadable(), QString());
      },
      [](const QString& windowId) {
        // The host's window is recognised by its object name being the window id; with no focused
        // window, none counts as active.
        const QWindow* focus = QGuiApplication::focusWindow();
        return focus && focus->objectName() == windowId;
      },
      []() -> std::optional<QString> {
        if (auto* clipboard = QGuiApplication::clipboard()) return clipboard->text();
        return std::nullopt;
      },
      [](const QString& text) {
        if (auto* toast = design::Toast::instance()) toast->warning(text);
      }};
  return hooks;
}

// Gives the scheme, host and any non-default port: https on 443 loses the port, http on 8080 keeps
// ":8080". Other schemes and URLs without a host give the text "null". The host is in its encoded
// ASCII form, because the result is compared as plain text with the origin reported for each
// bridge message.
QString miniProgramOriginOf(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return QStringLiteral("null");
  QString origin = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
  const int port = url.port();
  const bool defaultPort = port == -1 || (scheme == QLatin1String("http") && port == 80) ||
                           (scheme == QLatin1String("https") && port == 443);
  if (!defaultPort) origin += QLatin1Char(':') + QString::number(port);
  return origin;
}

MiniProgramRuntimeEnvironment buildDesktopMiniProgramRuntimeEnvironment(MiniProgramDisplayMode mode,
                                                                        double viewportHeight) {
  MiniProgramRuntimeEnvironment environment;
  environment.colorScheme = PlatformBrightness::instance().colorScheme();
  environment.viewportHeight = viewportHeight;
  environment.viewportStableHeight = viewportHeight;
  environment.isFullscreen = mode == MiniProgramDisplayMode::fullscreen;
  return environment;
}

// Qt reports screen geometry in logical pixels, while the frame is computed in device pixels, so
// position and size are both scaled first. An available width of 1920 at ratio 2 counts as 3840,
// and the left edge is half of what remains after the window's width. Throws when there is no
// screen; the caller then keeps its default frame.
QRectF buildCenteredMiniProgramWindowFrame() {
  // Prefers the screen under the cursor, where the user just acted.
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) throw std::runtime_error("no display");
  const qreal ratio = screen->devicePixelRatio();
  const QRect area = screen->availableGeometry();
  const double x = area.x() * ratio + (area.width() * ratio - kMiniProgramWindowWidth) / 2;
  const double y = area.y() * ratio + (area.height() * ratio - kMiniProgramWindowHeight) / 2;
  return QRectF(x, y, kMiniProgramWindowWidth, kMiniProgramWindowHeight);
}

// ---------------------------------------------------------------------------------------------------------------

DesktopMiniProgramWindowSession::DesktopMiniProgramWindowSession(DesktopMiniProgramWindowController* controller,
                                                                 QString windowId, QString url, QString title,
                                                                 DesktopMiniProgramBridgePayload payload,
                                                                 MiniProgramStandardApi api,
                                                                 std::function<void()> onClosed)
    : QObject(controller),
      controller_(controller),
      windowId_(std::move(windowId)),
      url_(std::move(url)),
      title_(std::move(title)),
      origin_(miniProgramOriginOf(QUrl(url_))),
      payload_(std::move(payload)),
      api_(std::move(api)),
      onClosed_(std::move(onClosed)),
      width_(payload_.width),
      height_(payload_.height) {}

// A session whose open failed is deleted without dispose(), so its downloads are stopped here.
// After a normal close this is the second call.
DesktopMiniProgramWindowSession::~DesktopMiniProgramWindowSession() {
  if (downloads_) downloads_->dispose();
}

QCoro::Task<engine::ChannelValue> DesktopMiniProgramWindowSession::callHost(QString method,
                                                                            engine::ChannelMap arguments) {
  // Throws instead of returning an error, so callers that nobody awaits must catch.
  if (!controller_) throw std::runtime_error("the mini-program windows are gone");
  // Overwrites any windowId in the arguments, so a session can address no window but its own.
  arguments.insert_or_assign(QStringLiteral("windowId"), windowId_);
  co_return co_await controller_->channel().call(std::move(method), engine::ChannelValue(std::move(arguments)));
}

QCoro::Task<> DesktopMiniProgramWindowSession::open(engine::ChannelMap options) {
  // Connected before the host is asked, so a state or theme change while the window is opening is
  // not missed.
  connect(&hostState_, &MiniProgramHostState::changed, this, [this] { syncHostChrome(); });
  connect(&PlatformBrightness::instance(), &PlatformBrightness::changed, this,
          &DesktopMiniProgramWindowSession::didChangePlatformBrightness);
  co_await callHost(QStringLiteral("openWindow"), std::move(options));
}

// The first outcome wins: a load error after a started load changes nothing, nor does a start
// after an error.
void DesktopMiniProgramWindowSession::settleReady(bool ready) {
  if (ready_) return;
  // Stored before the signal, so a waiter that arrives later reads the value instead of waiting
  // for a signal that has already gone.
  ready_ = ready;
  emit readySettled(ready);
}

// Returns a settled outcome at once, otherwise waits for the signal up to readyTimeout. On a
// timeout the result of the wait is empty, and the answer falls back to whether a load has
// started.
QCoro::Task<bool> DesktopMiniProgramWindowSession::waitUntilReady() {
  if (ready_) co_return *ready_;
  QPointer<DesktopMiniProgramWindowSession> self(this);
  const auto settled =
      co_await qCoro(this, &DesktopMiniProgramWindowSession::readySettled, desktopMiniProgramHooks().readyTimeout);
  if (settled) co_return *settled;
  // The session may have been deleted during the wait, so the pointer is tested before
  // loadStarted_ is read.
  co_return self&& loadStarted_;
}

QCoro::Task<> DesktopMiniProgramWindowSession::activate() { co_await callHost(QStringLiteral("activateWindow")); }
QCoro::Task<> DesktopMiniProgramWindowSession::minimize() { co_await callHost(QStringLiteral("minimizeWindow")); }
QCoro::Task<> DesktopMiniProgramWindowSession::close() { co_await callHost(QStringLiteral("closeWindow")); }

// Runs once, when the host reports the window closed. The signals are cut first so nothing more is
// pushed to the page, and the callback comes last because it drops the session from the
// controller.
void DesktopMiniProgramWindowSession::dispose() {
  if (disposed_) return;
  disposed_ = true;
  hostState_.disconnect(this);
  PlatformBrightness::instance().disconnect(this);
  if (downloads_) downloads_->dispose();
  // Releases an open that is still waiting. If a load had started, the outcome was settled
  // already, so a waiter released here gets false.
  settleReady(loadStarted_);
  if (onClosed_) onClosed_();
}

void DesktopMiniProgramWindowSession::handleLoadStart() {
  loadStarted_ = true;
  settleReady(true);
}

void DesktopMiniProgramWindowSession::handleLoadError() { settleReady(false); }

MiniProgramRuntimeEnvironment DesktopMiniProgramWindowSession::environment() const {
  const bool fullscreen = payload_.displayMode == MiniProgramDisplayMode::fullscreen;
  // The header is drawn inside the page's window, so outside fullscreen its height is taken off
  // what the mini program may use; the clamp keeps a very low window from giving a negative
  // height.
  const double viewport = fullscreen ? height_ : std::max(0.0, height_ - kMiniProgramHeaderHeight);
  return buildDesktopMiniProgramRuntimeEnvironment(payload_.displayMode, viewport);
}

QCoro::Task<> DesktopMiniProgramWindowSession::handleWindowResized(engine::ChannelValue width,
                                                                   engine::ChannelValue height) {
  const auto w = number(width), h = number(height);
  // Sizes that aren't numbers, and repeats of the current size, are dropped, so the page gets a
  // viewport event only for a real change.
  if (!w || !h || (*w == width_ && *h == height_)) co_return;
  width_ = *w;
  height_ = *h;
  QPointer<DesktopMiniProgramWindowSession> self(this);
  co_await emitMiniProgramViewportChanged(
      [this](QString name, std::optional<Json> payload) { return emitEvent(std::move(name), std::move(payload)); },
      environment());
  if (self) co_await syncHostChrome();
}

// The event handler discards this task, so an exception has to end here or it would be lost.
// Unknown actions do nothing.
QCoro::Task<> DesktopMiniProgramWindowSession::handleHostChromeAction(QString action) {
  try {
    if (action == QLatin1String("back"))
      co_await handleBackIntent();
    else if (action == QLatin1String("close"))
      co_await close();
    else if (action == QLatin1String("minimize"))
      co_await minimize();
  } catch (const std::exception& e) {
    log::warning(std::string("Desktop mini-program header action failed: ") + e.what());
  }
}

// Supplies the shared back-intent logic with this window's operations. The lambdas may run after a
// wait, so each that uses the session tests self before it goes through this.
QCoro::Task<MiniProgramHostBackIntentResult> DesktopMiniProgramWindowSession::handleBackIntent() {
  QPointer<DesktopMiniProgramWindowSession> self(this);
  MiniProgramBackIntentOperations ops;
  ops.hasBackButtonHandler = [this, self]() -> QCoro::Task<bool> {
    try {
      if (!self) co_return false;
      const auto answer = co_await callHost(QStringLiteral("evaluateJavaScript"),
                                            {{QStringLiteral("source"), buildMiniProgramHasEventHandlersScript()}});
      co_return parseMiniProgramJavaScriptBooleanResult(answer);
    } catch (const std::exception& e) {
      log::warning(std::string("Check desktop mini-program back_button_clicked handlers failed: ") + e.what());
      // A failed check counts as no handler, so a page that can't answer does not block the back
      // action.
      co_return false;
    }
  };
  ops.emitBackButtonClicked = [this, self]() -> QCoro::Task<> {
    if (self) co_await emitEvent(QStringLiteral("back_button_clicked"), std::nullopt);
  };
  ops.webViewCanGoBack = [this, self]() -> QCoro::Task<bool> {
    if (!self) co_return false;
    const auto answer = co_await callHost(QStringLiteral("canGoBack"));
    const auto* can = answer.get<bool>();
    // An answer that is not a boolean counts as false.
    co_return can&&* can;
  };
  ops.webViewGoBack = [this, self]() -> QCoro::Task<> {
    if (self) co_await callHost(QStringLiteral("goBack"));
  };
  // There is no page beneath to consult: popping here means closing the window, which can be asked
  // for at any time.
  ops.hostCanPop = []() -> QCoro::Task<bool> { co_return true; };
  ops.hostPop = [this, self]() -> QCoro::Task<> {
    if (self) co_await close();
  };
  co_return co_await handleMiniProgramHostBackIntent(std::move(ops));
}

// Delivery is best effort: a failure is logged and swallowed, because callers may start this
// without awaiting it.
QCoro::Task<> DesktopMiniProgramWindowSession::emitEvent(QString name, std::optional<Json> payload) {
  try {
    co_await callHost(QStringLiteral("evaluateJavaScript"),
                      {{QStringLiteral("source"), buildMiniProgramEmitEventScript(name, payload)}});
  } catch (const std::exception& e) {
    log::info("Mini-program event " + name.toStdString() + " not delivered: " + e.what());
  }
}

// Sends the complete header state each time, not a difference, so one successful call makes up for
// earlier ones that failed.
QCoro::Task<> DesktopMiniProgramWindowSession::syncHostChrome() {
  // A theme or state change can still lead here after the window has closed.
  if (disposed_) co_return;
  const Json update = buildDesktopHostChromeUpdate(title_, hostState_, PlatformBrightness::instance().dark());
  try {
    co_await callHost(QStringLiteral("evaluateJavaScript"),
                      {{QStringLiteral("source"), buildDesktopHostChromeUpdateScript(update)}});
  } catch (const std::exception& e) {
    log::info(std::string("Mini-program header not updated: ") + e.what());
  }
}

void DesktopMiniProgramWindowSession::didChangePlatformBrightness() {
  // Neither task is awaited: each starts at once and runs on by itself, the header's update first.
  syncHostChrome();
  emitMiniProgramThemeChanged(
      [this](QString name, std::optional<Json> payload) { return emitEvent(std::move(name), std::move(payload)); },
      environment());
}

Json DesktopMiniProgramWindowSession::systemInfo() const {
  return buildMiniProgramSystemInfo(environment(), width_, height_, MiniProgramInset{});
}

// Created on first use, so a window that never downloads has no controller to stop. The callback
// holds a QPointer because progress can be reported while the session is going away.
MiniProgramDownloadController& DesktopMiniProgramWindowSession::downloads() {
  if (!downloads_) {
    QPointer<DesktopMiniProgramWindowSession> self(this);
    downloads_ = std::make_unique<MiniProgramDownloadController>([self](QString name, Json payload) -> QCoro::Task<> {
      if (self) co_await self->emitEvent(std::move(name), std::move(payload));
    });
  }
  return *downloads_;
}

// The operations can be held by a request that outlasts the window, so they keep a QPointer; with
// the session gone they give an empty object or no value.
MiniProgramHostOperations DesktopMiniProgramWindowSession::hostOperations() {
  QPointer<DesktopMiniProgramWindowSession> self(this);
  MiniProgramHostOperations ops;
  ops.getSystemInfo = [self] { return self ? self->systemInfo() : Json::object(); };
  ops.getCommunityInfo = [self] {
    return self && self->payload_.community ? *self->payload_.community : Json::object();
  };
  // Only the window the user is working in may read what was copied elsewhere.
  ops.readClipboardText = [self]() -> std::optional<QString> {
    auto& hooks = desktopMiniProgramHooks();
    // Returning nullopt keeps a refused read distinct from an empty clipboard, which gives an
    // empty string.
    if (!self || !hooks.windowActive(self->windowId_)) return std::nullopt;
    return hooks.clipboardText();
  };
  bindMiniProgramCommonHostOperations(ops, &hostState_, [self]() -> MiniProgramDownloadController* {
    return self ? &self->downloads() : nullptr;
  });
  return ops;
}

QCoro::Task<> DesktopMiniProgramWindowSession::handleBridgeMessage(engine::ChannelValue payload, QString origin) {
  // Only the page the window was opened for speaks for the mini program; the origin comes from the host.
  if (origin != origin_) co_return;
  auto request = MiniProgramBridgeRequest::fromRaw(payload);
  // A payload that does not parse as a request is dropped without a reply, as it has no id to
  // answer to.
  if (!request) co_return;
  QPointer<DesktopMiniProgramWindowSession> self(this);
  // The host is asked to close first, and if the session is still there afterwards the request
  // goes on to the common handler like any other.
  if (request->method == QLatin1String("close")) {
    try {
      co_await close();
    } catch (const std::exception& e) {
      log::warning(std::string("Desktop mini-program window not closed: ") + e.what());
    }
    if (!self) co_return;
  }
  MiniProgramLaunchContext context{payload_.communityId, payload_.channelId, payload_.botId, payload_.user,
                                   payload_.community};
  // Copied now because the request is moved into the handler on the next statement.
  const QString id = request->id;
  const Json response =
      co_await handleMiniProgramRequest(std::move(*request), std::move(context), hostOperations(), api_);
  // A request without an id is still carried out but gets no reply. The session may also have been
  // closed while the handler was waiting.
  if (id.isEmpty() || !self) co_return;
  try {
    co_await callHost(QStringLiteral("evaluateJavaScript"),
                      {{QStringLiteral("source"), buildMiniProgramReplyScript(id, response)}});
  } catch (const std::exception& e) {
    log::info(std::string("Mini-program reply not delivered: ") + e.what());
  }
}

// ---------------------------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<DesktopMiniProgramWindowController>& controllerSlot() {
  static std::unique_ptr<DesktopMiniProgramWindowController> controller;
  return controller;
}
// The QPointer clears itself when the messenger is destroyed, so a new messenger at the same
// address is not taken for the old one.
QPointer<engine::Messenger>& controllerMessenger() {
  static QPointer<engine::Messenger> messenger;
  return messenger;
}
}  // namespace

// Keeps one controller for the current messenger. A different messenger replaces it, which ends
// its sessions and leaves earlier references dangling, so callers should fetch the instance again
// instead of storing it.
DesktopMiniProgramWindowController& DesktopMiniProgramWindowController::instance(engine::Messenger* messenger) {
  auto& slot = controllerSlot();
  if (!slot || controllerMessenger() != messenger) {
    // The old controller goes first, so its handler is off its channel before a new one exists.
    slot.reset();
    slot = std::make_unique<DesktopMiniProgramWindowController>(messenger);
    controllerMessenger() = messenger;
  }
  return *slot;
}

void DesktopMiniProgramWindowController::resetInstance() {
  controllerSlot().reset();
  controllerMessenger() = nullptr;
}

DesktopMiniProgramWindowController::DesktopMiniProgramWindowController(engine::Messenger* messenger)
    : messenger_(messenger),
      channel_(std::make_unique<engine::MethodChannel>(messenger, QString::fromLatin1(kNativeWindowChannel),
                                                       engine::Messenger::Side::app)) {}

// Takes the handler off the channel because it captures this. The sessions are children of the
// controller, so the QObject base deletes them after the maps are gone; their signals are cut
// beforehand.
DesktopMiniProgramWindowController::~DesktopMiniProgramWindowController() {
  if (handlerInstalled_) channel_->setMethodCallHandler({});
  for (auto& [id, session] : byId_) session->disconnect();
}

void DesktopMiniProgramWindowController::installHandler() {
  if (handlerInstalled_) return;
  handlerInstalled_ = true;
  channel_->setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    // Answers the host before doing the work, so it never waits on a session's coroutine and gets
    // no word of a failure there.
    result->success();
    handleNativeEvent(call);
  });
}

void DesktopMiniProgramWindowController::handleNativeEvent(const engine::MethodCall& call) {
  const auto* args = call.arguments.get<engine::ChannelMap>();
  if (!args) return;
  const auto* windowId = call.arguments[QStringLiteral("windowId")].get<QString>();
  if (!windowId) return;
  // An event can arrive for a window that was already dropped, for instance after a failed open,
  // and is ignored.
  auto* session = sessionById(*windowId);
  if (!session) return;
  const QString& m = call.method;
  const auto arg = [&](const char* key) { return call.arguments[QString::fromLatin1(key)]; };
  if (m == QLatin1String("onLoadStart")) {
    session->handleLoadStart();
  } else if (m == QLatin1String("onLoadStop")) {
    // A freshly loaded page has only the header's installed defaults, so the current title,
    // colours and back button are sent now.
    session->syncHostChrome();
  } else if (m == QLatin1String("onLoadError")) {
    session->handleLoadError();
  } else if (m == QLatin1String("onWindowClosed")) {
    session->dispose();
  } else if (m == QLatin1String("onBridgeMessage")) {
    const auto* origin = arg("origin").get<QString>();
    // A missing origin becomes an empty string, which never equals a session's origin, so such a
    // message is dropped.
    session->handleBridgeMessage(arg("payload"), origin ? *origin : QString());
  } else if (m == QLatin1String("onHostChromeAction")) {
    const auto* action = arg("action").get<QString>();
    if (action) session->handleHostChromeAction(*action);
  } else if (m == QLatin1String("onWindowResized")) {
    session->handleWindowResized(arg("width"), arg("height"));
  }
}

DesktopMiniProgramWindowSession* DesktopMiniProgramWindowController::sessionById(const QString& windowId) const {
  const auto it = byId_.find(windowId);
  return it == byId_.end() ? nullptr : it->second;
}

DesktopMiniProgramWindowSession* DesktopMiniProgramWindowController::sessionByUrl(const QString& url) const {
  const auto it = byUrl_.find(url);
  return it == byUrl_.end() ? nullptr : it->second;
}

// The clock hook may give the same value twice in a row, and the serial then keeps the ids apart:
// time 5000 and serial 3 give "korvella-mini-program:5000:3".
QString DesktopMiniProgramWindowController::nextWindowId() {
  return QStringLiteral("korvella-mini-program:%1:%2").arg(desktopMiniProgramHooks().nowMicros()).arg(++serial_);
}

void DesktopMiniProgramWindowController::forget(const QString& windowId) {
  const auto it = byId_.find(windowId);
  // A failed open has already removed its own entry, so a close reported later ends here.
  if (it == byId_.end()) return;
  DesktopMiniProgramWindowSession* session = it->second;
  byId_.erase(it);
  const auto url = byUrl_.find(session->url());
  // The URL entry is removed only if it still points to this window, so another window's entry
  // under the same URL stays.
  if (url != byUrl_.end() && url->second->windowId() == windowId) byUrl_.erase(url);
  // This runs from inside the session's own dispose(), so deleting it directly would destroy an
  // object still in use.
  session->deleteLater();
}

// Returns true once a window for the URL exists and its load has started, false after cleaning up
// a failure. URLs are compared as exact text, so "?run=1" and "?run=2" get separate windows.
QCoro::Task<bool> DesktopMiniProgramWindowController::openWindow(QString runtimeSource, QRectF frame,
                                                                 QString hostChromeSource,
                                                                 DesktopMiniProgramBridgePayload payload, QString title,
                                                                 QString url, std::optional<QString> userDataFolder,
                                                                 MiniProgramStandardApi api) {
  // The host can send events while it is still answering the open call, so the handler must be
  // there first.
  installHandler();
  if (auto* existing = sessionByUrl(url)) {
    try {
      co_await existing->activate();
    } catch (const std::exception& e) {
      log::warning(std::string("Activate desktop native mini-program window failed: ") + e.what());
    }
    // The window is already there, so a failed activation still counts as open.
    co_return true;
  }
  const QString windowId = nextWindowId();
  // Read before the payload is moved into the session.
  const MiniProgramDisplayMode mode = payload.displayMode;
  QPointer<DesktopMiniProgramWindowController> self(this);
  auto* session = new DesktopMiniProgramWindowSession(this, windowId, url, title, std::move(payload), std::move(api),
                                                      [this, windowId] { forget(windowId); });
  // Registered before the host is called; otherwise an early onLoadStart would find no session and
  // the wait would run to its timeout.
  byId_[windowId] = session;
  byUrl_[url] = session;
  QPointer<DesktopMiniProgramWindowSession> guard(session);
  engine::ChannelMap options{{QStringLiteral("windowId"), windowId},
                             {QStringLiteral("url"), url},
                             {QStringLiteral("title"), desktopMiniProgramTitle(title)},
                             {QStringLiteral("frame"), engine::ChannelMap{{QStringLiteral("height"), frame.height()},
                                                                          {QStringLiteral("width"), frame.width()},
                                                                          {QStringLiteral("x"), frame.x()},
                                                                          {QStringLiteral("y"), frame.y()}}},
                             {QStringLiteral("minSize"),
                              engine::ChannelMap{{QStringLiteral("width"), 320.0}, {QStringLiteral("height"), 480.0}}},
                             {QStringLiteral("displayMode"), displayModeName(mode)},
                             {QStringLiteral("coreSource"), runtimeSource},
                             {QStringLiteral("hostChromeSource"), hostChromeSource},
                             {QStringLiteral("transparentBackground"), true}};
  if (userDataFolder) options.emplace(QStringLiteral("userDataFolder"), *userDataFolder);
  std::string failure;
  try {
    co_await session->open(std::move(options));
    // The user may close the window while it is opening, which deletes the session before the wait
    // begins.
    if (!guard) throw std::runtime_error("Native window did not load any page.");
    if (!co_await session->waitUntilReady()) throw std::runtime_error("Native window did not load any page.");
    co_return true;
  } catch (const std::exception& e) {
    // A catch block can't contain co_await, so the message is kept and the clean-up, which has to
    // call the host, follows the block.
    failure = e.what();
  }
  if (self) {
    // Erased only while the entry is still this session's. With it gone, the host's close event
    // finds nothing and won't dispose the session a second way.
    if (guard && sessionById(windowId) == guard.data()) byId_.erase(windowId);
    if (guard && sessionByUrl(url) == guard.data()) byUrl_.erase(url);
    try {
      // Goes straight through the channel because the session, which normally adds the window id,
      // may be gone.
      co_await channel_->call(QStringLiteral("closeWindow"), engine::ChannelValue(idArguments(windowId)));
    } catch (const std::exception& closeError) {
      log::warning(std::string("Close failed desktop native mini-program window failed: ") + closeError.what());
    }
    if (guard) guard->deleteLater();
  }
  log::warning("Open desktop native mini-program window failed: " + failure);
  co_return false;
}

// Checks the browser part first, then builds what the window needs and hands over to the
// controller. Failures are logged and returned as false, so the caller handles no exceptions; the
// user sees a toast only when the browser part is unavailable.
QCoro::Task<bool> openDesktopNativeWindow(engine::Messenger* messenger, DesktopMiniProgramBridgePayload payload,
                                          QString url, MiniProgramStandardApi api) {
  try {
    auto& hooks = desktopMiniProgramHooks();
    const auto [available, error] = hooks.browserAvailable();
    if (!available) {
      log::warning("Open desktop native browser window failed: WebView2 Runtime unavailable" +
                   (error.isEmpty() ? std::string() : " (" + error.toStdString() + ")") + ".");
      hooks.warningToast(l10n::tr().miniProgramBrowserRuntimeRequired());
      co_return false;
    }
    if (!messenger) throw std::runtime_error("no host channel");
    // Decided from the URL, replacing any mode in the payload, before the header script and
    // viewport height that depend on it.
    payload.displayMode = resolveMiniProgramDisplayMode(url);
    // This fixed position is used when no screen can be found to centre on.
    QRectF frame(120, 120, kMiniProgramWindowWidth, kMiniProgramWindowHeight);
    try {
      frame = buildCenteredMiniProgramWindowFrame();
    } catch (const std::exception& e) {
      log::warning(std::string("Build centered mini-program window frame failed: ") + e.what());
    }
    const QString title = payload.title.value_or(QString());
    const QString hostChrome =
        buildDesktopHostChromeScript(desktopHostChromeAsset(), payload.displayMode, loadKvlIconsFontDataUri(), title);
    // Must follow the same rule as the session's environment(), or the page would start with one
    // height and be told another at its first event.
    const double viewport = payload.displayMode == MiniProgramDisplayMode::fullscreen
                                ? kMiniProgramWindowHeight
                                : kMiniProgramWindowHeight - kMiniProgramHeaderHeight;
    const QString runtime = buildMiniProgramRuntimeSource(
        miniProgramCoreAsset(), buildDesktopMiniProgramRuntimeEnvironment(payload.displayMode, viewport));
    // These become the session's starting size, so a first resize event reporting the same size is
    // ignored.
    payload.width = kMiniProgramWindowWidth;
    payload.height = kMiniProgramWindowHeight;
    const QString profile =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/webview2");
    // mkpath also succeeds when the folder exists, so only a real failure stops the open.
    if (!QDir().mkpath(profile)) throw std::runtime_error("cannot create " + profile.toStdString());
    co_return co_await DesktopMiniProgramWindowController::instance(messenger).openWindow(
        runtime, frame, hostChrome, std::move(payload), title, url, profile, std::move(api));
  } catch (const std::exception& e) {
    log::warning(std::string("Open desktop native browser window failed: ") + e.what());
    co_return false;
  }
}

}  // namespace korvella::mini_program
