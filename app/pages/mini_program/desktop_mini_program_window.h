// Desktop mini programs: each in a borderless window of the host, driven over the host's native window channel.
// The controller owns the open windows (at most one per exact URL); a session answers its page's bridge, keeps
// the page informed with events and keeps the header in the page up to date.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/mini_program_bridge.h"
#include "app/pages/mini_program/mini_program_downloads.h"
#include "app/pages/mini_program/mini_program_runtime.h"
#include "engine/src/method_channel.h"

namespace korvella::mini_program {

inline constexpr const char* kNativeWindowChannel = "korvella/desktop_mini_program_native_window";
inline constexpr double kMiniProgramWindowWidth = 450;
inline constexpr double kMiniProgramWindowHeight = 844;

// The launch context of one window and its first size.
struct DesktopMiniProgramBridgePayload {
  std::optional<QString> title, botId, communityId, channelId;
  std::optional<models::UserStruct> user;
  std::optional<Json> community;
  double width = kMiniProgramWindowWidth;
  double height = kMiniProgramWindowHeight;
  MiniProgramDisplayMode displayMode = MiniProgramDisplayMode::fullscreen;
};

// What the windows take from the machine; tests replace them.
struct DesktopMiniProgramHooks {
  std::chrono::milliseconds readyTimeout{8000};
  std::function<qint64()> nowMicros;
  // Whether the browser part of the host is there to show pages (with the error text when the check failed).
  std::function<std::pair<bool, QString>()> browserAvailable;
  // Whether the window with this id has the keyboard focus.
  std::function<bool(const QString& windowId)> windowActive;
  std::function<std::optional<QString>()> clipboardText;
  std::function<void(const QString& text)> warningToast;
};
DesktopMiniProgramHooks& desktopMiniProgramHooks();

// The web origin of an address, as the host reports a page's; "null" for opaque ones.
QString miniProgramOriginOf(const QUrl& url);

MiniProgramRuntimeEnvironment buildDesktopMiniProgramRuntimeEnvironment(MiniProgramDisplayMode mode,
                                                                        double viewportHeight);
// Centred on the display under the pointer, in screen pixels; throws when there is no display.
QRectF buildCenteredMiniProgramWindowFrame();

class DesktopMiniProgramWindowController;

class DesktopMiniProgramWindowSession : public QObject {
  Q_OBJECT
 public:
  DesktopMiniProgramWindowSession(DesktopMiniProgramWindowController* controller, QString windowId, QString url,
                                  QString title, DesktopMiniProgramBridgePayload payload, MiniProgramStandardApi api,
                                  std::function<void()> onClosed);
  ~DesktopMiniProgramWindowSession() override;

  const QString& windowId() const { return windowId_; }
  const QString& url() const { return url_; }
  MiniProgramHostState& hostState() { return hostState_; }
  double width() const { return width_; }
  double height() const { return height_; }
  bool disposed() const { return disposed_; }

  QCoro::Task<> open(engine::ChannelMap options);
  QCoro::Task<bool> waitUntilReady();
  QCoro::Task<> activate();
  QCoro::Task<> minimize();
  QCoro::Task<> close();
  void dispose();
  void handleLoadStart();
  void handleLoadError();
  QCoro::Task<> handleWindowResized(engine::ChannelValue width, engine::ChannelValue height);
  QCoro::Task<> handleHostChromeAction(QString action);
  QCoro::Task<> handleBridgeMessage(engine::ChannelValue payload, QString origin);
  void didChangePlatformBrightness();
  QCoro::Task<> syncHostChrome();
  QCoro::Task<MiniProgramHostBackIntentResult> handleBackIntent();
  QCoro::Task<> emitEvent(QString name, std::optional<Json> payload);
  MiniProgramRuntimeEnvironment environment() const;
  Json systemInfo() const;

 signals:
  void readySettled(bool ready);

 private:
  QCoro::Task<engine::ChannelValue> callHost(QString method, engine::ChannelMap arguments = {});
  void settleReady(bool ready);
  MiniProgramDownloadController& downloads();
  MiniProgramHostOperations hostOperations();

  QPointer<DesktopMiniProgramWindowController> controller_;
  QString windowId_, url_, title_, origin_;
  DesktopMiniProgramBridgePayload payload_;
  MiniProgramStandardApi api_;
  std::function<void()> onClosed_;
  MiniProgramHostState hostState_;
  std::optional<bool> ready_;
  bool loadStarted_ = false;
  bool disposed_ = false;
  double width_, height_;
  std::unique_ptr<MiniProgramDownloadController> downloads_;
};

class DesktopMiniProgramWindowController : public QObject {
  Q_OBJECT
 public:
  // One per process; a different messenger (a test's) gives a fresh controller.
  static DesktopMiniProgramWindowController& instance(engine::Messenger* messenger);
  // Drops the controller and its sessions, without closing windows (the host's channel is going).
  static void resetInstance();
  explicit DesktopMiniProgramWindowController(engine::Messenger* messenger);
  ~DesktopMiniProgramWindowController() override;

  // True once the page has started loading; false (window closed again) when it failed or never started.
  QCoro::Task<bool> openWindow(QString runtimeSource, QRectF frame, QString hostChromeSource,
                               DesktopMiniProgramBridgePayload payload, QString title, QString url,
                               std::optional<QString> userDataFolder, MiniProgramStandardApi api);

  engine::MethodChannel& channel() { return *channel_; }
  DesktopMiniProgramWindowSession* sessionById(const QString& windowId) const;
  DesktopMiniProgramWindowSession* sessionByUrl(const QString& url) const;
  int sessionCount() const { return int(byId_.size()); }

 private:
  void installHandler();
  void handleNativeEvent(const engine::MethodCall& call);
  void forget(const QString& windowId);
  QString nextWindowId();

  engine::Messenger* messenger_;
  std::unique_ptr<engine::MethodChannel> channel_;
  std::map<QString, DesktopMiniProgramWindowSession*> byId_, byUrl_;
  bool handlerInstalled_ = false;
  int serial_ = 0;
};

// Opens a mini program in its own window: runtime check, frame, scripts, profile folder, then the controller.
QCoro::Task<bool> openDesktopNativeWindow(engine::Messenger* messenger, DesktopMiniProgramBridgePayload payload,
                                          QString url, MiniProgramStandardApi api);

}  // namespace korvella::mini_program
