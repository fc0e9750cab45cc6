/*
 * Checks, as tables, the decisions taken when a call is left: which path and phase order a hang-up
 * follows, whether the call screen closes, which reason is told, and how repeated hang-ups are
 * held off. A HangupSituation joins who asks and why with four flags: whether the target is the
 * current room, whether there is a current room, whether a call route is open, and whether that
 * route is the target's. planHangup turns it into ordered phases, and uiCleanupSkip reads the same
 * situation to decide about the screen. Three small builders produce the common situations, so a
 * row shows only source and reason.
 */
#include <gtest/gtest.h>

#include "app/pages/video_room/actions/hangup_coordinator.h"

namespace korvella::call {
namespace {

using P = HangupPhase;
using R = LeavingReason;
using S = HangupSource;
using routes::VideoRoomSceneKind;

// The shown call: the target is the current room.
HangupSituation shown(S source, R reason) { return {source, reason, true, true, true, true}; }
// Another channel is left while the current call keeps running on screen.
HangupSituation elsewhere(S source, R reason) { return {source, reason, false, true, true, false}; }
// A start that failed before any room became current; its route is still in the stack.
HangupSituation failedStart(S source, R reason) { return {source, reason, false, false, true, true}; }

TEST(HangupPlanTest, PathAndPhaseOrderFollowWhoLeavesAndWhy) {
  // The four lists share their first three phases and the last one; only the order of apiCleanup,
  // engineCleanup and uiCleanup differs. Immediate closes the screen first, passive does so right
  // after the API step, and the two ordinary orders differ in whether the API or the engine comes
  // first.
  const std::vector<P> apiFirst{P::preValidation, P::preCleanup, P::stopScreenShare, P::apiCleanup,
                                P::engineCleanup, P::uiCleanup,  P::postCleanup};
  const std::vector<P> engineFirst{P::preValidation, P::preCleanup, P::stopScreenShare, P::engineCleanup,
                                   P::uiCleanup,     P::apiCleanup, P::postCleanup};
  const std::vector<P> immediate{P::preValidation, P::preCleanup,    P::stopScreenShare, P::uiCleanup,
                                 P::apiCleanup,    P::engineCleanup, P::postCleanup};
  const std::vector<P> passive{P::preValidation, P::preCleanup,    P::stopScreenShare, P::apiCleanup,
                               P::uiCleanup,     P::engineCleanup, P::postCleanup};
  // A user's endCall takes the immediate path only when the screen belongs to the target, which a
  // failed start also satisfies; for another channel it falls back to the ordinary one. Within the
  // ordinary path a user's hangUp runs the engine first, while the same reason from the system
  // runs the API first.
  struct Case {
    const char* name;
    HangupSituation situation;
    HangupPath path;
    std::vector<P> phases;
    // An index into the phases. In the immediate list 4 points at apiCleanup, just after
    // uiCleanup, and in the passive list 5 points at engineCleanup, again just after uiCleanup.
    // The ordinary plans have 7, the length of the list, so no phase lies at or beyond it.
    std::size_t background;
  } cases[] = {
      {"user ends the shown call", shown(S::user, R::endCall), HangupPath::immediate, immediate, 4},
      {"user ends a failed start", failedStart(S::user, R::endCall), HangupPath::immediate, immediate, 4},
      {"user ends another channel's call", elsewhere(S::user, R::endCall), HangupPath::ordinary, apiFirst, 7},
      {"call ended remotely", shown(S::system, R::notificationEnd), HangupPath::passive, passive, 5},
      {"remote end of another channel", elsewhere(S::system, R::notificationEnd), HangupPath::ordinary, apiFirst, 7},
      {"user leaves a call that goes on", shown(S::user, R::hangUp), HangupPath::ordinary, engineFirst, 7},
      {"system hang-up", shown(S::system, R::hangUp), HangupPath::ordinary, apiFirst, 7},
      {"silent clean-up", shown(S::silent, R::notificationEnd), HangupPath::ordinary, apiFirst, 7},
      {"displaced", shown(S::system, R::displace), HangupPath::ordinary, apiFirst, 7},
  };
  for (const auto& c : cases) {
    const HangupPlan plan = planHangup(c.situation);
    EXPECT_EQ(plan.path, c.path) << c.name;
    EXPECT_EQ(plan.phases, c.phases) << c.name;
    EXPECT_EQ(plan.background, c.background) << c.name;
  }
}

TEST(HangupPlanTest, TheScreenClosesOnlyWhenItShowsTheTargetsCall) {
  struct Case {
    const char* name;
    HangupSituation situation;
    // Empty means that the screen is closed; otherwise it holds the reason for leaving it open.
    // Silent skips even for the shown call. A failed start has no current room, yet its screen
    // closes because the open route is the target's.
    std::optional<std::string> skip;
  } cases[] = {
      {"shown call, user", shown(S::user, R::hangUp), std::nullopt},
      {"shown call, system", shown(S::system, R::kicked), std::nullopt},
      {"silent", shown(S::silent, R::hangUp), kSkipSilent},
      {"failed start", failedStart(S::system, R::notificationEnd), std::nullopt},
      // The running call of another room stays on screen whoever asks.
      {"other channel, user", elsewhere(S::user, R::hangUp), kSkipNotCurrentRoom},
      {"other channel, system", elsewhere(S::system, R::hangUp), kSkipNotCurrentRoom},
      {"route of another channel, no room", {S::user, R::hangUp, false, false, true, false}, kSkipNotCurrentRoom},
      {"no room, no route", {S::user, R::hangUp, false, false, false, false}, kSkipNotCurrentRoom},
  };
  for (const auto& c : cases) EXPECT_EQ(uiCleanupSkip(c.situation), c.skip) << c.name;
}

TEST(HangupPlanTest, OneToOneCallsAndTheLastOneOutEndTheCall) {
  // A one-to-one call turns hangUp and networkIssues into endCall whatever the count of 2 says.
  // Groups and channels do so only at a count of 1 or 0, so a group of 3 keeps hangUp.
  // notificationEnd passes through unchanged in both, even at a count of 1.
  struct Case {
    VideoRoomSceneKind kind;
    R reason;
    int count;
    R told;
  } cases[] = {
      {VideoRoomSceneKind::directMessage, R::hangUp, 2, R::endCall},
      {VideoRoomSceneKind::directMessage, R::notificationEnd, 2, R::notificationEnd},
      {VideoRoomSceneKind::directMessage, R::networkIssues, 2, R::endCall},
      {VideoRoomSceneKind::group, R::hangUp, 3, R::hangUp},
      {VideoRoomSceneKind::group, R::hangUp, 1, R::endCall},
      {VideoRoomSceneKind::channel, R::kicked, 2, R::kicked},
      {VideoRoomSceneKind::channel, R::hangUp, 0, R::endCall},
      {VideoRoomSceneKind::channel, R::notificationEnd, 1, R::notificationEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(normalizedLeaveReason(c.kind, c.reason, c.count), c.told)
        << static_cast<int>(c.kind) << " " << static_cast<int>(c.reason) << " " << c.count;
}

TEST(HangupGuardTest, AKeyIsHeldUntilCompleted) {
  HangupGuard guard;
  guard.markInFlight("7");
  EXPECT_TRUE(guard.isInFlight("7"));
  // Keys are compared whole: "7" in flight does not hold back "notification_end_7", so the two can
  // run side by side.
  EXPECT_FALSE(guard.isInFlight("notification_end_7"));
  guard.markCompleted("7");
  EXPECT_FALSE(guard.isInFlight("7"));
}

}  // namespace
}  // namespace korvella::call
