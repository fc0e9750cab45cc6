// The call side of the client short of media: the errors a call start raises and their texts, the call logger,
// the command service over the engine seam, the rules of each scene, the session start and the hang-up.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "app/pages/video_room/actions/hangup_coordinator.h"
#include "app/pages/video_room/actions/immediate_hangup_closing.h"
#include "app/pages/video_room/scenes/shared/video_room_scene_context.h"
#include "app/routes/src/route_behaviours.h"
#include "app/utils/call/incoming_video_call.h"
#include "video_room/src/domain/call_clock.h"
#include "provider/src/provider.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/call_state_extensions.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "video_room/src/domain/call_session.h"
#include "video_room/src/engine/audio_video_engine.h"

namespace korvella::router {
class Router;
}

namespace korvella::call {

using Json = nlohmann::ordered_json;
using routes::VideoRoomEntryMode;
using routes::VideoRoomSceneKind;
using routes::VideoRoomSceneRequest;

// ---- Errors of a call start ----

// A failure of the engine's session, by its text code ("chime_no_network", ...).
using CallFailure = video_room::CallFailure;

enum class RoomErrorKind { roomFull, noNet, failed, other };
class RoomError : public std::runtime_error {
 public:
  explicit RoomError(RoomErrorKind kind, std::string text = "room error")
      : std::runtime_error(std::move(text)), kind(kind) {}
  RoomErrorKind kind;
};

enum class MeetingErrorCode { roomFull, strangerMessageRestricted, callEnded, otherMembersInGroupCall };
int meetingErrorCodeValue(MeetingErrorCode code);
std::optional<MeetingErrorCode> meetingErrorCodeFromCode(int code);

// The user's text for a failed start; the first matching rule wins.
QString resolveErrorText(std::exception_ptr error);

// ---- The call logger ----

// "[VideoRoom][key] field=value … message=…" through the shared logger, so its redaction applies.
class VideoRoomLogger {
 public:
  enum class Level { debug, info, warning, error };
  static void log(Level level, const std::string& key, const std::string& message, const Json& fields = Json::object());
  // With the call's identifying fields first.
  static void log(Level level, const std::string& key, const std::string& message,
                  const video_room::VideoRoomLogContext& context, const Json& fields = Json::object());
  static void info(const std::string& key, const std::string& message, const Json& fields = Json::object()) {
    log(Level::info, key, message, fields);
  }
  static void warning(const std::string& key, const std::string& message, const Json& fields = Json::object()) {
    log(Level::warning, key, message, fields);
  }
  static void error(const std::string& key, const std::string& message, const Json& fields = Json::object()) {
    log(Level::error, key, message, fields);
  }
};

// ---- The engine seam and the command service ----


struct HangupRequest {
  std::string targetChannelId;
  LeavingReason reason = LeavingReason::hangUp;
  HangupSource source = HangupSource::system;
  std::optional<std::string> detail;
  std::optional<std::string> requestId;
  bool showCallEndedNotice = true;
  int participantCount = 0;                 // filled by the coordinator
  std::optional<std::string> currentRoomId;  // filled by the coordinator
  bool operator==(const HangupRequest&) const = default;
};


// ---- The closing of an immediate hang-up, the incoming-call overlay, the minimised call ----

void exitMinimize(provider::Container& container);
// Clears the call-room state: no current room, no session.
void resetVideoRoom(provider::Container& container);

// The scene of a room: a community channel, a one-to-one (plain or encrypted) conversation, else a group chat
// (also for an id neither store knows). Read at the moment of the call.
VideoRoomSceneKind resolveVideoRoomSceneKind(provider::Container& container, const std::string& channelId);

// ---- Scene profiles ----

// What differs between a community channel's, a group chat's and a direct message's call: who may enter, how
// the meeting is joined, what follows the join, the reason a hang-up gives and the leave. Stateless; one
// constant instance per kind.
struct HangUpOption {
  QString label;
  LeavingReason value = LeavingReason::hangUp;
  bool operator==(const HangUpOption&) const = default;
};
// The owner of a started group call with others still in it may leave it or end it for everyone; none otherwise.
std::optional<std::vector<HangUpOption>> groupHangUpOptions(const std::string& callMessageId, int participantCount,
                                                            bool isOwner);

class VideoRoomSceneProfile {
 public:
  virtual ~VideoRoomSceneProfile() = default;
  virtual VideoRoomSceneKind kind() const = 0;
  // From what the stores hold now (read, not watched).
  VideoRoomSceneContext buildContext(provider::Container& container, const VideoRoomSceneRequest& request) const;
  // False when the call may not open; the refusal shows its own notice.
  virtual QCoro::Task<bool> checkPreconditions(provider::Container&, std::string) const { co_return true; }
  // Creates the meeting for the one who dials, else joins it; service errors pass unchanged.
  QCoro::Task<chime::JoinInfo> resolveJoinInfo(provider::Container& container, VideoRoomSceneContext context,
                                               bool cameraOn, bool microphoneOn) const;
  virtual QCoro::Task<> onJoined(provider::Container& container, VideoRoomSceneContext context, bool cameraOn,
                                 bool microphoneOn) const = 0;
  // None: the user cancelled.
  virtual QCoro::Task<std::optional<LeavingReason>> resolveHangUpReason(provider::Container& container,
                                                                        VideoRoomSceneContext context) const = 0;
  // `reason` is already the one the service is told.
  QCoro::Task<> onLeave(provider::Container& container, VideoRoomSceneContext context, LeavingReason reason) const;
  // The ways out a hang-up menu offers; none: the plain hang-up.
  virtual std::optional<std::vector<HangUpOption>> useHangUpOptions(provider::Container&,
                                                                    const VideoRoomSceneContext&) const {
    return std::nullopt;
  }
  // The scene's invitation, waited for until it closes; a one-to-one call has none.
  virtual QCoro::Task<> openInvitePage(provider::Container&, VideoRoomSceneContext) const { co_return; }
  // The call page's message button: it closes the call page and opens the conversation, reusing a page of it
  // already in the stack. None for a channel call (it has no such button).
  virtual std::function<void()> onMessage(router::Router*, const std::string&) const { return {}; }
};
class DirectMessageVideoRoomSpec final : public VideoRoomSceneProfile {
 public:
  VideoRoomSceneKind kind() const override { return VideoRoomSceneKind::directMessage; }
  std::function<void()> onMessage(router::Router* router, const std::string& channelId) const override;
  QCoro::Task<> onJoined(provider::Container& container, VideoRoomSceneContext context, bool cameraOn,
                         bool microphoneOn) const override;
  QCoro::Task<std::optional<LeavingReason>> resolveHangUpReason(provider::Container& container,
                                                                VideoRoomSceneContext context) const override;
};
class GroupVideoRoomSpec final : public VideoRoomSceneProfile {
 public:
  VideoRoomSceneKind kind() const override { return VideoRoomSceneKind::group; }
  QCoro::Task<> onJoined(provider::Container& container, VideoRoomSceneContext context, bool cameraOn,
                         bool microphoneOn) const override;
  // The desktop hang-up menu offers leaving or ending itself, so its plain button leaves; elsewhere the options
  // sheet asks, and dismissing it cancels.
  QCoro::Task<std::optional<LeavingReason>> resolveHangUpReason(provider::Container& container,
                                                                VideoRoomSceneContext context) const override;
  std::optional<std::vector<HangUpOption>> useHangUpOptions(provider::Container& container,
                                                            const VideoRoomSceneContext& context) const override;
  // Picks members for a started call; before the call message exists it only logs.
  QCoro::Task<> openInvitePage(provider::Container& container, VideoRoomSceneContext context) const override;
  std::function<void()> onMessage(router::Router* router, const std::string& channelId) const override;
};
// A voice channel: the connect permission, and room under the user limit (10 when the channel sets none).
class ChannelVideoRoomSpec final : public VideoRoomSceneProfile {
 public:
  VideoRoomSceneKind kind() const override { return VideoRoomSceneKind::channel; }
  QCoro::Task<bool> checkPreconditions(provider::Container& container, std::string channelId) const override;
  QCoro::Task<> onJoined(provider::Container&, VideoRoomSceneContext, bool, bool) const override { co_return; }
  QCoro::Task<std::optional<LeavingReason>> resolveHangUpReason(provider::Container&,
                                                                VideoRoomSceneContext) const override {
    co_return LeavingReason::hangUp;
  }
  // The community's invitation: the channel's community, else the one selected on the home screen.
  QCoro::Task<> openInvitePage(provider::Container& container, VideoRoomSceneContext context) const override;
};
const VideoRoomSceneProfile& videoRoomSceneProfileOf(VideoRoomSceneKind kind);

// Why a voice channel refused the user early, and the notice that says so ("Tips", dismissible, for the
// permission; "Prompt", not dismissible, for a full room; each with the one button "I Got It").
enum class SceneRefusal { missingConnectPermission, roomFull };
void showSceneRefusal(SceneRefusal refusal);

struct VideoRoomSceneBinding {
  const VideoRoomSceneProfile* profile = nullptr;
  VideoRoomSceneContext context;
};
// The request's preferred kind, else the stores'; its profile and the context that profile builds.
VideoRoomSceneBinding resolveVideoRoomSceneBinding(provider::Container& container,
                                                   const VideoRoomSceneRequest& request);

// Mode restore, the same room, and a session that is still on its way in or in.
bool canRestoreCurrentVideoRoomSession(const std::optional<std::string>& currentRoomId, VideoRoomEntryMode mode,
                                       std::optional<bl::CallLifecycleState> lifecycle, const std::string& channelId);

// ---- Hang-up and session start ----

class HangupCoordinator {
 public:
  // Leaves the call and clears the session. A second request for a room already being left waits for the first.
  static QCoro::Task<> systemHangUp(provider::Container& container, HangupRequest request);
  static QCoro::Task<> silentCleanup(provider::Container& container, HangupRequest request);
  // The user leaves the call of `channelId` (source user; the scene's reason unless one is given). False when
  // the user cancelled; no scene asks for a reason on the desktop, so it answers true.
  static QCoro::Task<bool> userHangUp(provider::Container& container, std::string channelId,
                                      std::optional<LeavingReason> reason = std::nullopt);
};

// Who may mute, deafen or remove the user in a call, by the sender's user id: in a community channel a member
// holding the matching right there (mute members, deafen members, administrator for a removal); in a group chat
// the call's owner; in a one-to-one call nobody.
std::function<bool(const std::string& senderUserId, video_room::HostAction action)> hostActionCheck(
    provider::Container& container, VideoRoomSceneKind kind, std::string channelId);


// The route the call's audio starts on, as the meeting bridge's device code: a connected headset's, else the
// user's own choice, else the speaker, except a one-to-one voice call, which starts on the earpiece.
std::string audioRouteCode(const bl::AudioDeviceState& audio, bool cameraOn, video_room::RoomType roomType);

class VideoRoomSessionStarter {
 public:
  // Starts the engine session of the request and lets the profile follow the join (its failure only logs);
  // raises when the session does not start. Push-to-talk starts with the microphone off.
  static QCoro::Task<> start(provider::Container& container, VideoRoomSceneRequest request,
                             VideoRoomSceneContext context, const VideoRoomSceneProfile& profile);
};

// What the call side reaches outside itself; unset members take the process's own.
struct VideoRoomPorts {
  std::function<router::Router*()> router;
  std::function<bool()> navigatorMounted;
  std::function<bool()> desktopLayout;
  // Whether the application is in the foreground.
  std::function<bool()> appResumed;
  std::function<bool()> networkDown;
  std::function<void(const QString& text)> warningToast;
  std::function<QCoro::Task<>(std::string channelId, provider::Container& container)> openChannel;
  std::function<void(const std::string& channelId)> consumeIncomingCallAlert;
  std::function<QCoro::Task<>(QString text)> showPermissionNotice;  // microphone first, then camera
  std::shared_ptr<video_room::CallClock> clock;
  // A notice with the single button "I Got It".
  std::function<void(const QString& title, const QString& text, bool dismissible)> noticeDialog;
  std::function<void()> playLeaveSound;
  // The options sheet of a group hang-up off the desktop: the index chosen, none when dismissed.
  std::function<QCoro::Task<std::optional<int>>(QStringList labels)> askHangUpOption;
};
VideoRoomPorts& videoRoomPorts();
VideoRoomPorts videoRoomSeams();

// The hang-up a failed start ends in: the request's room, `notificationEnd`, system, no call-ended notice.
HangupRequest failedStartHangup(const std::string& channelId);

// Starts the session of an accepted opening and turns its failures into the question, the notice or a hang-up.
// `mounted`, when given, tells whether the call page is still shown. Never throws.
QCoro::Task<> initializeVideoRoom(provider::Container& container, Json logContext, VideoRoomSceneRequest request,
                                  const VideoRoomSceneProfile& profile, std::function<bool()> mounted = {});

// The user's headphone mute: preference at once, the channel's capabilities, the running call. A refused
// capabilities update puts the preference back and raises.
QCoro::Task<> toggleMuteHeadphone(provider::Container& container, std::optional<std::string> channelId, bool mute);
// The stored preference.
bool muteHeadphone(provider::Container& container);

}  // namespace korvella::call
