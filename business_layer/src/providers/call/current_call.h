// The current call as the screens watch it. Two providers hold state, written only by the call command service
// and by the hang-up flow (which stamps the recent local leave): the session and the pending outgoing calls.
// The others derive single facts from the session, so a screen element rebuilds only for what it shows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "provider/src/provider.h"
#include "video_room/src/domain/call_session.h"

namespace korvella::bl {

using CallLifecycleState = video_room::CallLifecycleState;
using CallParticipant = video_room::CallParticipant;
using CallSessionState = video_room::CallSessionState;
using RecentLocalLeave = video_room::RecentLocalLeave;

// Starts as the idle session; the command service puts it back after every call.
class CurrentCallSession : public provider::Notifier<CallSessionState> {
 public:
  using State = CallSessionState;
  State build(provider::Ref&) override { return CallSessionState::idle(); }
  template <class F>
  void update(F change) {
    setStateForced(change(state()));
  }
};
extern const provider::NotifierProvider<CurrentCallSession> currentCallSessionProvider;

class CurrentPendingCalls : public provider::Notifier<video_room::PendingCalls> {
 public:
  using State = video_room::PendingCalls;
  State build(provider::Ref&) override { return {}; }
  void set(State calls) { setState(std::move(calls)); }
};
extern const provider::NotifierProvider<CurrentPendingCalls> currentPendingCallsProvider;

// The session's room, none while it is empty.
extern const provider::Provider<std::optional<std::string>> currentRoomIdProvider;
extern const provider::Provider<std::vector<CallParticipant>> currentCallParticipantsProvider;
extern const provider::Provider<int> currentCallParticipantCountProvider;
extern const provider::Provider<std::optional<std::string>> currentLocalParticipantIdProvider;
// By attendee id and by user id: the first such participant.
extern const provider::ProviderFamily<std::optional<CallParticipant>, std::string> currentCallParticipantProvider;
extern const provider::ProviderFamily<std::optional<CallParticipant>, std::string>
    currentCallParticipantByUserIdProvider;
extern const provider::Provider<std::optional<CallParticipant>> currentLocalParticipantProvider;
// The participant as the older call screens read it; null for none.
extern const provider::ProviderFamily<std::shared_ptr<const video_room::AttendeeModel>, std::string>
    currentAttendeeModelProvider;
extern const provider::ProviderFamily<std::shared_ptr<const video_room::AttendeeModel>, std::string>
    currentAttendeeModelByUserIdProvider;
// The first screen share in the engine's order.
extern const provider::Provider<std::shared_ptr<const video_room::AttendeeModel>> currentContentShareAttendeeProvider;
extern const provider::Provider<std::map<std::string, bool>> contentSharePausedProvider;
// Changes only when that participant's talking flag changes.
extern const provider::ProviderFamily<bool, std::string> currentParticipantSpeakingProvider;
// "" is no participant (false).
extern const provider::ProviderFamily<bool, std::string> currentParticipantCameraOnProvider;
extern const provider::Provider<bool> currentMyCameraOnProvider;
extern const provider::Provider<bool> currentCallConnectedProvider;

// Puts a room into the current session (the room's own records stay); for staging a running call.
void stageCurrentCallRoom(provider::Container& container, const std::optional<std::string>& roomId);

}  // namespace korvella::bl
