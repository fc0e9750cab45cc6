/*
 * Runs the start, the teardown and the frame path of the meeting runtime as coroutines. A start
 * brings up the server, takes its port, then makes the page host, whose hooks call back into the
 * runtime for the address, the tiles and the pumps. Callers that arrive during a start wait on its
 * shared signal and get the same outcome. Frames go from the server callback through a JPEG check
 * to a worker thread and back to the tile's holder. The port doubles as the sign that pumps can be
 * started, so it is set after the server and cleared with it.
 */
#include "chime_bridge/views/desktop_chime_runtime.h"

#include <QtConcurrent/QtConcurrent>
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QImageReader>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <stdexcept>

#include "chime_bridge/src/logging/chime_diagnostics.h"
#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/views/page_browser_module.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"

namespace korvella::chime {

// The outcome of one start, shared by the starting call and its waiters. Each waiter holds the
// signal by shared pointer, so a later start that replaces startSignal_ cannot change the result
// an earlier waiter reads.
struct DesktopChimeRuntime::StartSignal {
  bool done = false;
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;

  // Sets the result before any waiter is scheduled, since a resumed waiter reads error at once. A
  // null failure means success. The list is emptied by the exchange, so no handle is resumed
  // twice.
  void complete(std::exception_ptr failure) {
    done = true;
    error = std::move(failure);
    // Each waiter goes on in a later turn, never inside the start that completed.
    for (auto waiter : std::exchange(waiters, {}))
      QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
  }
};

namespace {

// Suspends a caller until the signal completes, and does not suspend at all when it is already
// done. A failed start is rethrown in each waiter, as if the waiter had run the start itself.
struct StartAwaiter {
  std::shared_ptr<DesktopChimeRuntime::StartSignal> signal;
  bool await_ready() const { return signal->done; }
  void await_suspend(std::coroutine_handle<> handle) { signal->waiters.push_back(handle); }
  void await_resume() const {
    if (signal->error) std::rethrow_exception(signal->error);
  }
};

// Rethrows the stored exception because its type can only be told apart in a catch clause. The
// pointer must not be null.
QString errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// The size test comes first so that a short or empty frame is never indexed. The casts matter
// where char is signed: there the byte 0xff reads as -1 and would not equal 0xff.
bool isJpeg(const QByteArray& bytes) {
  return bytes.size() >= 3 && quint8(bytes[0]) == 0xff && quint8(bytes[1]) == 0xd8 && quint8(bytes[2]) == 0xff;
}

}  // namespace

DesktopChimeRuntime& DesktopChimeRuntime::instance() {
  // The coordinator's callbacks are set inside the static initializer, so they are registered
  // once, on the first call, however often instance() runs.
  static DesktopChimeRuntime& runtime = [] () -> DesktopChimeRuntime& {
    MethodChannelCoordinator& coordinator = MethodChannelCoordinator::instance();
    ChimeDiagnostics& diagnostics = ChimeDiagnostics::instance();
    static DesktopChimeRuntime made(coordinator, diagnostics,
                                    pageBrowserModuleFactory(coordinator, diagnostics, pageBrowserModulePath()));
    // Every bridge call starts the runtime first; a share shows the page while it is picked.
    coordinator.setDesktopRuntime([]() -> QCoro::Task<> { co_await initDesktopEngine(); },
                                  [](bool visible) { visible ? showDesktopWebView() : hideDesktopWebView(); });
    return made;
  }();
  return runtime;
}

DesktopChimeRuntime::DesktopChimeRuntime(MethodChannelCoordinator& coordinator, ChimeDiagnostics& diagnostics,
                                         ChimePageHostFactory pageHosts, ChimeHttpServer::AssetLoader assets)
    : coordinator_(coordinator),
      diagnostics_(diagnostics),
      pageHosts_(std::move(pageHosts)),
      assets_(std::move(assets)) {}

DesktopChimeRuntime::~DesktopChimeRuntime() = default;

// What a caller gets from a runtime that is already running. A runtime started headless can still
// hand out the overlay here, when a later call asks for it.
QCoro::Task<QObject*> DesktopChimeRuntime::upResult(bool headless) {
  if (!headless && pageHost_) co_return co_await pageHost_->ensureOverlayWebView();
  co_return nullptr;
}

QCoro::Task<QObject*> DesktopChimeRuntime::initializeIfNeeded(bool headless) {
  if (isUp()) co_return co_await upResult(headless);
  // isUp() is false during a start even though server_ is set early in it, so callers in that
  // window reach this branch instead of using a half-built runtime.
  if (starting_ && startSignal_) {
    co_await StartAwaiter{startSignal_};
    co_return co_await upResult(headless);
  }
  starting_ = true;
  auto signal = std::make_shared<StartSignal>();
  startSignal_ = signal;
  // The failure is carried out of the handler because co_await is not allowed inside a catch
  // block, and both the logging and the teardown have to be awaited.
  std::exception_ptr failure;
  QObject* entry = nullptr;
  try {
    entry = co_await initRuntime(headless);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    starting_ = false;
    signal->complete(nullptr);
    co_return entry;
  }
  co_await diagnostics_.log(QStringLiteral("desktop.runtime"), QStringLiteral("initialize_failed"),
                            errorText(failure));
  // starting_ stays true until the teardown has finished. A call that arrives meanwhile joins the
  // waiters and gets this failure, rather than starting anew on members that are still being
  // released.
  co_await disposeRuntime();
  starting_ = false;
  signal->complete(failure);
  std::rethrow_exception(failure);
}

// Builds the parts in order and lets any exception out to initializeIfNeeded, which does the
// cleaning up. Called directly, a failure would leave the server and port behind.
QCoro::Task<QObject*> DesktopChimeRuntime::initRuntime(bool headless) {
  if (!pageHosts_) throw std::runtime_error("DesktopChimeRuntime: the embedded browser is not available");
  server_ = std::make_unique<ChimeHttpServer>(
      [this](std::int64_t tileId, QByteArray bytes) { onFrameReceived(tileId, std::move(bytes)); }, assets_);
  port_ = co_await server_->start();
  const auto logPath = diagnostics_.logPath();
  runDetached(diagnostics_.log(QStringLiteral("desktop.runtime"),
                               QStringLiteral("http_server_started port=%1 logPath=%2")
                                   .arg(*port_)
                                   .arg(logPath.value_or(QStringLiteral("pending")))));
  log::debug("DesktopChimeRuntime: Local HTTP server started on port " + std::to_string(*port_));

  // The hooks are handed to the page host and may be called later, so they hold a guarded pointer:
  // once the runtime is gone they give an empty answer or do nothing.
  QPointer<DesktopChimeRuntime> self(this);
  ChimePageHost::Hooks hooks;
  hooks.pageAddress = [self]() -> std::optional<QUrl> {
    if (!self || !self->server_ || !self->port_) return std::nullopt;
    return QUrl(self->server_->pageAddress());
  };
  hooks.loaded = [self] {
    if (self) self->markWebViewLoaded();
  };
  hooks.tileIds = [self] { return self ? self->tileIds() : std::vector<std::int64_t>{}; };
  hooks.startFramePump = [self](std::int64_t tileId) {
    if (self) self->startFramePump(tileId);
  };
  pageHost_ = pageHosts_(std::move(hooks));
  if (pageLoaded_) {
    runDetached(diagnostics_.log(QStringLiteral("desktop.webview"), QStringLiteral("already_loaded")));
    co_return nullptr;
  }
  if (!headless) co_return co_await pageHost_->ensureOverlayWebView();
  // This path waits for the load, so a page that fails to load fails the whole start. The overlay
  // path above returns its item without that wait.
  co_await pageHost_->startHeadlessWebView();
  co_return nullptr;
}

// Returns the runtime to its unstarted state. Holders are emptied at once but deleted from the
// event loop, as views may still point at them. User counts go too, so a later unregisterTile
// finds no tile and no count.
QCoro::Task<> DesktopChimeRuntime::disposeRuntime() {
  for (auto& [tileId, holder] : tileImages_) {
    holder->release();
    holder.release()->deleteLater();
  }
  tileImages_.clear();
  tileUsers_.clear();
  // Moving the host out first makes pageHost_ null before the wait, so show and hide calls during
  // the disposal do nothing. The page goes before the server that gives it its address.
  if (auto host = std::move(pageHost_)) co_await host->dispose();
  if (auto server = std::move(server_)) co_await server->stop();
  port_.reset();
  pageLoaded_ = false;
}

void DesktopChimeRuntime::showOverlayWebView() {
  if (pageHost_) pageHost_->showOverlayWebView();
}

void DesktopChimeRuntime::hideOverlayWebView() {
  if (pageHost_) pageHost_->hideOverlayWebView();
}

std::vector<std::int64_t> DesktopChimeRuntime::tileIds() const {
  std::vector<std::int64_t> ids;
  ids.reserve(tileImages_.size());
  for (const auto& entry : tileImages_) ids.push_back(entry.first);
  return ids;
}

TileImageHolder* DesktopChimeRuntime::holder(std::int64_t tileId) const {
  const auto it = std::find_if(tileImages_.begin(), tileImages_.end(),
                               [tileId](const auto& entry) { return entry.first == tileId; });
  return it == tileImages_.end() ? nullptr : it->second.get();
}

// Counts one more view and creates the holder for the first. Without a port no pump is started
// here; such a tile is still listed by tileIds(), which the page host can read through its hooks.
// Each call needs a matching unregisterTile.
TileImageHolder* DesktopChimeRuntime::registerTile(std::int64_t tileId) {
  ++tileUsers_[tileId];
  TileImageHolder* tileHolder = holder(tileId);
  if (!tileHolder) {
    tileImages_.emplace_back(tileId, std::make_unique<TileImageHolder>());
    tileHolder = tileImages_.back().second.get();
  }
  if (port_) startFramePump(tileId);
  return tileHolder;
}

void DesktopChimeRuntime::unregisterTile(std::int64_t tileId) {
  const auto users = tileUsers_.find(tileId);
  // An unknown tile counts as one user, so the call runs through to the cleanup and ends at the
  // missing holder. With two views, the first call lowers 2 to 1 and returns; the second stops the
  // pump and drops the holder.
  const int count = users == tileUsers_.end() ? 1 : users->second;
  if (count > 1) {
    users->second = count - 1;
    return;
  }
  if (users != tileUsers_.end()) tileUsers_.erase(users);
  stopFramePump(tileId);
  const auto it = std::find_if(tileImages_.begin(), tileImages_.end(),
                               [tileId](const auto& entry) { return entry.first == tileId; });
  if (it == tileImages_.end()) return;
  it->second->release();
  // A view may still be tearing down around it.
  it->second.release()->deleteLater();
  tileImages_.erase(it);
}

void DesktopChimeRuntime::startFramePump(std::int64_t tileId) {
  if (!port_) return;
  runDetached(diagnostics_.log(QStringLiteral("desktop.frame"),
                               QStringLiteral("start_frame_pump tileId=%1 port=%2").arg(tileId).arg(*port_)));
  // The lambda takes its data as parameters, not captures: parameters are kept in the coroutine's
  // frame, while captures would die with the temporary lambda at the first suspension.
  runDetached([](MethodChannelCoordinator& coordinator, Json arguments) -> QCoro::Task<> {
    co_await coordinator.callMethod("startFramePump", std::move(arguments));
  }(coordinator_, Json{{"tileId", tileId}, {"port", *port_}, {"fps", kFramesPerSecond}}));
}

void DesktopChimeRuntime::stopFramePump(std::int64_t tileId) {
  runDetached(
      diagnostics_.log(QStringLiteral("desktop.frame"), QStringLiteral("stop_frame_pump tileId=%1").arg(tileId)));
  runDetached([](MethodChannelCoordinator& coordinator, Json arguments) -> QCoro::Task<> {
    co_await coordinator.callMethod("stopFramePump", std::move(arguments));
  }(coordinator_, Json{{"tileId", tileId}}));
}

void DesktopChimeRuntime::onFrameReceived(std::int64_t tileId, QByteArray bytes) {
  if (!isJpeg(bytes)) {
    log::debug("DesktopChimeRuntime: unexpected non-JPEG frame for tile " + std::to_string(tileId) + " (" +
               std::to_string(bytes.size()) + " B); server validation should have caught this.");
    return;
  }
  runDetached(decode(tileId, std::move(bytes)));
}

void TileImageHolder::setViewSize(const void* view, QSize size) {
  if (size.isEmpty())
    viewSizes_.erase(view);
  else
    viewSizes_[view] = size;
}

// Takes the largest width and the largest height separately: views of 300x100 and 200x150 give
// 300x150. With no views the result is the default QSize, which counts as empty.
QSize TileImageHolder::decodeSize() const {
  QSize wanted;
  for (const auto& [view, size] : viewSizes_) wanted = wanted.expandedTo(size);
  return wanted;
}

QSize jpegDecodeSize(QSize stream, QSize wanted) {
  if (stream.isEmpty() || wanted.isEmpty()) return stream;
  int scale = 1;
  // A 1280x720 stream for 300x160 goes to 640x360, then 320x180, and stops because 160 is narrower
  // than 300. The remainder tests keep the division exact: a height of 722 allows one halving
  // only.
  while (scale < 8 && stream.width() % (scale * 2) == 0 && stream.height() % (scale * 2) == 0 &&
         stream.width() / (scale * 2) >= wanted.width() && stream.height() / (scale * 2) >= wanted.height())
    scale *= 2;
  return stream / scale;
}

QCoro::Task<> DesktopChimeRuntime::decode(std::int64_t tileId, QByteArray bytes) {
  // The runtime can be destroyed while the worker decodes, so this pointer is tested before any
  // member is touched again. The byte count is likewise taken before the bytes move into the job.
  QPointer<DesktopChimeRuntime> self(this);
  const qsizetype size = bytes.size();
  struct Decoded {
    QImage image;
    QSize streamSize;
    QString error;
  };
  // Small tiles take most of the decoding: a frame decoded at the size its views draw it costs a fraction.
  const TileImageHolder* viewed = holder(tileId);
  // Read before the job starts, so the worker never touches the holder. The holder is looked up
  // afresh after the wait, since the tile may have been unregistered meanwhile.
  const QSize wanted = viewed ? viewed->decodeSize() : QSize();
  Decoded decoded = co_await QtConcurrent::run([bytes = std::move(bytes), wanted]() mutable {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    Decoded result;
    result.streamSize = reader.size();
    const QSize decodeSize = jpegDecodeSize(result.streamSize, wanted);
    // The scaled size has to be set before read(). An unreadable stream size comes back from
    // jpegDecodeSize unchanged, so the read runs unscaled and reports its own error.
    if (decodeSize != result.streamSize) reader.setScaledSize(decodeSize);
    result.image = reader.read();
    if (result.image.isNull()) result.error = reader.errorString();
    return result;
  });
  if (!self) co_return;
  if (decoded.image.isNull()) {
    runDetached(diagnostics_.log(QStringLiteral("desktop.frame"),
                                 QStringLiteral("decode_failed tileId=%1 bytes=%2").arg(tileId).arg(size),
                                 decoded.error));
    log::debug("DesktopChimeRuntime: error decoding frame for tile " + std::to_string(tileId) + ": " +
               decoded.error.toStdString());
    co_return;
  }
  // With no holder the image goes with this frame.
  if (TileImageHolder* tileHolder = holder(tileId)) tileHolder->setImage(std::move(decoded.image), decoded.streamSize);
}

QCoro::Task<QObject*> initDesktopEngine(bool headless) {
  co_return co_await DesktopChimeRuntime::instance().initializeIfNeeded(headless);
}

// Both calls create the runtime if there is none yet, but do not start it; without a page host
// they have no effect.
void showDesktopWebView() { DesktopChimeRuntime::instance().showOverlayWebView(); }

void hideDesktopWebView() { DesktopChimeRuntime::instance().hideOverlayWebView(); }

}  // namespace korvella::chime
