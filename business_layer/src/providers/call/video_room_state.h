// The layout flags of the call screens (the full-screen card and its members panel, half-screen, the call
// controls, suspended video, the window's full-screen mode) and the watches that end or limit the user's part
// in the current call: lost channel permissions, a remote screen share taking over from the user's own, and
// the engine's report that the user was removed. Invitations into the running call go through it too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"
#include "video_room/src/domain/broadcast.h"
#include "video_room/src/domain/call_session.h"

namespace korvella::bl {

struct FullscreenConfig {
  std::string id;  // attendee or tile id; a screen share's ends in "#content"
  std::optional<std::string> userId;
  QPointer<QObject> key;  // the card's view, so that the screen can find where it sits
  bool showMembers = true;
};

// Mutable: operations change it in place and then tell the listeners.
struct VideoRoomState {
  bool hudVisible = true;
  bool videoRenderingHidden = false;
  std::optional<FullscreenConfig> fullscreen;
  std::optional<bool> halfScreen;
  bool windowFullScreen = false;
};

// The full-screen card's zoom of mobile browsers; the desktop never runs one.
class FullscreenAnimation {
 public:
  virtual ~FullscreenAnimation() = default;
  virtual bool isAnimating() const = 0;
  virtual bool isRunningForward() const = 0;
  // Both throw when the run cannot start; `done` comes when the reverse run completes or is cancelled.
  virtual void forward() = 0;
  virtual void reverse(std::function<void()> done) = 0;
};

// What the permission, share and removal watches act on; the call screens read the same.
struct ContentShareSnapshot {
  bool hasRemoteContentShare = false;
  std::string roomId;
  bool screenShareEnabled = false;
  bool operator==(const ContentShareSnapshot&) const = default;
};

class VideoRoom : public provider::Notifier<VideoRoomState> {
 public:
  using State = VideoRoomState;
  ~VideoRoom() override;
  State build(provider::Ref& ref) override;

  void enterFullscreen(const std::string& id, QPointer<QObject> key = {}, std::optional<std::string> userId = {});
  void exitFullscreen();
  void setFullscreenAnimationController(std::shared_ptr<FullscreenAnimation> controller);
  void clearFullscreenAnimationController(const std::shared_ptr<FullscreenAnimation>& controller);
  void toggleShowMembers();
  void toggleHalfScreen(bool halfScreen);
  void toggleHud(std::optional<bool> visible = std::nullopt);
  void setVideoRenderingHidden(bool hidden);
  // Tells the listeners when the flag changes; answers the flag.
  bool toggleWindowFullScreen(bool fullScreen);
  void reset();
  QCoro::Task<> meetingInvite(std::vector<std::string> userIds, std::string messageId);
  void bindPermissionListener(const std::optional<std::string>& channelId);

  const std::optional<std::string>& boundChannelId() const { return boundChannelId_; }

 private:
  void handlePermissionChange(const std::string& channelId, std::uint64_t previous, std::uint64_t next);
  void handleContentShareChange(const ContentShareSnapshot* previous, const ContentShareSnapshot& next);
  void stopLocalContentShare(QString reason);
  bool reverseFullscreenAnimation();
  void closePermissionSubscription();

  std::shared_ptr<FullscreenAnimation> fullscreenAnimationController_;
  provider::Subscription permissionSubscription_;
  std::optional<std::string> boundChannelId_;
  video_room::StreamSubscription runtimeSubscription_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::NotifierProvider<VideoRoom> videoRoomProvider;

// Builds the call room and the audio route manager when a call becomes current, so that their watches run
// through the call even before a call screen reads them (the route manager's device list comes from the meeting
// page, which a call starts); the hang-up flow's reset leaves the next call to build the room again.
void installCallRoomWatch(provider::Container& container);

// The share record the room watches: a participant shares whose owner is not the local participant.
ContentShareSnapshot contentShareSnapshotFromSession(const video_room::CallSessionState& session);

}  // namespace korvella::bl
