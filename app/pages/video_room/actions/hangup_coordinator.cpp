/*
 * Turns a snapshot of a hang-up into decisions and keeps no state, so equal input gives equal
 * answers. One test, whether the screen belongs to the target call, feeds both the choice of path
 * and the UI skip. The plan lists the UI phase even when that skip applies, so the two results
 * have to be read together.
 */
#include "app/pages/video_room/actions/hangup_coordinator.h"

namespace korvella::call {

const char* hangupSourceName(HangupSource source) {
  switch (source) {
    case HangupSource::user: return "user";
    case HangupSource::system: return "system";
    case HangupSource::silent: break;
  }
  return "silent";
}

const char* hangupPhaseName(HangupPhase phase) {
  switch (phase) {
    case HangupPhase::preValidation: return "preValidation";
    case HangupPhase::preCleanup: return "preCleanup";
    case HangupPhase::stopScreenShare: return "stopScreenShare";
    case HangupPhase::apiCleanup: return "apiCleanup";
    case HangupPhase::engineCleanup: return "engineCleanup";
    case HangupPhase::uiCleanup: return "uiCleanup";
    case HangupPhase::postCleanup: break;
  }
  return "postCleanup";
}

bool showsTargetCall(const HangupSituation& s) {
  if (s.isCurrentRoom) return true;
  // With no current room, the target's own route counts; once another room is current, the same
  // route gives false.
  return !s.currentRoomExists && s.callRouteInStack && s.callRouteIsTargets;
}

HangupPath chooseHangupPath(const HangupSituation& s) {
  // Tested first, so even a user's endCall takes the ordinary path when the target is not on
  // screen.
  if (!showsTargetCall(s)) return HangupPath::ordinary;
  if (s.source == HangupSource::user && s.reason == LeavingReason::endCall) return HangupPath::immediate;
  if (s.source == HangupSource::system && s.reason == LeavingReason::notificationEnd) return HangupPath::passive;
  return HangupPath::ordinary;
}

HangupPlan planHangup(const HangupSituation& s) {
  using P = HangupPhase;
  HangupPlan plan;
  plan.path = chooseHangupPath(s);
  switch (plan.path) {
    case HangupPath::immediate:
      plan.phases = {P::preValidation, P::preCleanup, P::stopScreenShare, P::uiCleanup,
                     P::apiCleanup,    P::engineCleanup, P::postCleanup};
      // Index 4 is apiCleanup, so the screen closes before the service is told. Reordering the
      // phases means recounting this.
      plan.background = 4;
      return plan;
    case HangupPath::passive:
      plan.phases = {P::preValidation, P::preCleanup, P::stopScreenShare, P::apiCleanup,
                     P::uiCleanup,     P::engineCleanup, P::postCleanup};
      // Here apiCleanup stays ahead of the boundary; index 5 leaves engineCleanup and postCleanup.
      plan.background = 5;
      return plan;
    case HangupPath::ordinary: break;
  }
  // A user's endCall gets here only for a call not on screen.
  if (s.source != HangupSource::user || s.reason == LeavingReason::endCall)
    plan.phases = {P::preValidation, P::preCleanup, P::stopScreenShare, P::apiCleanup,
                   P::engineCleanup, P::uiCleanup,  P::postCleanup};
  else  // the user leaves a call that goes on: out of the engine and the screen first, the service after
    plan.phases = {P::preValidation, P::preCleanup, P::stopScreenShare, P::engineCleanup,
                   P::uiCleanup,     P::apiCleanup, P::postCleanup};
  plan.background = plan.phases.size();
  return plan;
}

std::optional<std::string> uiCleanupSkip(const HangupSituation& s) {
  // Silent wins over the room test, so it is the reason given when both apply.
  if (s.source == HangupSource::silent) return kSkipSilent;
  if (!showsTargetCall(s)) return kSkipNotCurrentRoom;
  return std::nullopt;
}

LeavingReason normalizedLeaveReason(routes::VideoRoomSceneKind kind, LeavingReason reason, int participantCount) {
  // Must precede the room test, which would turn a direct message's notificationEnd into endCall.
  if (reason == LeavingReason::notificationEnd) return reason;
  // In a shared room a count of 2 keeps the reason, while 1 or 0 gives endCall.
  if (kind != routes::VideoRoomSceneKind::directMessage && participantCount > 1) return reason;
  return LeavingReason::endCall;
}

}  // namespace korvella::call
