/*
 * Runs one editor view from first load through failure, retry and teardown. start() opens a
 * numbered generation that owns a loader, a host, a transport and a controller; once the host
 * exists and a theme has been set, the load waits for the surface to enter a window, writes the
 * runtime to the cache, starts the loopback server and opens the page. The page's ready event, not
 * the end of navigation, makes the view ready. Coroutines re-check the view and the generation
 * number after their waits, since a retry or a disposal can happen during one. Registry, last
 * snapshot and last selection sit outside the generation, so a retry can put the draft back.
 */
#include "quill_editor/view/rich_text_web_view_state.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtQuick/QQuickWindow>

#include <coroutine>
#include <utility>

#include "extensions/src/logger.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/media/pasted_media.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "quill_editor/src/webview_surface_focus.h"

namespace korvella::quill {

namespace {

// Completes once: true when the awaited thing came, false when its time ran out.
class ViewLatch {
 public:
  // The first call decides and later ones do nothing: if the timeout has completed the latch with
  // false, a window arriving afterwards changes nothing. The waiter is taken out before it is
  // resumed and runs inside this call, so whatever follows the co_await happens before complete()
  // returns.
  void complete(bool value) const {
    if (s_->done) return;
    s_->done = true;
    s_->value = value;
    if (auto waiter = std::exchange(s_->waiter, {})) waiter.resume();
  }
  // There is room for one waiter; a second co_await before completion would replace the first,
  // which would then not be resumed. A latch already completed does not suspend at all.
  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<State> s;
      bool await_ready() const noexcept { return s->done; }
      void await_suspend(std::coroutine_handle<> h) noexcept { s->waiter = h; }
      bool await_resume() const noexcept { return s->value; }
    };
    return Awaiter{s_};
  }

 private:
  struct State {
    bool done = false;
    bool value = false;
    std::coroutine_handle<> waiter;
  };
  // Copies of the latch share this state, which is why the signal and timer lambdas can each hold
  // one by value, and a late call still finds live memory after the waiting coroutine has ended.
  std::shared_ptr<State> s_ = std::make_shared<State>();
};

// Takes the task by value so that it lives in this coroutine's frame until it finishes. A QCoro
// task starts at once and runs on when its Task object is destroyed, which is what lets detach()
// drop the result.
QCoro::Task<> swallowed(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

// Runs on by itself; its errors end it quietly.
void detach(QCoro::Task<> task) { [[maybe_unused]] QCoro::Task<> running = swallowed(std::move(task)); }

// The fallback is returned for a null pointer and for a thrown value that is not a std::exception,
// because neither has a text of its own.
QString errorText(std::exception_ptr error, const QString& fallback) {
  if (!error) return fallback;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return fallback;
}

QString appDataFolder(const QString& name) {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name;
}

// An item counts as within itself, and a null item is within nothing.
bool isWithin(const QQuickItem* item, const QQuickItem* root) {
  for (; item; item = item->parentItem()) {
    if (item == root) return true;
  }
  return false;
}

}  // namespace

QString richTextFailedPlaceholderText(const std::optional<RichTextWebViewFailure>& failure) {
  if (!failure) return QStringLiteral("The editor failed to load.");
  if (failure->stage == RichTextWebViewFailureStage::unsupportedBrowser) {
    return QStringLiteral("This browser cannot run the editor. Please upgrade Chrome, Edge, or Safari.");
  }
  return QStringLiteral("The editor failed to load (%1).").arg(stageName(failure->stage));
}

// Loading again cannot supply a missing runtime or a newer browser, so those two stages get no
// retry. A view with no recorded failure does.
bool richTextFailedPlaceholderOffersRetry(const std::optional<RichTextWebViewFailure>& failure) {
  return !failure || (failure->stage != RichTextWebViewFailureStage::unsupportedBrowser &&
                      failure->stage != RichTextWebViewFailureStage::runtimeMissing);
}

// What one load owns. Members go in reverse order: listeners first, the loader last.
struct RichTextWebViewState::Generation {
  // The value generation_ had when this load began. Callbacks and coroutines carry it and compare
  // it through current(), so work for a load that has been replaced stops.
  int number = 0;
  BridgeCapability capability;
  // Each of the next members is built on one before it: the transport refers to the host, and the
  // controller to the transport. Reordering them would destroy something still referred to.
  std::unique_ptr<NativeRuntimeLoader> loader;
  std::shared_ptr<RichTextWebViewSurfaceHost> host;
  std::unique_ptr<HostedRichTextTransport> transport;
  std::unique_ptr<RichTextEditorController> controller;
  EventStream<ProtocolEvent>::Subscription ready;
  EventStream<ChangeEvent>::Subscription change;
  EventStream<SelectionChangeEvent>::Subscription selection;
  EventStream<RequestPasteMediaEvent>::Subscription paste;
  // Set by the first ready event. It turns away repeated ones and keeps the timeout from being
  // armed when the page was ready before loadUrl() returned.
  bool readySeen = false;
  std::optional<EditorTimers::Handle> readyTimer;
};

// gate_ and timers_ are chosen from env_, not from the moved-from parameter, so env_ has to be
// declared ahead of them. Empty environment fields get defaults here, and the code below can use
// them without checking again.
RichTextWebViewState::RichTextWebViewState(RichTextWebViewEnvironment environment, QObject* parent)
    : QObject(parent),
      env_(std::move(environment)),
      gate_(env_.gate ? env_.gate : DesktopPlatformViewPointerGate::instance()),
      timers_(env_.timers ? env_.timers : makeQtEditorTimers()) {
  if (env_.cacheFolder.isEmpty()) env_.cacheFolder = appDataFolder(QStringLiteral("richtext_webview_runtime"));
  if (env_.mediaFolder.isEmpty()) env_.mediaFolder = appDataFolder(QStringLiteral("richtext_media"));
  if (!env_.hostFactory) {
    QQmlEngine* engine = env_.engine;
    RichTextBrowser* browser = env_.browser;
    // Runs as a coroutine, so both throws surface at the co_await in startGeneration() and are
    // reported as webViewCreation failures instead of escaping from the constructor or start().
    env_.hostFactory = [engine, browser](RichTextWebViewHostCallbacks callbacks,
                                         QString) -> QCoro::Task<std::shared_ptr<RichTextWebViewSurfaceHost>> {
      if (!browser) throw std::runtime_error("The editor's browser part could not be loaded.");
      if (!engine) throw StateError("RichTextWebView has no QML engine for its browser view.");
      co_return browser->createHost(std::move(callbacks), *engine);
    };
  }
}

// dispose() returns at once if the view was disposed before or not started, so an earlier explicit
// call does no harm.
RichTextWebViewState::~RichTextWebViewState() { dispose(); }

// Null until the factory has answered, and again as soon as teardown begins, so callers have to
// test it each time.
RichTextWebViewSurfaceHost* RichTextWebViewState::host() const { return gen_ ? gen_->host.get() : nullptr; }

RichTextEditorController* RichTextWebViewState::controller() const { return gen_ ? gen_->controller.get() : nullptr; }

NativeRuntimeLoader* RichTextWebViewState::runtimeLoader() const { return gen_ ? gen_->loader.get() : nullptr; }

bool RichTextWebViewState::focusBlocked() const { return gate_->focusBlocked(); }

QString RichTextWebViewState::shellBackgroundCss() const { return richTextColorToCss(params_.shellBackgroundColor); }

QString RichTextWebViewState::toolbarMode() const {
  return params_.useDesktopLayout ? QStringLiteral("desktop") : QStringLiteral("none");
}

// Can come before the host exists: placeSurface() then does nothing, and startGeneration() calls
// it again once there is a surface. Giving another holder later moves the loaded surface without a
// new load.
void RichTextWebViewState::setSurfaceHolder(QQuickItem* holder) {
  holder_ = holder;
  placeSurface();
}

// Returns early when the surface already lies in the holder, so repeated calls do not add further
// size connections. The surface is the context of those connections, so they end with it as well
// as with the holder.
void RichTextWebViewState::placeSurface() {
  QQuickItem* surface = host() ? host()->surface() : nullptr;
  if (!surface || !holder_ || surface->parentItem() == holder_) return;
  QQuickItem* holder = holder_;
  surface->setParentItem(holder);
  surface->setSize(holder->size());
  const auto fit = [holder, surface] { surface->setSize(holder->size()); };
  connect(holder, &QQuickItem::widthChanged, surface, fit);
  connect(holder, &QQuickItem::heightChanged, surface, fit);
}

// A second call while mounted is ignored. The gate handlers run before any host exists, so they
// send nothing to the page; injectBridgeAndShellBootstrap() applies the gate's state once there is
// a document.
void RichTextWebViewState::start(RichTextWebViewParams params, bool darkTheme) {
  if (mounted_) return;
  params_ = std::move(params);
  dark_ = darkTheme;
  mounted_ = true;
  gateConnections_.push_back(
      connect(gate_, &DesktopPlatformViewPointerGate::pointerBlockedChanged, this, [this] { onPointerGateChanged(); }));
  gateConnections_.push_back(connect(gate_, &DesktopPlatformViewPointerGate::focusBlockedChanged, this,
                                     [this] { onPointerGateFocusChanged(); }));
  onPointerGateChanged();
  onPointerGateFocusChanged();
  // Object URLs mean nothing to this host: the loopback server serves the media.
  registry_ = std::make_unique<MediaResourceRegistry>(
      [](const QString&, const QString&, const QString&) -> QCoro::Task<> { co_return; },
      [](const QString&) -> QCoro::Task<> { co_return; });
  // The registry must exist by now, since the load serves media from it. The load needs both a
  // host and a theme: if the factory answers at once, setDarkTheme() on the next line starts it;
  // if it answers later, startGeneration() does.
  detach(startGeneration(true));
  setDarkTheme(darkTheme);
}

// The comparison has to come before the move, which overwrites the old values. Other fields, such
// as the emoji definitions, are stored without a signal and are read the next time a bootstrap is
// built.
void RichTextWebViewState::setParams(RichTextWebViewParams params) {
  const bool themed = params.shellBackgroundColor != params_.shellBackgroundColor ||
                      params.titlePlaceholder != params_.titlePlaceholder ||
                      params.placeholder != params_.placeholder || params.showCloseButton != params_.showCloseButton ||
                      params.visibleInsertActions != params_.visibleInsertActions;
  params_ = std::move(params);
  if (themed) {
    emit changed();
    scheduleThemeSync();
  }
}

// Also opens the way for the runtime load, which writes the theme into the page's bootstrap and so
// must not start before one is known. Later calls find the load already started and only schedule
// a sync.
void RichTextWebViewState::setDarkTheme(bool dark) {
  dark_ = dark;
  scheduleThemeSync();
  dependenciesReady_ = true;
  maybeKickOffRuntimeLoad(generation_);
}

void RichTextWebViewState::setLifecycle(RichTextWebViewLifecycle value) {
  if (lifecycle_ == value) return;
  lifecycle_ = value;
  emit changed();
}

// Raising generation_ first makes older loads stale. The new generation is held in a local pointer
// too, because gen_ may be replaced or cleared while the host is being made.
QCoro::Task<> RichTextWebViewState::startGeneration(bool initial) {
  QPointer<RichTextWebViewState> self(this);
  const int g = ++generation_;
  auto gen = std::make_shared<Generation>();
  gen->number = g;
  gen->capability = BridgeCapability::create();
  gen_ = gen;
  runtimeLoadStarted_ = false;
  shellPainted_ = false;
  // A new page has had no theme applied. An empty optional equals no value, so scheduleThemeSync()
  // cannot take the old page's theme for this one's.
  appliedDark_.reset();
  appliedShellColor_.reset();
  setLifecycle(initial ? RichTextWebViewLifecycle::initializing : RichTextWebViewLifecycle::retrying);
  emit changed();

  std::shared_ptr<RichTextWebViewSurfaceHost> host;
  try {
    // The factory can throw a failure of its own with its stage already set, which is passed on
    // unchanged; any other exception is filed under webViewCreation.
    host = co_await env_.hostFactory(buildHostCallbacks(g), QString::fromStdString(gen->capability.token));
  } catch (const RichTextWebViewHostCreationException& e) {
    if (self && current(g)) reportFailure(e.failure());
    co_return;
  } catch (...) {
    if (self && current(g)) {
      reportFailure(failureFromError(RichTextWebViewFailureStage::webViewCreation, std::current_exception()));
    }
    co_return;
  }
  // A host for a load given up meanwhile (a retry, the view closed) goes at once.
  if (!self || !current(g) || !host) {
    if (host) host->dispose();
    co_return;
  }
  gen->host = host;
  gen->transport = std::make_unique<HostedRichTextTransport>(*host, gen->capability);
  HostedRichTextTransport* transport = gen->transport.get();
  gen->controller = std::make_unique<RichTextEditorController>(
      *transport, [transport](bool keepTitle) { return transport->wakeEditingSession(keepTitle); },
      RichTextEditorController::Options{.timers = timers_, .wallClockMicros = {}});
  // The listeners are attached before the load can start, so the ready event cannot be missed.
  // Only a retry asks for the draft to be restored.
  wireEditorController(gen, !initial);
  placeSurface();
  emit changed();
  emit surfaceChanged(host->surface());
  // The registry is kept across retries and is announced once, while each generation has a new
  // controller and announces it. The zero timers let the present call finish first, so the
  // conditions are tested again when they fire.
  if (initial) {
    QTimer::singleShot(0, this, [this] {
      if (mounted_ && params_.onMediaRegistryReady) params_.onMediaRegistryReady(*registry_);
    });
  }
  QTimer::singleShot(0, this, [this, g] {
    if (mounted_ && current(g) && controller() && params_.onControllerReady) params_.onControllerReady(*controller());
  });
  maybeKickOffRuntimeLoad(g);
}

// The callbacks hold a QPointer and the generation number, not a bare pointer, so a host that
// outlives the view or its load gets no reaction. Injection runs at load start and again at load
// stop; because it swallows script errors, a failed first attempt is followed by another.
RichTextWebViewHostCallbacks RichTextWebViewState::buildHostCallbacks(int g) {
  QPointer<RichTextWebViewState> self(this);
  const auto live = [self, g] { return self && self->current(g); };
  RichTextWebViewHostCallbacks callbacks;
  callbacks.onLoadStart = [self, live, g](const QUrl&) {
    if (live()) detach(self->injectBridgeAndShellBootstrap(g));
  };
  callbacks.onLoadStop = callbacks.onLoadStart;
  callbacks.onFailure = [self, live](const RichTextWebViewFailure& failure) {
    if (live()) self->reportFailure(failure);
  };
  callbacks.onBridgeMessage = [self, live](const QString& raw) {
    if (live() && self->gen_->transport) self->gen_->transport->handleRawBridgeMessage(raw.toStdString());
  };
  callbacks.onPointerGate = [self, live] {
    if (live()) self->gate_->notifyOutsidePointer();
  };
  // The page's own links never leave it, and nothing opens outside.
  callbacks.onNavigationHandOff = [](const QUrl&) {};
  return callbacks;
}

// Called when the host arrives and when a theme is set; the call that finds both present starts
// the load. The flag is raised before loadRuntime() runs, since that begins immediately, and stays
// up until the next generation.
void RichTextWebViewState::maybeKickOffRuntimeLoad(int g) {
  if (!dependenciesReady_ || runtimeLoadStarted_ || !current(g) || !host()) return;
  runtimeLoadStarted_ = true;
  detach(loadRuntime(g));
}

// The theme is a parameter so that a caller can record exactly the value it sent, even if dark_
// changes while the script runs.
RichTextBootstrapOptions RichTextWebViewState::bootstrapOptions(bool dark) const {
  RichTextBootstrapOptions o;
  o.channelKind = RichTextBridgeChannelKind::javaScriptChannel;
  if (gen_) o.token = QString::fromStdString(gen_->capability.token);
  o.mediaMaxSize = mediaMaxSize();
  o.placeholder = params_.placeholder;
  o.shellColor = params_.shellBackgroundColor;
  o.showCloseButton = params_.showCloseButton;
  o.darkTheme = dark;
  o.titlePlaceholder = params_.titlePlaceholder;
  o.desktopToolbar = params_.useDesktopLayout;
  o.visibleInsertActions = params_.visibleInsertActions;
  return o;
}

// The steps depend on each other: the server needs the runtime written out, and the page needs the
// server's address. Each step reports its own failure stage, and a load that has been replaced
// ends without a report.
QCoro::Task<> RichTextWebViewState::loadRuntime(int g) {
  QPointer<RichTextWebViewState> self(this);
  const auto gen = gen_;
  if (!gen || !gen->host || !gen->controller || !current(g)) co_return;
  const auto failed = [&] { return !self || !current(g) || lifecycle_ == RichTextWebViewLifecycle::failed; };

  // The surface is ready once it is part of a window.
  {
    ViewLatch latch;
    QQuickItem* surface = gen->host->surface();
    QMetaObject::Connection placed;
    if (surface && surface->window()) {
      latch.complete(true);
    } else if (surface) {
      placed = connect(surface, &QQuickItem::windowChanged, this, [latch](QQuickWindow* window) {
        if (window) latch.complete(true);
      });
    }
    // Started even when the surface is already in a window; the latch is then complete, the wait
    // does not suspend, and the timer is cancelled just below. With no surface at all, only this
    // timer can end the wait, as a timeout failure.
    const auto timer = timers_->start(kSurfaceReadyTimeout, [latch] { latch.complete(false); });
    const bool ready = co_await latch;
    // Has to come before the disconnect and the cancel, which both use members of a view that may
    // have been destroyed during the wait.
    if (!self) co_return;
    disconnect(placed);
    timers_->cancel(timer);
    if (failed()) co_return;
    if (!ready) {
      reportFailure(surfaceReadyTimeoutFailure(kSurfaceReadyTimeout));
      co_return;
    }
  }

  if (!gen->loader) {
    gen->loader = std::make_unique<NativeRuntimeLoader>(env_.cacheFolder, env_.mediaFolder,
                                                        env_.assets ? *env_.assets : RuntimeAssetSource::packaged());
  }
  try {
    if (!mounted_) throw StateError("RichTextWebView materialize called after unmount.");
    RuntimeLoadOptions options;
    options.bootstrap = bootstrapOptions(dark_);
    options.emoji = params_.emojiDefinitions;
    options.nonce = QString::fromStdString(gen->capability.nonce);
    co_await gen->loader->materializeRuntimeToCache(std::move(options));
  } catch (...) {
    if (self && current(g)) {
      reportFailure(failureFromError(RichTextWebViewFailureStage::runtimeMaterialization, std::current_exception()));
    }
    co_return;
  }
  if (!self || !current(g)) co_return;

  QString address;
  try {
    address = co_await gen->loader->startLocalServer(*registry_);
  } catch (...) {
    if (self && current(g)) {
      reportFailure(failureFromError(RichTextWebViewFailureStage::localServer, std::current_exception()));
    }
    co_return;
  }
  if (!self || !current(g)) co_return;
  // Registered after the server has started, because it needs the port, and before loadUrl(), so
  // that the page's first request is already covered.
  if (env_.browser) env_.browser->addLoadSecret(gen->loader->port(), gen->loader->requestSecret());

  try {
    co_await gen->host->loadUrl(QUrl(address));
  } catch (...) {
    if (self && current(g)) {
      reportFailure(failureFromError(RichTextWebViewFailureStage::navigation, std::current_exception()));
    }
    co_return;
  }
  // Tests for failure as well as staleness: the host may have reported one through onFailure while
  // navigation was under way, and a ready timeout would then be pointless.
  if (failed()) co_return;
  armProtocolReadyTimeout(gen);
}

QCoro::Task<> RichTextWebViewState::injectBridgeAndShellBootstrap(int g) {
  QPointer<RichTextWebViewState> self(this);
  const auto gen = gen_;
  if (!gen || !gen->host || !current(g)) co_return;
  const auto host = gen->host;
  try {
    co_await host->runJavaScript(buildEmojiDefinitionsBootstrapJs(params_.emojiDefinitions));
    if (self && mounted_ && current(g)) {
      // Theme and colour are copied before the wait and recorded after it. If dark_ goes from
      // false to true while the script runs, appliedDark_ becomes false, the value the page was
      // given, and the difference remains visible to the theme sync.
      const bool dark = dark_;
      const QString color = shellBackgroundCss();
      co_await host->runJavaScript(buildRichTextTransportBootstrapJs(bootstrapOptions(dark)));
      if (self && current(g)) {
        appliedDark_ = dark;
        appliedShellColor_ = color;
        // A new document holds no gate state: start it unblocked, then apply what the gate holds now.
        co_await host->runJavaScript(buildPointerGateJs(false));
        if (self && current(g)) {
          // The reconcilers must match what the page was just told, or a block still in force at
          // the gate could be taken as already applied and not sent to the new document.
          pointer_.setApplied(false);
          focus_.setApplied(false);
          detach(setEditorPointerEventsBlocked(gate_->pointerBlocked()));
          detach(setEditorFocusBlocked(gate_->focusBlocked()));
        }
      }
    }
  } catch (...) {
  }
  // Reached after a script error too, so a failed injection does not leave the shell unpainted. It
  // signals once per generation, although injection runs at both start and stop.
  if (self && mounted_ && !shellPainted_ && current(g)) {
    shellPainted_ = true;
    emit changed();
  }
}

void RichTextWebViewState::wireEditorController(const std::shared_ptr<Generation>& gen, bool restore) {
  QPointer<RichTextWebViewState> self(this);
  const int g = gen->number;
  // Weak, because the generation owns the controller whose listeners these are; a strong pointer
  // in them would form a cycle and keep the load alive.
  std::weak_ptr<Generation> weak = gen;
  gen->ready =
      gen->controller->onEvent().listen([self, g, weak, restore](const std::shared_ptr<const ProtocolEvent>& e) {
        if (!self || !self->current(g) || e->type() != ReadyEvent::kType) return;
        if (auto held = weak.lock()) detach(self->onControllerReadyEvent(std::move(held), restore));
      });
  // Kept in the view, not in the generation, so the last content and selection survive teardown
  // and are there for restoreLatestSnapshot().
  gen->change = gen->controller->onChange().listen([self, g](const std::shared_ptr<const ChangeEvent>& e) {
    if (self && self->current(g)) self->latestSnapshot_ = e->snapshot();
  });
  gen->selection =
      gen->controller->onSelectionChange().listen([self, g](const std::shared_ptr<const SelectionChangeEvent>& e) {
        if (self && self->current(g)) self->latestSelection_ = e->selection();
      });
  gen->paste = gen->controller->onRequestPasteMedia().listen(
      [self, g, weak](const std::shared_ptr<const RequestPasteMediaEvent>& e) {
        if (!self || !self->current(g)) return;
        if (auto held = weak.lock()) detach(self->handlePasteMedia(std::move(held), e->data()));
      });
}

// readySeen is set before the first wait, so a second ready event cannot start a second restore. A
// ready event after a failure is ignored, and the view stays failed until a retry. On a retry the
// lifecycle turns ready only after the draft is back.
QCoro::Task<> RichTextWebViewState::onControllerReadyEvent(std::shared_ptr<Generation> gen, bool restore) {
  QPointer<RichTextWebViewState> self(this);
  const int g = gen->number;
  if (gen->readySeen || lifecycle_ == RichTextWebViewLifecycle::failed) co_return;
  gen->readySeen = true;
  if (gen->readyTimer) timers_->cancel(*std::exchange(gen->readyTimer, std::nullopt));
  if (restore) {
    co_await restoreLatestSnapshot(gen);
    if (!self || !current(g) || lifecycle_ == RichTextWebViewLifecycle::failed) co_return;
  }
  setLifecycle(RichTextWebViewLifecycle::ready);
  QTimer::singleShot(0, this, [this, g] {
    if (mounted_ && current(g) && params_.onReady) params_.onReady();
  });
}

QCoro::Task<> RichTextWebViewState::restoreLatestSnapshot(std::shared_ptr<Generation> gen) {
  if (!latestSnapshot_) co_return;
  QPointer<RichTextWebViewState> self(this);
  const int g = gen->number;
  // Copies, because setting the content can raise change and selection events that overwrite the
  // stored values during the waits below.
  const RichTextSnapshot snapshot = *latestSnapshot_;
  const std::optional<ProtocolSelection> selection = latestSelection_;
  RichTextEditorController& controller = *gen->controller;
  try {
    // Path-backed media are served by the loopback server; only bytes need their object URLs again.
    const QStringList tokens = byteBackedTokensOf(snapshot.content(), *registry_);
    if (!tokens.isEmpty()) co_await registry_->rebindObjectUrls(tokens);
    if (!self || !current(g)) co_return;
    co_await controller.setSnapshot(snapshot);
    if (!self || !current(g)) co_return;
    // The selection refers to positions in the content, so it follows the snapshot. Losing it is
    // tolerated; a failure of the snapshot or of focus() fails the load.
    if (selection) {
      try {
        co_await controller.setSelection(*selection);
      } catch (...) {
      }
      if (!self || !current(g)) co_return;
    }
    co_await controller.focus();
    if (self && current(g) && !focusBlocked() && gen->host->surface()) {
      requestRichTextWebViewSurfaceFocus(gen->host->surface());
    }
  } catch (...) {
    if (self && current(g)) reportFailure(draftMediaRestoreFailure(std::current_exception()));
  }
}

QCoro::Task<> RichTextWebViewState::handlePasteMedia(std::shared_ptr<Generation> gen, RequestPasteMediaPayload p) {
  try {
    // Strict decoding: by default Qt skips characters that are not Base64 and would return altered
    // bytes; with this option such input is an error and nothing is stored.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(p.dataBase64),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw std::runtime_error("the pasted data is not Base64");
    // Kept as a file of the media folder, so drafts and sends hold on to it like a picked file.
    const QString token = storePastedMedia(*registry_, env_.mediaFolder, *decoded,
                                           QString::fromStdString(p.fileName.value_or(std::string())),
                                           QString::fromStdString(p.mimeType));
    // Each missing dimension gets its own default: a paste with width "640" and no height is
    // inserted as 640 by 200.
    const std::string width = p.width.value_or("300");
    const std::string height = p.height.value_or("200");
    if (p.isVideo) {
      co_await gen->controller->insertVideo(token.toStdString(), width, height, p.mimeType, p.fileSize, p.duration,
                                            p.selection);
    } else {
      co_await gen->controller->insertImage(token.toStdString(), width, height, p.mimeType, p.fileSize, p.selection);
    }
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to handle paste media: ") + e.what());
  }
}

// The clock starts when navigation is done, and not at all if the ready event came first. The
// timer holds only weak references, so it does not prolong the life of the load.
void RichTextWebViewState::armProtocolReadyTimeout(const std::shared_ptr<Generation>& gen) {
  if (gen->readySeen) return;
  QPointer<RichTextWebViewState> self(this);
  std::weak_ptr<Generation> weak = gen;
  const int g = gen->number;
  gen->readyTimer = timers_->start(kProtocolReadyTimeout, [self, weak, g] {
    const auto held = weak.lock();
    if (!self || !held || held->readySeen || !self->current(g)) return;
    held->readyTimer.reset();
    if (self->lifecycle_ != RichTextWebViewLifecycle::failed) {
      self->reportFailure(protocolReadyTimeoutFailure(kProtocolReadyTimeout));
    }
  });
}

// The first failure stands until a retry; later ones from the same load are dropped. failure_ is
// set before the lifecycle, since listeners to changed() may read it at once.
void RichTextWebViewState::reportFailure(RichTextWebViewFailure failure) {
  if (lifecycle_ == RichTextWebViewLifecycle::failed) return;
  failure_ = std::move(failure);
  setLifecycle(RichTextWebViewLifecycle::failed);
  emit changed();
  // A copy, because onFailure may call retry(), which clears failure_ while onError still needs
  // the text.
  const RichTextWebViewFailure shown = *failure_;
  if (params_.onFailure) params_.onFailure(shown);
  if (params_.onError) params_.onError(errorText(shown.error, shown.message));
}

void RichTextWebViewState::retry() { detach(retryAsync()); }

// The lifecycle changes before the first wait, so another call during teardown or reloading is
// turned away. The old generation is torn down fully before the new one starts.
QCoro::Task<> RichTextWebViewState::retryAsync() {
  if (lifecycle_ == RichTextWebViewLifecycle::retrying || !mounted_) co_return;
  QPointer<RichTextWebViewState> self(this);
  setLifecycle(RichTextWebViewLifecycle::retrying);
  co_await disposeGenerationResources();
  if (!self || !mounted_) co_return;
  failure_.reset();
  co_await startGeneration(false);
}

QCoro::Task<> RichTextWebViewState::disposeGenerationResources() {
  QPointer<RichTextWebViewState> self(this);
  // Read before the first wait: the state may be gone after it.
  MediaResourceRegistry* const registry = registry_.get();
  // Emptying gen_ first means that listeners to the two signals below already see no host and no
  // controller. The local pointer keeps the parts alive until the last wait is over.
  const auto gen = std::exchange(gen_, nullptr);
  emit changed();
  emit surfaceChanged(nullptr);
  if (!gen) co_return;
  gen->ready.cancel();
  gen->change.cancel();
  gen->selection.cancel();
  gen->paste.cancel();
  if (gen->readyTimer) timers_->cancel(*std::exchange(gen->readyTimer, std::nullopt));
  // Users go before what they use: the controller while its transport still works, then the
  // transport, the host and finally the server. After this first wait the view may be gone, so
  // members are no longer touched without checking self.
  if (gen->controller) co_await gen->controller->dispose();
  if (gen->transport) gen->transport->dispose();
  if (gen->host) gen->host->dispose();
  // The server's secret stays with the profile: the server outlives every load, and the next load needs it.
  if (gen->loader) co_await gen->loader->close();
  if (self && registry) co_await registry->revokeObjectUrls();
}

// mounted_ is cleared and generation_ raised before teardown begins, so waiting coroutines and
// timers find themselves stale. Teardown may go on after this returns; the registry is cleared
// without waiting for it.
void RichTextWebViewState::dispose() {
  if (!mounted_) return;
  mounted_ = false;
  for (const auto& connection : gateConnections_) disconnect(connection);
  gateConnections_.clear();
  // Whatever of the load is still on its way belongs to no generation any more.
  ++generation_;
  detach(disposeGenerationResources());
  if (registry_) registry_->clear();
}

// Values are read when the timer fires, so several changes made in one turn send the final state.
// With no host yet, the sync does nothing, and the bootstrap injected later carries the theme.
void RichTextWebViewState::scheduleThemeSync() {
  QTimer::singleShot(0, this, [this] {
    if (!mounted_) return;
    const bool dark = dark_;
    const QString color = shellBackgroundCss();
    if (appliedDark_ == dark && appliedShellColor_ == color) return;
    detach(syncThemeToWebView(dark, color));
  });
}

QCoro::Task<> RichTextWebViewState::syncThemeToWebView(bool dark, QString color) {
  const auto gen = gen_;
  if (!gen || !gen->host) co_return;
  QPointer<RichTextWebViewState> self(this);
  ++themeSyncs_;
  co_await gen->host->runJavaScript(buildRichTextTransportBootstrapJs(bootstrapOptions(dark)));
  if (!self || !mounted_) co_return;
  // Recorded only after the script has succeeded. If it throws, the old values stay and the next
  // scheduled sync tries again.
  appliedDark_ = dark;
  appliedShellColor_ = color;
}

void RichTextWebViewState::onPointerGateChanged() { detach(setEditorPointerEventsBlocked(gate_->pointerBlocked())); }

// Focus is cleared from the inside out: the active item within the surface, the surface, then its
// holder. Lifting the block does not give focus back here.
void RichTextWebViewState::onPointerGateFocusChanged() {
  const bool blocked = gate_->focusBlocked();
  if (blocked) {
    // The keyboard goes to whoever holds the gate, not to the page under it.
    QQuickItem* surface = host() ? host()->surface() : nullptr;
    if (surface && surface->window()) {
      QQuickItem* focused = surface->window()->activeFocusItem();
      if (focused && isWithin(focused, surface)) focused->setFocus(false);
    }
    if (surface) surface->setFocus(false);
    if (holder_) holder_->setFocus(false);
  }
  emit changed();
  detach(setEditorFocusBlocked(blocked));
}

// With no host there is nothing to tell; the injection reads the gate later. The host is held by
// shared pointer so that it outlasts the script even if the generation goes meanwhile.
QCoro::Task<> RichTextWebViewState::setEditorPointerEventsBlocked(bool blocked) {
  const std::shared_ptr<RichTextWebViewSurfaceHost> host = gen_ ? gen_->host : nullptr;
  if (!host) co_return;
  // An unblock always runs: the page may hold a block the reconciler no longer knows of.
  if (!blocked) pointer_.setApplied(true);
  co_await pointer_.setDesired(
      blocked, [host](bool value) -> QCoro::Task<> { co_await host->runJavaScript(buildPointerGateJs(value)); });
}

QCoro::Task<> RichTextWebViewState::setEditorFocusBlocked(bool blocked) {
  const std::shared_ptr<RichTextWebViewSurfaceHost> host = gen_ ? gen_->host : nullptr;
  if (!host) co_return;
  if (!blocked) focus_.setApplied(true);
  // The page needs nothing on this host: its focus is taken away on the application's side.
  co_await focus_.setDesired(blocked, [](bool) -> QCoro::Task<> { co_return; });
}

}  // namespace korvella::quill
