// The one door between the application and the hosted meeting. Outgoing bridge methods go through the desktop
// invoker into the meeting page and come back as a `MethodChannelResponse`; meeting events from the page (or
// the native plugin's channel) go through the event bridge to the observers the room registered. One instance
// lives for the whole process.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "chime_bridge/handlers/chime_observer_registry.h"
#include "chime_bridge/handlers/chime_platform_event_bridge.h"
#include "chime_bridge/src/logging/chime_diagnostics.h"
#include "chime_bridge/src/platform/chime_page_controller.h"
#include "chime_bridge/src/platform/chime_platform_invoker.h"
#include "chime_bridge/src/platform/method_channel_response.h"

namespace korvella::engine {
class Messenger;
class MethodChannel;
}  // namespace korvella::engine

namespace korvella::chime {

class MethodChannelCoordinator {
 public:
  static constexpr const char* kChannelName = "com.velmarin.aws.chime.methodChannel";

  static MethodChannelCoordinator& instance();
  // Tests make their own, with their own log.
  explicit MethodChannelCoordinator(ChimeDiagnostics& diagnostics = ChimeDiagnostics::instance());
  ~MethodChannelCoordinator();
  MethodChannelCoordinator(const MethodChannelCoordinator&) = delete;
  MethodChannelCoordinator& operator=(const MethodChannelCoordinator&) = delete;

  // Listens on the native plugin's channel; its incoming calls are meeting events.
  void attachMessenger(engine::Messenger* messenger);

  // The meeting page, set by its host when the page's browser is made and cleared when it goes.
  void setPageController(std::shared_ptr<ChimePageController> controller) { pageController_ = std::move(controller); }
  void clearPageController() { pageController_.reset(); }
  bool hasPageController() const { return pageController_ != nullptr; }
  std::shared_ptr<ChimePageController> pageController() const { return pageController_; }
  // The desktop runtime's start and its page visibility; the invoker uses them when set.
  void setDesktopRuntime(ChimePlatformInvoker::RuntimeStarter starter, ChimePlatformInvoker::PageVisibility visibility);

  QCoro::Task<std::optional<MethodChannelResponse>> callMethod(std::string method, Json arguments = nullptr);
  QCoro::Task<std::optional<MethodChannelResponse>> requestAudioPermissionsDetailed();
  QCoro::Task<bool> requestAudioPermissions();
  QCoro::Task<std::optional<MethodChannelResponse>> requestVideoPermissionsDetailed();
  QCoro::Task<bool> requestVideoPermissions();
  QCoro::Task<bool> switchCamera();
  QCoro::Task<bool> sendMessage(MessageSendModel message);
  // Throws when the page's device list is not a list of device maps.
  QCoro::Task<std::optional<std::vector<ChimeAudioDevice>>> listAudioDevices();

  // An event of the meeting page, handled as if it had come on the native channel.
  void handleJSMessage(const std::string& event, const Json& data);

  void initializeRealtimeObserver(std::weak_ptr<RealtimeObserver> o) { registry_.initializeRealtimeObserver(o); }
  void initializeVideoTileObserver(std::weak_ptr<VideoTileObserver> o) { registry_.initializeVideoTileObserver(o); }
  void initializeAudioVideoObserver(std::weak_ptr<AudioVideoObserver> o) { registry_.initializeAudioVideoObserver(o); }
  void initializeContentShareStateObserver(std::weak_ptr<ContentShareObserver> o) {
    registry_.initializeContentShareStateObserver(o);
  }
  void initializeActiveSpeakerObserver(std::weak_ptr<ActiveSpeakerObserver> o) {
    registry_.initializeActiveSpeakerObserver(o);
  }

  const ChimePlatformEventBridge& eventBridge() const { return eventBridge_; }
  ChimePlatformInvoker& platformInvoker() { return platformInvoker_; }

 private:
  QCoro::Task<Json> evaluate(QString body);

  ChimeDiagnostics& diagnostics_;
  ChimeObserverRegistry registry_;
  ChimePlatformEventBridge eventBridge_;
  ChimePlatformInvoker platformInvoker_;
  std::shared_ptr<ChimePageController> pageController_;
  std::unique_ptr<engine::MethodChannel> channel_;
};

}  // namespace korvella::chime
