// The decisions of the call page's lifecycle, apart from the page: whether the caller hears the ringback,
// whether a poor-network notice may show again, whether the full-screen card still makes sense, and which
// built-in output a fresh call starts on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/pages/video_room/providers/video_room_session_selectors.h"
#include "data_access_layer/src/models/dm_channel.h"

namespace korvella::call {

struct RingtoneInputs {
  bool isDialing = false;
  bool isGroup = false;
  bool isDmOrPrivate = false;
  bool isIncomingCall = false;
  bool isRestore = false;
  int pendingCallsCount = 0;
  bool hasRemoteParticipants = false;
  bool hasEverConnected = false;
  std::optional<bool> isStopAudio;  // none counts as not stopped only when it is exactly false
  bool isClosing = false;
};
// Only the one who dials a one-to-one call (or rings people outside a group) hears it, and only until
// somebody has answered once; never for a restored or answered call, nor while a hang-up closes.
bool shouldPlayRingtone(const RingtoneInputs& in);
// The decision's fields in their log order, the result last.
nlohmann::ordered_json ringtoneDecisionFields(const RingtoneInputs& in);

// One notice per ten seconds at most: the next is let through once more than nine whole seconds have passed.
class SlowLinkNoticeThrottle {
 public:
  bool admit(std::int64_t nowMs);

 private:
  std::optional<std::int64_t> lastAtMs_;
};

// Leave the full-screen card when fewer than two are in, when nobody but this user has the camera on, or when
// the shown attendee left or turned the camera off.
bool shouldExitFullscreenVideoRoom(const AttendeeMap& attendees, const std::optional<std::string>& fullscreenId,
                                   const std::optional<std::string>& localParticipantId);

// A one-to-one (plain or encrypted) conversation.
bool isDmOrPrivate(const std::optional<models::DmChannelStruct>& dm);
// A shared call and a video call start on the speaker, a one-to-one voice call on the earpiece.
inline bool defaultOutputIsSpeaker(bool dmOrPrivate, bool cameraOn) { return !dmOrPrivate || cameraOn; }

}  // namespace korvella::call
