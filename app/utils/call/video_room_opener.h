// The one gate every call opens through: network, scene preconditions, permissions and a call running
// elsewhere are checked in that order before the session starts (desktop) or the call route is pushed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/utils/call/video_room.h"

namespace korvella::call {

// One opening request, fixed at its start and passed through every step.
struct VideoRoomOpenCommand {
  std::string channelId;
  bool microphoneOn = true;
  bool cameraOn = true;
  VideoRoomSceneKind sceneKind = VideoRoomSceneKind::channel;
  bool switchChannel = true;
  std::string traceId;
  VideoRoomEntryMode entryMode = VideoRoomEntryMode::join;
  std::vector<std::string> pendingUserIds;
  std::optional<routes::VideoRoomEntrySource> source;

  QString routeLocation() const;
  VideoRoomSceneRequest request() const;
  Json logContext() const;
};

class VideoRoomOpener {
 public:
  // Creates the instance when there is none and (also on later calls) sets its container.
  static VideoRoomOpener& initialize(provider::Container& container);
  // Throws std::logic_error until `initialize` has run.
  static VideoRoomOpener& instance();

  provider::Container& container() const { return *container_; }

  // Each answers true when the call opened or was restored, false when refused (the refusal shows itself).
  QCoro::Task<bool> openChannelVideoRoom(std::string channelId, bool cameraOn = true, bool microphoneOn = true,
                                         bool switchChannel = true);
  QCoro::Task<bool> openSceneVideoRoom(bool cameraOn, std::string channelId, VideoRoomSceneKind kind,
                                       bool microphoneOn = true, bool switchChannel = true,
                                       std::vector<std::string> userIds = {},
                                       std::optional<routes::VideoRoomEntrySource> source = std::nullopt);
  // A conversation's call (an encrypted one calls over its plain conversation), switching from another room when
  // one runs; a group's starts with the camera off.
  QCoro::Task<bool> openDirectMessageVideoRoom(bool cameraOn, std::string channelId, bool microphoneOn = true);
  QCoro::Task<bool> openGroupVideoRoom(std::string channelId, bool microphoneOn = true,
                                       std::vector<std::string> userIds = {});
  // Brings back the running call's screen with its own microphone and camera state.
  QCoro::Task<bool> restoreSceneVideoRoom(std::string channelId, VideoRoomSceneKind kind);

  // The plain conversation with the recipient of an encrypted one, else the id itself.
  QCoro::Task<std::string> resolveDirectMessageCallChannelId(std::string channelId);
  bool isVideoRoomRouteInStack() const;

 private:
  explicit VideoRoomOpener(provider::Container& container) : container_(&container) {}
  QCoro::Task<bool> openWithScene(VideoRoomOpenCommand command);
  QCoro::Task<bool> continueOpenVideoRoom(VideoRoomOpenCommand command);
  QCoro::Task<bool> resolveExistingRoomConflict(const VideoRoomOpenCommand& command);
  QCoro::Task<bool> openVideoRoomRoute(VideoRoomOpenCommand command);
  QCoro::Task<> startVideoRoom(VideoRoomOpenCommand command);
  provider::Container* container_;
};

// Who is in the call of a group chat or a voice channel: the group dialog on the desktop, a bottom sheet on the
// phone. On the desktop a voice channel shows its call on its own page instead.
void showVoiceMemberListSheet(const std::string& channelId);

}  // namespace korvella::call
