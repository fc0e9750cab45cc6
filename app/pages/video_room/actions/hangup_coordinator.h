// The decisions of leaving a call: which phases run in which order, whether the call screen closes, the
// reason the service is told, and the keys of hang-ups still running.
#pragma once

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/routes/src/route_behaviours.h"
#include "business_layer/src/providers/call/leaving_reason.h"

namespace korvella::call {

enum class HangupSource { user, system, silent };
const char* hangupSourceName(HangupSource source);

enum class HangupPhase { preValidation, preCleanup, stopScreenShare, apiCleanup, engineCleanup, uiCleanup, postCleanup };
const char* hangupPhaseName(HangupPhase phase);

enum class PhaseResultKind { success, skipped, failed };
struct PhaseResult {
  PhaseResultKind kind = PhaseResultKind::success;
  std::string reason;  // of a skip
  std::exception_ptr error;
  static PhaseResult success() { return {}; }
  static PhaseResult skipped(std::string why) { return {PhaseResultKind::skipped, std::move(why), nullptr}; }
  static PhaseResult failed(std::exception_ptr e) { return {PhaseResultKind::failed, {}, std::move(e)}; }
};

// The skip reasons.
inline constexpr const char* kSkipEmptyChannel = "empty channelId";
inline constexpr const char* kSkipNotCurrentRoom = "not current room";
inline constexpr const char* kSkipScreenShareInactive = "screen share not active";
inline constexpr const char* kSkipDisplaced = "displaced local session";
inline constexpr const char* kSkipSilent = "silent mode";

// Where the hang-up stands when it starts.
struct HangupSituation {
  HangupSource source = HangupSource::system;
  LeavingReason reason = LeavingReason::hangUp;
  bool isCurrentRoom = false;
  bool currentRoomExists = false;
  // A call route is in the navigator's stack.
  bool callRouteInStack = false;
  // The route in the stack is this target's (a start that failed before a room became current).
  bool callRouteIsTargets = false;
};

// Whether the call screen on show is the target's. A hang-up of another channel must never close the screen
// of the call that keeps running: a route in the stack counts only while no other room is current.
bool showsTargetCall(const HangupSituation& s);

enum class HangupPath { immediate, passive, ordinary };
HangupPath chooseHangupPath(const HangupSituation& s);
// The phases of a path in order; for the two close paths, those before `background` run with the caller's
// reference and the others with the application-wide one (they outlive the call screen).
struct HangupPlan {
  HangupPath path = HangupPath::ordinary;
  std::vector<HangupPhase> phases;
  std::size_t background = 0;  // index of the first background phase; phases.size() for none
};
HangupPlan planHangup(const HangupSituation& s);

// None when the call screen closes; else why the UI phase is skipped.
std::optional<std::string> uiCleanupSkip(const HangupSituation& s);

// What the service is told: a one-to-one call, or the last one out of a shared call, ends the call.
LeavingReason normalizedLeaveReason(routes::VideoRoomSceneKind kind, LeavingReason reason, int participantCount);

// Keys of hang-ups in flight; a second request with the same key is a no-op while the first runs.
class HangupGuard {
 public:
  bool isInFlight(const std::string& key) const { return keys_.contains(key); }
  void markInFlight(const std::string& key) { keys_.insert(key); }
  void markCompleted(const std::string& key) { keys_.erase(key); }

 private:
  std::set<std::string> keys_;
};

}  // namespace korvella::call
