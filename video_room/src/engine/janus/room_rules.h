// The gateway room's decisions, kept apart from the media so each can be checked on its own: what the capture
// asks for, the sending limits, when the microphone sends, how a configured event changes an attendee, what a
// reconnect sync keeps, and how long a join waits for the socket.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "video_room/src/domain/call_clock.h"
#include "video_room/src/engine/attendee_table.h"
#include "video_room/src/domain/call_session.h"
#include "video_room/src/gateway/media_track_constraints.h"
#include "video_room/src/gateway/signaling_messages.h"
#include "video_room/src/rtc/rtc.h"

namespace korvella::video_room::janus {

struct CapturePermissions {
  bool microphone = true;
  bool camera = true;
  bool operator==(const CapturePermissions&) const = default;
};

// "audio" when the microphone is granted; "video" when the camera is granted: its constraints with the camera on,
// null with it off.
ConstraintsJson captureRequest(const std::optional<MediaTrackConstraints>& audio,
                               const std::optional<MediaTrackConstraints>& video, CapturePermissions permissions,
                               bool cameraOn);

// Every video encoding is capped at this; audio runs at the chosen bitrate.
inline constexpr int kVideoMaxBitrate = 250000;
inline constexpr int kVideoMaxFrameRate = 24;

std::optional<int> resolveAudioBitrate(std::optional<int> given, bool useLastValueIfNull, std::optional<int> stored);
// A sender without encodings gets one default encoding first.
rtc::RtpParameters withSendingLimits(rtc::RtpParameters parameters, const std::string& trackKind,
                                     std::optional<int> audioBitrateKbps);

// The microphone rule: the local audio tracks send only with the microphone on, not muted by a host and not in
// push-to-talk mode; in that mode they send while the talk key is held, whatever the microphone and mute (a
// mute's late reply must not silence a held key).
bool microphoneSends(bool microphone, bool mutedByHost, bool pushToTalk, bool talkKeyHeld);

// The reply's joined time is in seconds; 0 means the gateway did not say.
std::int64_t localJoinedTime(std::int64_t replySeconds, std::int64_t nowMs);

struct ConfiguredOutcome {
  Attendee attendee;
  bool subscribe = false;         // it had nothing on and turned something on without a connection
  bool dropSubscription = false;  // it publishes nothing now
};
ConfiguredOutcome applyConfigured(const Attendee& current, const VideoRoomPluginConfigured& event, std::int64_t nowMs);

// A feed is subscribed unless it is our own or a subscription to it exists or is being set up.
bool needsSubscription(const std::string& id, const std::optional<std::string>& localId, const Attendee* entry);

struct InputSwitch {
  bool camera = false;
  bool microphone = false;
  bool changed = false;
  bool cameraTurnedOn = false;
  bool cameraTurnedOff = false;
};
InputSwitch resolveInputSwitch(std::optional<bool> camera, std::optional<bool> microphone,
                               const AttendeeExternals& current);

struct SyncPlan {
  std::vector<std::string> kept;     // in both: the gateway's record with our media
  std::vector<std::string> left;     // only ours: gone meanwhile
  std::vector<std::string> arrived;  // only the gateway's: new
};
SyncPlan planSync(const AttendeeTable<Attendee>& old, const AttendeeTable<Attendee>& now);

// One user, one entry: the entry being processed wins over other ids of the same user.
struct DuplicateSplit {
  AttendeeTable<Attendee> kept;
  std::vector<Attendee> dropped;
};
DuplicateSplit splitDuplicates(const AttendeeTable<Attendee>& table, const Attendee& processed);

// The join reply's attendee list: a known entry takes the listed talking, mute and devices and stops counting as a
// publisher; an unknown one goes in as listed.
void mergeJoinedAttendees(AttendeeTable<Attendee>& table, const std::vector<Attendee>& listed);

// A joining attendee keeps what we already hold for it: its media, connection, handle and joined time.
Attendee mergeNewAttendee(const Attendee* known, const Attendee& announced);

// An unknown session (458) or handle (459) after a reconnect: the room must join in full.
bool sessionLost(const JanusError& error);

// The join waits for the socket this often, and no longer than the socket's own handshake allows.
inline constexpr std::chrono::milliseconds kJoinRetryPeriod{500};
inline constexpr std::chrono::milliseconds kJoinRetryLimit{15000};
bool joinRetryAllowed(std::chrono::milliseconds waited);

// Waits until `connected` holds, looking every 500 ms. Fails with "VideoRoom not initialized" as soon as
// `released` holds (the room was disposed meanwhile), and with "janus_join_failed" once the socket's handshake
// time has passed.
QCoro::Task<> waitForSocket(CallClock& clock, std::function<bool()> connected, std::function<bool()> released);

inline constexpr const char* kRoomNotInitialized = "VideoRoom not initialized";

}  // namespace korvella::video_room::janus
