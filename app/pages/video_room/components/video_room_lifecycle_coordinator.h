// The invisible item a call scene holds while the call is on screen. It keeps the display awake, rings back
// for the one who dials until somebody answers, puts the call's audio on its route, shows the poor-network
// notice at most once per ten seconds, passes pause, resume and the permissions to the engine, and minimises
// the call when the page goes away while the call goes on. It draws nothing and exposes nothing.
#pragma once

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/hooks/hooks.h"
#include "app/pages/video_room/components/video_room_lifecycle_decisions.h"
#include "app/pages/video_room/scenes/shared/video_room_scene_context.h"
#include "provider/src/provider.h"
#include "video_room/src/domain/broadcast.h"
#include "video_room/src/domain/call_clock.h"

namespace korvella::call {

// What the coordinator reaches outside itself; unset members take the process's own.
struct VideoRoomLifecycleParts {
  std::shared_ptr<video_room::CallClock> clock;
  std::function<void(const QString& text)> warningToast;
  std::function<void(bool speaker)> startRingback;
  std::function<void()> stopRingtone;
  std::function<bool()> ringtonePlaying;
  std::function<bool()> desktopLayout;
  // The channel the desktop's panes show; the call is not minimised for it.
  std::function<std::optional<std::string>()> selectedChannelId;
  // (microphone granted, camera granted)
  std::function<QCoro::Task<std::pair<bool, bool>>()> systemPermissions;
};
VideoRoomLifecycleParts& videoRoomLifecycleParts();

// What a call page does off the desktop when it opens (the call opener, a layer up, installs them): start the
// request's session (`mounted` tells whether the page is still shown), or close the page again.
struct VideoRoomPageActions {
  std::function<void(provider::Container&, const VideoRoomSceneRequest&, VideoRoomSceneKind, video_room::LogJson logContext,
                     std::function<bool()> mounted)>
      join;
  std::function<void()> closePage;
};
VideoRoomPageActions& videoRoomPageActions();

// Runs `fn` once the frame being built has been drawn (on the next turn without a window).
void afterNextFrame(QQuickItem* item, std::function<void()> fn);

class VideoRoomLifecycleCoordinator : public QQuickItem {
  Q_OBJECT
 public:
  VideoRoomLifecycleCoordinator(provider::Container& container, VideoRoomSceneRequest request,
                                VideoRoomSceneContext context, QQuickItem* parent = nullptr);
  ~VideoRoomLifecycleCoordinator() override;

  bool hasEverConnected() const { return hasEverConnected_; }

 private:
  void evaluateRingtone();
  void onRoomChanged();
  void onSlowLink();
  void onApplicationState(Qt::ApplicationState state);
  void reapplyRouteWhenBuiltIn();
  void evaluateFullscreenExit();
  void joinWhenOpened(bool restore, bool sameRoom);
  video_room::VideoRoomLogContext logContext() const;

  provider::Container* container_;
  VideoRoomSceneRequest request_;
  VideoRoomSceneContext context_;
  VideoRoomLifecycleParts parts_;
  hooks::KeepAwake keepAwake_;
  bool hasEverConnected_ = false;
  bool dmOrPrivate_ = false;
  bool pushToTalk_ = false;
  std::pair<bool, bool> permissions_{false, false};
  SlowLinkNoticeThrottle slowLink_;
  std::optional<std::tuple<std::optional<bool>, int, bool>> ringtoneDeps_;
  std::optional<std::optional<std::string>> lastRoom_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  provider::Subscription attendees_, stopAudio_, pending_, room_, fullscreen_;
  video_room::StreamSubscription runtime_;
  QMetaObject::Connection appState_;
};

}  // namespace korvella::call
