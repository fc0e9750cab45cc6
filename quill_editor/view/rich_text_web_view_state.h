// The state behind the editor view: one load of the editor page at a time ("a generation"), each with its own
// bridge capability, browser host, transport, controller and runtime loader. Every asynchronous step captures its
// generation and stops once a newer one started, so an abandoned load never touches the next. Failures become one
// failure record shown by the placeholder until Retry starts a fresh generation, which restores the last content.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "quill_editor/bridge/async_bool_reconciler.h"
#include "quill_editor/bridge/bootstrap_scripts.h"
#include "quill_editor/controller/editor_timers.h"
#include "quill_editor/host/rich_text_browser.h"
#include "quill_editor/host/web_view_failure.h"
#include "quill_editor/media/media_resource_registry.h"
#include "quill_editor/protocol/messages.h"
#include "quill_editor/runtime/runtime_loader.h"

class QQmlEngine;

namespace korvella::quill {

class DesktopPlatformViewPointerGate;
class RichTextEditorController;

enum class RichTextWebViewLifecycle { initializing, retrying, ready, failed };

// The placeholder's text and whether it offers "Retry".
QString richTextFailedPlaceholderText(const std::optional<RichTextWebViewFailure>& failure);
bool richTextFailedPlaceholderOffersRetry(const std::optional<RichTextWebViewFailure>& failure);

// The theme the page is told: what the bootstrap carries of the view's values.
struct RichTextWebViewParams {
  std::function<void(RichTextEditorController&)> onControllerReady;
  std::function<void(MediaResourceRegistry&)> onMediaRegistryReady;
  std::function<void()> onReady;
  std::function<void(const QString&)> onError;
  std::function<void(const RichTextWebViewFailure&)> onFailure;
  std::uint32_t shellBackgroundColor = 0xffffffffu;  // ARGB
  std::optional<QString> titlePlaceholder;
  std::optional<QString> placeholder;
  std::vector<RichTextEmojiDefinition> emojiDefinitions;
  bool useDesktopLayout = true;
  QStringList visibleInsertActions;
  bool showCloseButton = false;
};

using RichTextWebViewHostFactory = std::function<QCoro::Task<std::shared_ptr<RichTextWebViewSurfaceHost>>(
    RichTextWebViewHostCallbacks callbacks, QString token)>;

// Where the view's parts come from; tests put their own folders, clock and host factory here.
struct RichTextWebViewEnvironment {
  QQmlEngine* engine = nullptr;
  RichTextBrowser* browser = nullptr;              // makes the hosts and holds the load secrets
  QString cacheFolder;                             // empty: "<app data>/richtext_webview_runtime"
  QString mediaFolder;                             // empty: "<app data>/richtext_media"
  std::optional<RuntimeAssetSource> assets;        // none: the packaged runtime
  std::shared_ptr<EditorTimers> timers;            // null: QTimer
  RichTextWebViewHostFactory hostFactory;          // empty: the browser makes the host
  DesktopPlatformViewPointerGate* gate = nullptr;  // null: the process's gate
};

class RichTextWebViewState final : public QObject {
  Q_OBJECT
  Q_PROPERTY(int lifecycle READ lifecycleValue NOTIFY changed FINAL)
  Q_PROPERTY(bool failed READ isFailed NOTIFY changed FINAL)
  Q_PROPERTY(bool coverShown READ coverShown NOTIFY changed FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)
  Q_PROPERTY(bool retryOffered READ retryOffered NOTIFY changed FINAL)
  Q_PROPERTY(int generation READ generation NOTIFY changed FINAL)

 public:
  static constexpr std::chrono::milliseconds kSurfaceReadyTimeout{10000};
  static constexpr std::chrono::milliseconds kProtocolReadyTimeout{15000};

  explicit RichTextWebViewState(RichTextWebViewEnvironment environment, QObject* parent = nullptr);
  ~RichTextWebViewState() override;

  // The item the generation's browser surface fills.
  void setSurfaceHolder(QQuickItem* holder);
  // Subscribes to the pointer gate, creates the media registry and starts the first generation.
  void start(RichTextWebViewParams params, bool darkTheme);
  // A rebuild with new parameters: a changed colour, placeholder, close button or action list syncs the theme.
  void setParams(RichTextWebViewParams params);
  // The application's theme changed (and once after start).
  void setDarkTheme(bool dark);
  Q_INVOKABLE void retry();
  QCoro::Task<> retryAsync();
  // Leaves the gate, releases the generation and clears the registry; later results of any load are dropped.
  void dispose();

  RichTextWebViewLifecycle lifecycle() const { return lifecycle_; }
  int lifecycleValue() const { return static_cast<int>(lifecycle_); }
  bool isFailed() const { return lifecycle_ == RichTextWebViewLifecycle::failed; }
  bool coverShown() const { return !host() || !shellPainted_; }
  const std::optional<RichTextWebViewFailure>& failure() const { return failure_; }
  QString failureText() const { return richTextFailedPlaceholderText(failure_); }
  bool retryOffered() const { return richTextFailedPlaceholderOffersRetry(failure_); }
  int generation() const { return generation_; }
  bool focusBlocked() const;
  bool mounted() const { return mounted_; }

  RichTextWebViewSurfaceHost* host() const;
  RichTextEditorController* controller() const;
  NativeRuntimeLoader* runtimeLoader() const;
  MediaResourceRegistry* mediaRegistry() const { return registry_.get(); }
  // The owner-only folder whose files the page may show and the composer may send.
  const QString& mediaFolder() const { return env_.mediaFolder; }
  QQmlEngine* engine() const { return env_.engine; }
  const std::optional<RichTextSnapshot>& latestSnapshot() const { return latestSnapshot_; }
  const std::optional<ProtocolSelection>& latestSelection() const { return latestSelection_; }
  // How many times the bootstrap has run for a theme sync (not for a page load).
  int themeSyncs() const { return themeSyncs_; }
  const AsyncBoolReconciler& pointerReconciler() const { return pointer_; }

  QString shellBackgroundCss() const;
  int mediaMaxSize() const { return params_.useDesktopLayout ? 320 : 240; }
  QString toolbarMode() const;

 signals:
  void changed();
  void surfaceChanged(QQuickItem* surface);

 private:
  struct Generation;

  QCoro::Task<> startGeneration(bool initial);
  RichTextWebViewHostCallbacks buildHostCallbacks(int g);
  void maybeKickOffRuntimeLoad(int g);
  QCoro::Task<> loadRuntime(int g);
  QCoro::Task<> injectBridgeAndShellBootstrap(int g);
  void wireEditorController(const std::shared_ptr<Generation>& gen, bool restore);
  QCoro::Task<> onControllerReadyEvent(std::shared_ptr<Generation> gen, bool restore);
  QCoro::Task<> restoreLatestSnapshot(std::shared_ptr<Generation> gen);
  QCoro::Task<> handlePasteMedia(std::shared_ptr<Generation> gen, RequestPasteMediaPayload payload);
  void armProtocolReadyTimeout(const std::shared_ptr<Generation>& gen);
  void reportFailure(RichTextWebViewFailure failure);
  QCoro::Task<> disposeGenerationResources();
  void scheduleThemeSync();
  QCoro::Task<> syncThemeToWebView(bool dark, QString color);
  void setLifecycle(RichTextWebViewLifecycle value);
  RichTextBootstrapOptions bootstrapOptions(bool dark) const;
  bool current(int g) const { return g == generation_; }
  void placeSurface();

  void onPointerGateChanged();
  void onPointerGateFocusChanged();
  QCoro::Task<> setEditorPointerEventsBlocked(bool blocked);
  QCoro::Task<> setEditorFocusBlocked(bool blocked);

  RichTextWebViewEnvironment env_;
  RichTextWebViewParams params_;
  DesktopPlatformViewPointerGate* gate_ = nullptr;
  std::shared_ptr<EditorTimers> timers_;
  std::unique_ptr<MediaResourceRegistry> registry_;
  std::shared_ptr<Generation> gen_;
  QPointer<QQuickItem> holder_;
  int generation_ = 0;
  RichTextWebViewLifecycle lifecycle_ = RichTextWebViewLifecycle::initializing;
  std::optional<RichTextWebViewFailure> failure_;
  std::optional<RichTextSnapshot> latestSnapshot_;
  std::optional<ProtocolSelection> latestSelection_;
  AsyncBoolReconciler pointer_;
  AsyncBoolReconciler focus_;
  bool shellPainted_ = false;
  bool dark_ = false;
  std::optional<bool> appliedDark_;
  std::optional<QString> appliedShellColor_;
  bool dependenciesReady_ = false;
  bool runtimeLoadStarted_ = false;
  bool mounted_ = false;
  int themeSyncs_ = 0;
  std::vector<QMetaObject::Connection> gateConnections_;
};

}  // namespace korvella::quill
