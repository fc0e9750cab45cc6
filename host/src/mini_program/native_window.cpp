/*
 * Runs one mini-program window from creation to teardown and reports its life to the application
 * as events sent through the manager. Showing the window queues the profile step, which queues the
 * page step; that one builds the page item, its web channel and scripts, and starts the
 * navigation. Page messages come in through the endpoint object, while script evaluations go out
 * under an id and wait in a map until the page item answers. Teardown sets a destroyed flag first,
 * so queued steps and late signals that arrive afterwards do nothing.
 */
#include "host/src/mini_program/native_window.h"

#include <QtCore/QFile>
#include <QtCore/QMetaMethod>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include "extensions/src/logger.h"
#include "host/src/mini_program/browser_profiles.h"
#include "host/src/mini_program/page_messages.h"
#include "host/src/mini_program/resize_band.h"
#include "host/src/mini_program/window_manager.h"

namespace korvella::host::mini_program {

namespace native_window_detail {

// Failure code of a browser set-up step that has no code of its own (the generic failure result).
constexpr int32_t kSetupFailed = int32_t(0x80004005u);

// Navigation failures as web error status numbers: the browser's network error codes grouped into the statuses
// the application knows.
enum WebErrorStatus : int32_t {
  // These numbers leave the process as "code" in onLoadError, so changing one changes what the
  // application understands.
  unknown = 0,
  certificateCommonNameIsIncorrect = 1,
  certificateExpired = 2,
  clientCertificateContainsErrors = 3,
  certificateRevoked = 4,
  certificateIsInvalid = 5,
  serverUnreachable = 6,
  timeout = 7,
  errorHttpInvalidServerResponse = 8,
  connectionAborted = 9,
  connectionReset = 10,
  disconnected = 11,
  cannotConnect = 12,
  hostNameNotResolved = 13,
  operationCanceled = 14,
  redirectFailed = 15,
  unexpectedError = 16,
};

int32_t webErrorStatus(const QWebEngineLoadingInfo& info) {
  // In this domain the code is an HTTP status such as 404, not a network error, so it must not
  // reach the switch.
  if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) return unknown;
  switch (info.errorCode()) {
    case -3: return operationCanceled;                     // aborted
    case -7: case -118: return timeout;                    // timed out, connection timed out
    case -100: return disconnected;                        // connection closed
    case -101: return connectionReset;
    case -102: case -104: return cannotConnect;            // refused, failed
    case -103: return connectionAborted;
    case -105: case -137: return hostNameNotResolved;
    case -106: return disconnected;                        // internet disconnected
    case -109: return serverUnreachable;                   // address unreachable
    case -117: return clientCertificateContainsErrors;
    case -200: return certificateCommonNameIsIncorrect;
    case -201: return certificateExpired;
    case -206: return certificateRevoked;
    case -202: case -207: return certificateIsInvalid;
    case -310: case -311: return redirectFailed;
    case -320: case -324: case -370: return errorHttpInvalidServerResponse;
    // Codes not listed above depend on the domain: an internal browser error gives 16, anything
    // else 0.
    default: return info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain ? unexpectedError : unknown;
  }
}

// Web origin of an address as the browser serialises it; opaque ones are "null".
QString originOf(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  // Addresses without a host, and schemes such as file or data, all end up as the text "null".
  if (url.host().isEmpty() || (scheme != "http" && scheme != "https" && scheme != "ws" && scheme != "wss"))
    return QStringLiteral("null");
  QString origin = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
  const int port = url.port();
  // Port -1 means the address names none. For https, 443 is left out and 8443 is appended as
  // ":8443"; http on 443 keeps ":443", since the default belongs to the scheme.
  const bool defaultPort = port == -1 || ((scheme == "http" || scheme == "ws") && port == 80) ||
                           ((scheme == "https" || scheme == "wss") && port == 443);
  if (!defaultPort) origin += QLatin1Char(':') + QString::number(port);
  return origin;
}

QWebEngineScript documentScript(const QString& name, const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(source);
  // Runs before the page's own scripts, so these find the bridge in place.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  // The main world shares its globals with the page; in an isolated world the page could not see
  // what these scripts define.
  script.setWorldId(QWebEngineScript::MainWorld);
  // Frames inside the page never get the bridge: only the top document speaks for the mini program.
  script.setRunsOnSubFrames(false);
  return script;
}

const QString& webChannelClient() {
  // Read once, on first use. If the resource cannot be opened, the empty text is what later calls
  // get too.
  static const QString text = [] {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return text;
}

// Runs the source as a global script and gives its value as JSON text; a thrown exception fails the run.
QString evaluationWrapper(const QString& source) {
  // Dumping the source as a JSON string gives a quoted, fully escaped JavaScript literal, so
  // quotes and line breaks in it cannot end the string early. The replace handler substitutes
  // invalid UTF-8 instead of throwing.
  const std::string literal =
      Json(source.toStdString()).dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
  // The indirect eval runs in global scope, so variables the source declares with var outlive the
  // call. For the source 1+1 the answer is ok with json "2". A value that JSON cannot express,
  // such as undefined or a cyclic object, still counts as ok and gives "null". A single arg call
  // does not scan the inserted text again, so a "%1" inside the source survives.
  return QStringLiteral(
             "(function(){try{var r=(0,eval)(%1);var t;try{t=JSON.stringify(r);}catch(e){}"
             "return {ok:true,json:t===undefined?'null':t};}catch(e){return {ok:false};}})()")
      .arg(QString::fromStdString(literal));
}

// Connects through the meta-object, so the sender's C++ type need not be known here. The signal is
// found by bare name, the first match winning, but the slot needs its full normalised signature.
// Returns false when either is missing or the connection is refused.
bool connectByName(QObject* sender, const char* signalName, QObject* receiver, const char* slotSignature) {
  const QMetaObject* meta = sender->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() == signalName) {
      const int slot = receiver->metaObject()->indexOfMethod(slotSignature);
      if (slot < 0) return false;
      return bool(QObject::connect(sender, method, receiver, receiver->metaObject()->method(slot)));
    }
  }
  return false;
}

// Screen pixels (the unit of "frame" and of the reported sizes) per logical pixel.
qreal pixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace native_window_detail

using namespace native_window_detail;

void MiniProgramQuickWindow::resizeEvent(QResizeEvent* event) {
  QQuickWindow::resizeEvent(event);
  emit resized();
}

void MiniProgramQuickWindow::closeEvent(QCloseEvent* event) {
  // The owner destroys the window itself, so every way of closing takes one path.
  event->ignore();
  // Connected to destroyNativeWindow, which hides and deletes the window.
  emit closeRequested();
}

void MiniProgramQuickWindow::focusInEvent(QFocusEvent* event) {
  QQuickWindow::focusInEvent(event);
  emit focusEntered();
}

void PageMessageEndpoint::receive(const QString& message) { emit messageReceived(message); }

DesktopMiniProgramNativeWindow::DesktopMiniProgramNativeWindow(MiniProgramWindowOptions options,
                                                               DesktopMiniProgramNativeWindowManager* manager)
    : manager_(manager), options_(std::move(options)), endpoint_(new PageMessageEndpoint(this)) {
  // The endpoint is a child of this object, so it is freed with it and needs no delete in the
  // destructor.
  connect(endpoint_, &PageMessageEndpoint::messageReceived, this, &DesktopMiniProgramNativeWindow::onPageMessage);
}

DesktopMiniProgramNativeWindow::~DesktopMiniProgramNativeWindow() {
  // Set first so that signals raised during the teardown are ignored. Unlike destroyNativeWindow,
  // this path sends no onWindowClosed.
  destroyed_ = true;
  releaseBrowser();
  // The guarded pointers are null if a deferred deletion has already run, and deleting null does
  // nothing. If one is still queued, Qt drops it along with the object.
  delete item_.data();
  delete webChannel_.data();
  delete window_.data();
}

bool DesktopMiniProgramNativeWindow::createAndShow() {
  auto* window = new MiniProgramQuickWindow();
  window_ = window;
  if (options_.transparentBackground) {
    QSurfaceFormat format = window->format();
    // The surface format is fixed when the native window is created, so the alpha channel has to
    // be requested before show().
    format.setAlphaBufferSize(8);
    window->setFormat(format);
    window->setColor(Qt::transparent);
  }
  window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
  window->setTitle(options_.title);
  // The application tells its windows apart by this, for what only the focused one may do.
  window->setObjectName(QString::fromUtf8(options_.windowId));
  const qreal ratio = pixelRatio();
  const FrameRect& frame = options_.frame;
  // The frame comes in screen pixels, while Qt wants logical ones. At ratio 2, left 100 and right
  // 1300 give x 50 and width 600. The 64-bit subtraction keeps extreme edges from overflowing.
  window->setGeometry(QRect(qRound(frame.left / ratio), qRound(frame.top / ratio),
                            qRound((qint64(frame.right) - frame.left) / ratio),
                            qRound((qint64(frame.bottom) - frame.top) / ratio)));
  window->setMinimumSize(QSize(qRound(options_.minWidth / ratio), qRound(options_.minHeight / ratio)));
  connect(window, &MiniProgramQuickWindow::resized, this, [this] {
    fitBrowserToClient();
    reportSize();
  });
  connect(window, &MiniProgramQuickWindow::closeRequested, this, &DesktopMiniProgramNativeWindow::destroyNativeWindow);
  // Focus on the window alone does not send keys to the page, so it is passed on once a page
  // exists.
  connect(window, &MiniProgramQuickWindow::focusEntered, this, [this] {
    if (page_) page_->forceActiveFocus(Qt::OtherFocusReason);
  });
  window->show();
  // No platform window was made. Deleting it also clears window_, so the destructor has nothing
  // left to free.
  if (!window->handle()) {
    delete window;
    return false;
  }
  // Sent ahead of the explicit size report and the queued browser steps, whose events refer to
  // this id.
  manager_->sendEvent(QStringLiteral("onWindowCreated"), windowIdMap());
  reportSize();
  // The browser comes up on later turns; the application hears of failures as load errors.
  QMetaObject::invokeMethod(this, &DesktopMiniProgramNativeWindow::requestEnvironment, Qt::QueuedConnection);
  return true;
}

void DesktopMiniProgramNativeWindow::requestEnvironment() {
  // The window may have been closed between queuing this step and running it.
  if (destroyed_) return;
  profile_ = profileForDataFolder(options_.userDataFolder);
  if (!profile_) {
    log::warning("Mini-program browser data folder cannot be used");
    // As a signed number the code is -2147467259, well away from the web error statuses 0 to 16.
    // The window stays open without a page.
    reportLoadError(kSetupFailed, QStringLiteral("Failed to create WebView2 environment."));
    return;
  }
  QMetaObject::invokeMethod(this, &DesktopMiniProgramNativeWindow::requestController, Qt::QueuedConnection);
}

void DesktopMiniProgramNativeWindow::requestController() {
  if (destroyed_ || !window_) return;
  QQmlComponent* component = manager_->pageComponent();
  QObject* created = nullptr;
  if (component) {
    // Initial properties are set before the item's creation completes, so its bindings and
    // handlers find the host and the profile from the start.
    created = component->createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(this)},
                                                      {QStringLiteral("browserProfile"), QVariant::fromValue(profile_)},
                                                      {QStringLiteral("band"), kResizeBandWidth}});
  }
  auto* item = qobject_cast<QQuickItem*>(created);
  // A missing component, a failed creation, a root that is no item and a root without a "page"
  // child all leave this null and share the failure path below.
  QQuickItem* page = item ? item->findChild<QQuickItem*>(QStringLiteral("page")) : nullptr;
  if (!page) {
    // Deletes the raw object, since item is null when the root has another type.
    delete created;
    log::warning("Mini-program page item cannot be created");
    reportLoadError(kSetupFailed, QStringLiteral("Failed to create WebView2 controller."));
    return;
  }
  item_ = item;
  page_ = page;
  // This parent is visual only and does not own the item, hence the explicit deletion in
  // releaseBrowser.
  item->setParentItem(window_->contentItem());
  if (options_.transparentBackground) page->setProperty("backgroundColor", QColor(Qt::transparent));
  webChannel_ = new QQmlWebChannel(this);
  webChannel_->registerObject(QStringLiteral("korvellaHost"), endpoint_);
  // The channel must be on the page before attachPageHandlers, which ends by starting the
  // navigation.
  page->setProperty("webChannel", QVariant::fromValue(webChannel_.data()));
  fitBrowserToClient();
  attachPageHandlers();
  // Repeated now that there is a page, so that it receives the keyboard focus.
  activate();
}

void DesktopMiniProgramNativeWindow::attachPageHandlers() {
  if (!page_) return;
  // Connected before the scripts go in and the address is set, so the first load start is not
  // missed.
  connectByName(page_, "loadingChanged", this, "onLoadingChanged(QWebEngineLoadingInfo)");
  connectByName(page_, "renderProcessTerminated", this, "failPendingScripts()");
  injectScripts();
}

void DesktopMiniProgramNativeWindow::injectScripts() {
  // The script collection is reached as a plain object and its insert method called by name.
  auto* scripts = page_->property("userScripts").value<QObject*>();
  const QWebEngineScript ordered[] = {
      documentScript(QStringLiteral("korvella-post-message"), postMessageShim(webChannelClient())),
      documentScript(QStringLiteral("korvella-bridge"), bridgeScript()),
      documentScript(QStringLiteral("korvella-core"), options_.coreSource),
      documentScript(QStringLiteral("korvella-host-chrome"), options_.hostChromeSource),
  };
  // Insertion is synchronous, so the first navigation below already sees all of them.
  for (const QWebEngineScript& script : ordered)
    QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script));
  const QUrl url(options_.url);
  // An address that cannot be parsed is reported with code 0 and nothing is loaded; the window
  // stays open.
  if (!url.isValid()) {
    reportLoadError(unknown, QStringLiteral("Navigation failed."));
    return;
  }
  // Setting the property starts the load.
  page_->setProperty("url", url);
}

// Can run twice, from destroyNativeWindow and again from the destructor; the null checks and the
// emptied script map make the second run harmless.
void DesktopMiniProgramNativeWindow::releaseBrowser() {
  if (page_) page_->disconnect(this);
  if (item_) {
    // The item lives on until its deferred deletion, so it must lose its way back to this object
    // now.
    item_->setProperty("host", QVariant::fromValue<QObject*>(nullptr));
    item_->setParentItem(nullptr);
    item_->deleteLater();
  }
  if (webChannel_) {
    webChannel_->deregisterObject(endpoint_);
    webChannel_->deleteLater();
  }
  // Cleared before the scripts are failed: an evaluation requested from one of those error answers
  // then gets "not_ready" instead of joining the map.
  page_ = nullptr;
  failPendingScripts();
}

void DesktopMiniProgramNativeWindow::failPendingScripts() {
  // The map is emptied before anyone is answered, so an answer that leads back into this object
  // cannot disturb the loop. The explicit clear is there because a moved-from map has no
  // guaranteed content.
  auto pending = std::move(pendingScripts_);
  pendingScripts_.clear();
  for (auto& [id, result] : pending)
    result->error(QStringLiteral("javascript_error"), QStringLiteral("Failed to execute script."));
}

void DesktopMiniProgramNativeWindow::destroyNativeWindow() {
  if (destroyed_) return;
  // Raised before any event goes out, so a second close request made in response returns at once
  // and onWindowClosed is sent only once.
  destroyed_ = true;
  releaseBrowser();
  // By now waiting evaluations have had their error answers, so those precede the closed event.
  manager_->sendEvent(QStringLiteral("onWindowClosed"), windowIdMap());
  if (window_) {
    // Hiding can raise further window signals, which must no longer arrive here.
    window_->disconnect(this);
    window_->hide();
    // Deferred because this may be running inside the window's own close event.
    window_->deleteLater();
  }
  // Kept last, so that no member is touched after the manager has let go of this window.
  manager_->forgetWindow(this);
}

void DesktopMiniProgramNativeWindow::activate() {
  if (!window_) return;
  // Brings a minimised window back; raising and activating alone would leave it minimised.
  window_->showNormal();
  window_->raise();
  window_->requestActivate();
  if (page_) page_->forceActiveFocus(Qt::OtherFocusReason);
}

void DesktopMiniProgramNativeWindow::minimize() {
  if (window_) window_->showMinimized();
}

void DesktopMiniProgramNativeWindow::evaluateScript(const QString& source,
                                                    std::unique_ptr<engine::MethodResult> result) {
  // True until requestController has succeeded, and again once the browser is released.
  if (!page_ || !item_) {
    result->error(QStringLiteral("not_ready"), QStringLiteral("WebView2 is not ready."));
    return;
  }
  // Ids start at 1 and are not reused, so a late answer cannot be taken for that of a newer
  // script.
  const int id = ++nextScriptId_;
  // Stored before the call, because the item could answer before invokeMethod returns.
  pendingScripts_.emplace(id, std::move(result));
  // Functions written in QML take their arguments as QVariant, so both are passed as that type.
  QMetaObject::invokeMethod(item_, "evaluate", Q_ARG(QVariant, id), Q_ARG(QVariant, evaluationWrapper(source)));
}

void DesktopMiniProgramNativeWindow::scriptFinished(int id, bool ok, const QString& json) {
  const auto it = pendingScripts_.find(id);
  // The id is gone when failPendingScripts has already answered it; a result is thus never
  // answered twice.
  if (it == pendingScripts_.end()) return;
  auto result = std::move(it->second);
  pendingScripts_.erase(it);
  if (ok)
    result->success(json);
  else
    result->error(QStringLiteral("javascript_error"), QStringLiteral("Failed to execute script."));
}

bool DesktopMiniProgramNativeWindow::canGoBack() const { return page_ && page_->property("canGoBack").toBool(); }

void DesktopMiniProgramNativeWindow::goBack() {
  if (page_) QMetaObject::invokeMethod(page_, "goBack");
}

void DesktopMiniProgramNativeWindow::startResize(double x, double y) {
  if (!window_) return;
  // Flooring rather than truncating keeps a point just outside the window outside: -0.5 becomes
  // -1, not 0.
  const Qt::Edges edges =
      resizeEdgesAt(QPoint(qFloor(x), qFloor(y)), QRect(QPoint(0, 0), window_->size()), kResizeBandWidth);
  // Away from the resize band no edges come back and nothing happens; otherwise the window system
  // takes over the drag.
  if (edges) window_->startSystemResize(edges);
}

void DesktopMiniProgramNativeWindow::fitBrowserToClient() {
  // The page item fills the content item by its anchors; only a detached item needs its size set.
  if (item_ && window_ && !item_->parentItem()) item_->setSize(window_->size());
}

void DesktopMiniProgramNativeWindow::reportSize() {
  if (!window_ || destroyed_) return;
  const qreal ratio = pixelRatio();
  auto map = windowIdMap();
  // Converts back to screen pixels: a logical width of 640 at ratio 1.25 is reported as 800.
  map.emplace(QStringLiteral("width"), double(qRound(window_->width() * ratio)));
  map.emplace(QStringLiteral("height"), double(qRound(window_->height() * ratio)));
  manager_->sendEvent(QStringLiteral("onWindowResized"), std::move(map));
}

// Serves both set-up failures and navigation failures, so the application listens to one event for
// either.
void DesktopMiniProgramNativeWindow::reportLoadError(int32_t code, const QString& message) {
  auto map = windowIdMap();
  map.emplace(QStringLiteral("code"), code);
  map.emplace(QStringLiteral("message"), message);
  manager_->sendEvent(QStringLiteral("onLoadError"), std::move(map));
}

void DesktopMiniProgramNativeWindow::onLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (destroyed_) return;
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus: {
      auto map = windowIdMap();
      map.emplace(QStringLiteral("url"), info.url().toString(QUrl::FullyEncoded));
      manager_->sendEvent(QStringLiteral("onLoadStart"), std::move(map));
      break;
    }
    case QWebEngineLoadingInfo::LoadSucceededStatus: {
      auto map = windowIdMap();
      // The page's current address is preferred; the one in the loading info is the fallback when
      // the page is gone.
      const QUrl current = page_ ? page_->property("url").toUrl() : info.url();
      map.emplace(QStringLiteral("url"), current.toString(QUrl::FullyEncoded));
      manager_->sendEvent(QStringLiteral("onLoadStop"), std::move(map));
      break;
    }
    case QWebEngineLoadingInfo::LoadFailedStatus:
      reportLoadError(webErrorStatus(info), QStringLiteral("Navigation failed."));
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      // A stopped load is reported as cancelled, 14, the same status an aborted one gets from
      // webErrorStatus.
      reportLoadError(operationCanceled, QStringLiteral("Navigation failed."));
      break;
  }
}

QString DesktopMiniProgramNativeWindow::pageOrigin() const {
  // Without a page the empty address gives "null", so the origin entry is never missing.
  return originOf(page_ ? page_->property("url").toUrl() : QUrl());
}

void DesktopMiniProgramNativeWindow::onPageMessage(const QString& message) {
  if (destroyed_) return;
  PageMessage read = readPageMessage(message);
  switch (read.kind) {
    case PageMessage::Kind::bridge: {
      auto map = windowIdMap();
      map.emplace(QStringLiteral("payload"), std::move(read.payload));
      // Taken from the browser's address of the top document; the page cannot set it.
      map.emplace(QStringLiteral("origin"), pageOrigin());
      manager_->sendEvent(QStringLiteral("onBridgeMessage"), std::move(map));
      break;
    }
    case PageMessage::Kind::drag:
      // The window system carries out the move, so no further drag messages are needed.
      if (window_) window_->startSystemMove();
      break;
    case PageMessage::Kind::hostChromeAction: {
      auto map = windowIdMap();
      map.emplace(QStringLiteral("action"), read.action);
      manager_->sendEvent(QStringLiteral("onHostChromeAction"), std::move(map));
      break;
    }
    case PageMessage::Kind::ignored:
      break;
  }
}

engine::ChannelMap DesktopMiniProgramNativeWindow::windowIdMap() const {
  return DesktopMiniProgramNativeWindowManager::windowIdMap(options_.windowId);
}

}  // namespace korvella::host::mini_program
