/*
 * Joins a web page to the app without touching the browser itself: messages the page posts pass an
 * origin check, become bridge requests, and their answers leave as script text the view is asked
 * to run. Starting the page creates the state object that holds mode and measured heights; until
 * then the getters give defaults, and sheet heights and load notices are ignored. Scripts that
 * want a result are paired with it by a serial number, and the waiting coroutine looks it up in a
 * shared map. Work that may outlast the model holds a guarded pointer to it, and disposal silences
 * events to the page.
 */
#include "app/pages/mini_program/page/mini_program_page_model.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickWindow>

#include <qcoro/qcorosignal.h>

#include "app/mixins/mini_program_mixin.h"
#include "app/pages/mini_program/desktop_host_chrome.h"
#include "app/pages/mini_program/desktop_mini_program_window.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "host/src/mini_program/page_messages.h"
#include "provider/src/provider.h"

namespace korvella::mini_program {

namespace {

// Bounds one wait in evaluate(), not the whole call: a result for another script wakes the loop
// and starts a fresh 3 second wait.
constexpr std::chrono::milliseconds kScriptTimeout{3000};

// Gives an empty string when the resource cannot be opened, so the shim is then built without the
// client.
QString webChannelClient() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Only booleans and strings are carried over. A number or a null from the page becomes an empty
// channel value.
engine::ChannelValue toChannelValue(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return engine::ChannelValue(value.toBool());
  if (value.typeId() == QMetaType::QString) return engine::ChannelValue(value.toString());
  return engine::ChannelValue();
}

}  // namespace

// A key matches with its colon and one space, so "title: Chess" sets the title to "Chess" while
// "title:Chess" is skipped. Unknown lines are ignored, values are not trimmed, and of two lines
// with the same key the later one wins.
MiniProgramPageArguments MiniProgramPageArguments::fromLines(const QString& lines) {
  MiniProgramPageArguments a;
  const std::pair<QLatin1String, QString*> keys[] = {{QLatin1String("url: "), &a.url},
                                                      {QLatin1String("title: "), &a.title},
                                                      {QLatin1String("bot-id: "), &a.botId},
                                                      {QLatin1String("channel-id: "), &a.channelId},
                                                      {QLatin1String("community-id: "), &a.communityId}};
  for (const QString& line : lines.split(QLatin1Char('\n')))
    for (const auto& [key, field] : keys)
      if (line.startsWith(key)) *field = line.mid(key.size());
  return a;
}

// The endpoint is a child object, so Qt deletes it with the model. Forwarding the host state's
// signal makes QML read the header colour and back button again when a bridge request changes
// them.
MiniProgramPageModel::MiniProgramPageModel(QObject* parent) : QObject(parent) {
  endpoint_ = new MiniProgramPageEndpoint(this);
  connect(endpoint_, &MiniProgramPageEndpoint::messageReceived, this, &MiniProgramPageModel::receive);
  connect(&hostState_, &MiniProgramHostState::changed, this, &MiniProgramPageModel::changed);
}

// Covers a view that never called dispose(); a second call does nothing.
MiniProgramPageModel::~MiniProgramPageModel() { dispose(); }

// Replaces all arguments at once: a key absent from the lines ends up empty, not left over from an
// earlier route.
void MiniProgramPageModel::setRouteParameters(const QString& lines) {
  args_ = MiniProgramPageArguments::fromLines(lines);
  start();
}

void MiniProgramPageModel::open(const QString& url, const QString& title, const QString& botId,
                                const QString& channelId, const QString& communityId) {
  args_ = {url, title, botId, channelId, communityId};
  start();
}

// Fixes the origin that receive() compares against, from the address as given and not from later
// navigation. Calling it again builds a new state, so the page counts as not ready until
// pageLoaded() comes again; the screen metrics are kept.
void MiniProgramPageModel::start() {
  log::info("Open mini-program: " + args_.url.toStdString());
  origin_ = miniProgramOriginOf(QUrl(args_.url));
  state_ = std::make_unique<MiniProgramWebviewPageState>(
      args_.url, [this](QString name, std::optional<Json> payload) { return emitEvent(name, payload); });
  emit changed();
}

// With no root container the lookup reports no user, so the title can still be resolved early in
// start-up or in a bare test.
QString MiniProgramPageModel::title() const {
  return resolveMiniProgramPageTitle(args_.title, args_.botId, [](const QString& id) -> std::optional<models::UserStruct> {
    auto* container = provider::Container::root();
    if (!container) return std::nullopt;
    return container->read(bl::userProvider(id.toStdString()));
  });
}

QString MiniProgramPageModel::mode() const {
  return state_ ? displayModeName(state_->mode()) : displayModeName(MiniProgramDisplayMode::fullscreen);
}

bool MiniProgramPageModel::canLoad() const {
  const QUrl parsed(args_.url, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && (scheme == "http" || scheme == "https") && !parsed.host().isEmpty();
}

// An invalid variant reaches QML as undefined, which keeps "not measured yet" apart from a height
// of 0.
QVariant MiniProgramPageModel::viewportHeight() const {
  if (!state_ || !state_->measuredViewportHeight()) return {};
  return *state_->measuredViewportHeight();
}

const MiniProgramRuntimeEnvironment MiniProgramPageModel::environment() const {
  return state_ ? state_->environment(metrics_) : MiniProgramRuntimeEnvironment{};
}

// The environment is written into the runtime source at the moment of the call, so a list taken
// before setMetrics() describes the earlier screen.
QStringList MiniProgramPageModel::documentScripts() const {
  return {host::mini_program::postMessageShim(webChannelClient()), host::mini_program::bridgeScript(),
          buildMiniProgramRuntimeSource(miniProgramCoreAsset(), environment())};
}

// In a window 800 high with a page laid out at 720, the screen height is 800 and the laid-out
// height 720. Without a window, or while its height is 0, the page's own height stands in for the
// screen's.
void MiniProgramPageModel::setMetrics(QQuickItem* page, bool dark) {
  if (!page) return;
  // Starting from a copy keeps the insets, which this method does not measure.
  MiniProgramScreenMetrics next = metrics_;
  const QQuickWindow* window = page->window();
  next.screenHeight = window && window->height() > 0 ? window->height() : page->height();
  next.laidOutHeight = page->height() > 0 ? std::optional<double>(page->height()) : std::nullopt;
  next.dark = dark;
  // Both comparisons must come before metrics_ is overwritten, or no change would ever be seen.
  const bool darkChanged = next.dark != metrics_.dark;
  const bool sizeChanged = next.screenHeight != metrics_.screenHeight || next.laidOutHeight != metrics_.laidOutHeight;
  metrics_ = next;
  // The metrics are stored even before start(), so a state created later already finds them.
  if (!state_) return;
  if (darkChanged) runDetached(state_->brightnessChanged(metrics_));
  if (sizeChanged) runDetached(state_->screenMetricsChanged(metrics_));
  emit changed();
}

// Negative heights are ignored, but 0 is passed on: it makes an empty rectangle, which stands for
// a sheet with nothing visible.
void MiniProgramPageModel::setVisibleHeight(double height) {
  if (!state_ || height < 0) return;
  QPointer<MiniProgramPageModel> self(this);
  // The coroutine takes its values as parameters because the lambda is a temporary: captures would
  // be gone once it resumed after a suspension.
  [](QPointer<MiniProgramPageModel> self, MiniProgramWebviewPageState* state, double h,
     MiniProgramScreenMetrics metrics) -> QCoro::Task<> {
    const bool relayout = co_await state->visibleHeightChanged(miniProgramVisibleSheetHeight(QRectF(0, 0, 1, h)),
                                                                metrics);
    if (self && relayout) emit self->changed();
  }(self, state_.get(), height, metrics_);
}

// Only the first load after start() counts; reloads and later navigation change nothing here.
void MiniProgramPageModel::pageLoaded() {
  if (!state_ || state_->ready()) return;
  state_->pageLoaded();
  emit changed();
}

void MiniProgramPageModel::setPageUrl(const QString& url) {
  if (url == pageUrl_) return;
  pageUrl_ = url;
  emit changed();
}

// The view has to keep pageUrl_ current, since the origin check judges a message by that address.
// Messages of other kinds than bridge calls are dropped.
void MiniProgramPageModel::receive(const QString& message) {
  if (disposed_) return;
  const auto read = host::mini_program::readPageMessage(message);
  if (read.kind != host::mini_program::PageMessage::Kind::bridge) return;
  // Only the document the page was opened for speaks for the mini program, not one it navigated to.
  if (miniProgramOriginOf(QUrl(pageUrl_)) != origin_) return;
  runDetached(handleBridge(read.payload));
}

// "close" asks the view to close first and still goes through the normal handling, so it can get a
// reply like other methods.
QCoro::Task<> MiniProgramPageModel::handleBridge(engine::ChannelValue payload) {
  auto request = MiniProgramBridgeRequest::fromRaw(payload);
  if (!request) co_return;
  QPointer<MiniProgramPageModel> self(this);
  if (request->method == QLatin1String("close")) emit closeRequested();
  MiniProgramLaunchContext context = mixins::buildMiniProgramLaunchContext(args_.botId, args_.channelId, args_.communityId);
  // Copied now because the request is moved into the handler on the next statement.
  const QString id = request->id;
  const Json response = co_await handleMiniProgramRequest(std::move(*request), std::move(context), hostOperations(),
                                                          &mixins::handleMiniProgramStandardApi);
  // The model may have been deleted or disposed of during the wait. An empty id means the page
  // left nothing to address a reply to.
  if (id.isEmpty() || !self || self->disposed_) co_return;
  emit self->scriptRequested(-1, buildMiniProgramReplyScript(id, response));
}

// Returns nothing when the view does not answer in time or the model is gone.
QCoro::Task<std::optional<QVariant>> MiniProgramPageModel::evaluate(QString source) {
  const int id = ++serial_;
  QPointer<MiniProgramPageModel> self(this);
  emit scriptRequested(id, source);
  // The map is checked before waiting because the view may answer while scriptRequested is still
  // being emitted; the signal would then already have passed.
  while (self && !results_.contains(id)) {
    const auto answered = co_await qCoro(this, &MiniProgramPageModel::scriptResult, kScriptTimeout);
    if (!answered) break;
  }
  if (!self) co_return std::nullopt;
  auto it = results_.find(id);
  if (it == results_.end()) co_return std::nullopt;
  auto result = it->second;
  results_.erase(it);
  co_return result;
}

// The result must be stored before the signal, as the coroutine it wakes looks in the map at once.
void MiniProgramPageModel::scriptFinished(int id, const QVariant& result) {
  results_[id] = result;
  emit scriptResult(id);
}

// The id -1 tells the view that no result is wanted. After disposal the event is dropped silently.
QCoro::Task<> MiniProgramPageModel::emitEvent(QString name, std::optional<Json> payload) {
  if (!disposed_) emit scriptRequested(-1, buildMiniProgramEmitEventScript(name, payload));
  co_return;
}

void MiniProgramPageModel::back(bool canGoBack) { runDetached(runBack(canGoBack)); }

// Supplies the steps; the shared back handler picks which of them to run. canGoBack is the view's
// history state at the moment of the press and is not asked for again.
QCoro::Task<> MiniProgramPageModel::runBack(bool canGoBack) {
  QPointer<MiniProgramPageModel> self(this);
  MiniProgramBackIntentOperations ops;
  // No answer within the timeout counts as no handler, so a page that hangs does not swallow the
  // back press.
  ops.hasBackButtonHandler = [this, self]() -> QCoro::Task<bool> {
    if (!self) co_return false;
    const auto answer = co_await evaluate(buildMiniProgramHasEventHandlersScript());
    co_return answer && parseMiniProgramJavaScriptBooleanResult(toChannelValue(*answer));
  };
  ops.emitBackButtonClicked = [this, self]() -> QCoro::Task<> {
    if (self) co_await emitEvent(QStringLiteral("back_button_clicked"), std::nullopt);
  };
  ops.webViewCanGoBack = [canGoBack]() -> QCoro::Task<bool> { co_return canGoBack; };
  ops.webViewGoBack = [this, self]() -> QCoro::Task<> {
    if (self) emit goBackRequested();
    co_return;
  };
  // Turns false once the model is disposed of, so a back press that finishes late finds nothing to
  // pop.
  ops.hostCanPop = [self]() -> QCoro::Task<bool> { co_return self && !self->disposed_; };
  ops.hostPop = [this, self]() -> QCoro::Task<> {
    if (self) emit closeRequested();
    co_return;
  };
  co_await handleMiniProgramHostBackIntent(std::move(ops));
}

// Created on first use, so a page that downloads nothing has no controller.
MiniProgramDownloadController& MiniProgramPageModel::downloads() {
  if (!downloads_) {
    QPointer<MiniProgramPageModel> self(this);
    downloads_ = std::make_unique<MiniProgramDownloadController>([self](QString name, Json payload) -> QCoro::Task<> {
      if (self) co_await self->emitEvent(std::move(name), std::move(payload));
    });
  }
  return *downloads_;
}

// The width comes from the application's first top-level window, or is 0 without one; the height
// is the one setMetrics() stored.
Json MiniProgramPageModel::systemInfo() const {
  const auto windows = QGuiApplication::topLevelWindows();
  return buildMiniProgramSystemInfo(environment(), windows.isEmpty() ? 0.0 : double(windows.first()->width()),
                                    metrics_.screenHeight, metrics_.viewInsets);
}

// Built anew for each bridge request. The operations hold a guarded pointer because a request can
// outlive the model, and then answer with an empty object or no controller.
MiniProgramHostOperations MiniProgramPageModel::hostOperations() {
  QPointer<MiniProgramPageModel> self(this);
  MiniProgramHostOperations ops;
  ops.getSystemInfo = [self] { return self ? self->systemInfo() : Json::object(); };
  ops.getCommunityInfo = [self]() -> Json {
    if (!self || self->args_.communityId.isEmpty()) return Json::object();
    const auto context = mixins::buildMiniProgramLaunchContext({}, {}, self->args_.communityId);
    return context.community.value_or(Json::object());
  };
  // The page fills the main window: what was copied is read only while that window has the keyboard.
  ops.readClipboardText = []() -> std::optional<QString> {
    if (!QGuiApplication::focusWindow()) return std::nullopt;
    if (auto* clipboard = QGuiApplication::clipboard()) return clipboard->text();
    return std::nullopt;
  };
  // The page has no popup selector of its own.
  bindMiniProgramCommonHostOperations(ops, &hostState_, [self]() -> MiniProgramDownloadController* {
    return self ? &self->downloads() : nullptr;
  });
  return ops;
}

bool MiniProgramPageModel::browserAvailable() { return QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts); }

// Needs start() to have run. Nothing is remembered when no sheet is found, so the call can be
// repeated once the page sits in one; after a match, repeats return early and do not connect
// twice.
void MiniProgramPageModel::followSheet(QQuickItem* page, const QString& surfaceName) {
  if (!state_ || !state_->followsSheet() || surface_) return;
  QQuickItem* surface = page ? page->parentItem() : nullptr;
  while (surface && surface->objectName() != surfaceName) surface = surface->parentItem();
  if (!surface) return;
  surface_ = surface;
  connect(surface, &QQuickItem::heightChanged, this, &MiniProgramPageModel::sheetMoved);
  // The sheet rises and is dragged by its translation.
  QQmlListReference transforms(surface, "transform");
  if (transforms.isValid() && transforms.count() > 0) {
    QObject* shift = transforms.at(0);
    // The property is looked up by name because the transform's type is unknown here. If the first
    // transform has no "y" that notifies, the sheet is followed by its height alone.
    const QMetaProperty y = shift->metaObject()->property(shift->metaObject()->indexOfProperty("y"));
    if (y.isValid() && y.hasNotifySignal()) {
      surfaceShift_ = shift;
      // Connecting by meta-method works only while sheetMoved() stays declared as a slot, since it
      // is found by its signature text.
      connect(shift, y.notifySignal(), this,
              metaObject()->method(metaObject()->indexOfMethod("sheetMoved()")));
    }
  }
  // Reports the present position, as the signals tell only of later changes.
  sheetMoved();
}

// A sheet 600 high and moved down by 150 shows 450. Moved down by 700 it would give -100; the
// clamp turns that into 0, because setVisibleHeight() ignores negative values and the last height
// would otherwise stay.
void MiniProgramPageModel::sheetMoved() {
  if (!surface_) return;
  const double shift = surfaceShift_ ? surfaceShift_->property("y").toDouble() : 0;
  setVisibleHeight(std::max(0.0, surface_->height() - shift));
}

// The flag is set first so that events raised during the teardown no longer reach the page. The
// state is unmounted but kept, so the getters still work afterwards.
void MiniProgramPageModel::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Running downloads stop without telling the page, which is going.
  downloads_.reset();
  if (state_) state_->unmount();
}

}  // namespace korvella::mini_program
