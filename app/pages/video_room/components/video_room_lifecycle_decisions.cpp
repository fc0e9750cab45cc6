/*
 * Works out the lifecycle answers from plain values passed in; only the slow-link throttle keeps
 * state, the time of the last notice it let through.
 */
#include "app/pages/video_room/components/video_room_lifecycle_decisions.h"

namespace korvella::call {

bool shouldPlayRingtone(const RingtoneInputs& in) {
  // One pending call outside a group is enough; in a group pending calls do not count, and a
  // one-to-one call needs none.
  const bool candidate = in.isDmOrPrivate || (in.pendingCallsCount > 0 && !in.isGroup);
  return candidate && in.isDialing && !in.isIncomingCall && !in.isRestore && !in.hasEverConnected &&
         !in.hasRemoteParticipants && in.isStopAudio == false && !in.isClosing;
}

nlohmann::ordered_json ringtoneDecisionFields(const RingtoneInputs& in) {
  return {{"action", "ringtone_decision"},
          {"isDialing", in.isDialing},
          {"isGroup", in.isGroup},
          {"isDmOrPrivate", in.isDmOrPrivate},
          {"isIncomingCall", in.isIncomingCall},
          {"isRestore", in.isRestore},
          {"pendingCallsCount", in.pendingCallsCount},
          {"hasRemoteParticipants", in.hasRemoteParticipants},
          {"hasEverConnected", in.hasEverConnected},
          {"isStopAudio", in.isStopAudio ? nlohmann::ordered_json(*in.isStopAudio) : nlohmann::ordered_json()},
          {"isClosing", in.isClosing},
          {"shouldPlayRingtone", shouldPlayRingtone(in)}};
}

bool SlowLinkNoticeThrottle::admit(std::int64_t nowMs) {
  // Whole seconds are compared: 9999 ms after the last notice gives 9 and is refused, 10000 ms
  // gives 10 and passes. A refusal leaves the stored time alone, so steady events cannot postpone
  // the next notice.
  if (lastAtMs_ && (nowMs - *lastAtMs_) / 1000 <= 9) return false;
  lastAtMs_ = nowMs;
  return true;
}

bool shouldExitFullscreenVideoRoom(const AttendeeMap& attendees, const std::optional<std::string>& fullscreenId,
                                   const std::optional<std::string>& localParticipantId) {
  if (attendees.size() < 2) return true;
  bool remoteCamera = false;
  // Null attendees are skipped. Without a local id every camera counts as remote.
  for (const auto& [id, a] : attendees)
    if (id != localParticipantId && a && a->externals.camera) remoteCamera = true;
  if (!remoteCamera) return true;
  if (!fullscreenId) return false;
  const auto shown = attendees.find(*fullscreenId);
  if (shown == attendees.end()) return true;
  // An attendee present but null keeps the card, as its camera state is unknown.
  return shown->second && !shown->second->externals.camera;
}

bool isDmOrPrivate(const std::optional<models::DmChannelStruct>& dm) {
  return dm && (dm->type == models::ChannelType::directMessage || dm->type == models::ChannelType::crypto);
}

}  // namespace korvella::call
