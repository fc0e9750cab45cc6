// The call events of the bus turned into the call engine's and the call
// screens' operations: the incoming-call overlay, every request to leave a
// call, and the service moving the user into another voice channel.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "app/utils/call/video_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"

namespace korvella::global_events {

using call::HangupRequest;
using call::HangupSource;

// The video room of a channel as the opener takes it.
struct VideoRoomOpening {
  std::string channelId;
  bool cameraOn = false;
  bool microphoneOn = true;
  int sceneKind = 0;  // a routes::VideoRoomSceneKind
  bool switchChannel = true;
  std::string entrySource;  // "incomingCall" from the overlay
  bool operator==(const VideoRoomOpening&) const = default;
};

// The call engine and call screens, reached through these seams. Unset members
// read and write the call state's stores in the root container and go to the
// opener and the hang-up coordinator; the incoming-call overlay's screen is not
// in this build and logs.
struct CallPorts {
  std::function<bool(const std::string& channelId)> cameraOn;      // the channel's call state
  std::function<bool(const std::string& channelId)> microphoneOn;  // the channel's call state
  std::function<void(const std::string& channelId, const std::string& messageId)> updateCallState;
  std::function<int(const std::string& channelId)> sceneKind;
  // Shows the overlay, replacing one still shown; `accept` runs when the user accepts.
  std::function<void(const std::string& channelId, const std::string& callerId, bool cameraOn,
                     std::function<void()> accept)>
      showIncomingCallOverlay;
  std::function<void()> dismissIncomingCallOverlay;
  std::function<std::optional<std::string>()> currentRoomId;
  std::function<void()> resetVideoRoom;
  std::function<void()> exitMinimize;
  std::function<QCoro::Task<>(HangupRequest)> systemHangUp;
  std::function<QCoro::Task<>(HangupRequest)> silentCleanup;
  std::function<void(VideoRoomOpening)> openSceneVideoRoom;
  std::function<void(VideoRoomOpening)> openChannelVideoRoom;
  // The top tips window's displaced-call tips; `rejoin` is its action.
  std::function<void(std::function<void()> rejoin)> showDisplacedCallTips;
  std::function<void(const QString& text)> warningToast;
};
CallPorts& callPorts();

void onIncomingCall(const GlobalEventIMCallOverlay& event);
QCoro::Task<> onHangUp(GlobalEventHangUp event);
void onMoveMediaRoomMember(const GlobalEventMoveMediaRoomMember& event);

// Each adds its subscriptions to `into`; the home page cancels them when disposed.
void listenerNewIMCallOverlay(std::vector<GlobalEventSubscription>& into);
void listenerHangup(std::vector<GlobalEventSubscription>& into);
void listenerMoveVideoRoomMember(std::vector<GlobalEventSubscription>& into);

}  // namespace korvella::global_events
