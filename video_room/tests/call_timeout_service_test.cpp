// Pending outgoing calls, the stop-call-audio flag and the automatic leave, on a clock the test moves.
#include <gtest/gtest.h>

#include "video_room/src/application/call_timeout_service.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::video_room {
namespace {

using namespace std::chrono_literals;

// Drives CallTimeoutService with a clock that moves when a test advances it, so each limit can be
// met to the second. The service answers through three callbacks, which store leaves, pending-call
// reports and stop flags in vectors. Those vectors are declared before the service whose callbacks
// write to them.
struct Timeouts {
  std::shared_ptr<testing::ManualClock> clock = std::make_shared<testing::ManualClock>();
  std::vector<std::string> leaves;
  std::vector<PendingCalls> reports;
  std::vector<bool> stopFlags;
  CallTimeoutService service{
      {[this](const std::string& id) { leaves.push_back(id); }, [this](const PendingCalls& p) { reports.push_back(p); },
       [this](bool v) { stopFlags.push_back(v); }},
      clock};
};

TEST(CallTimeouts, LeavePolicy) {
  struct Case {
    const char* name;
    int count;
    bool connected;
    std::optional<std::string> local;
    bool timerRuns;
    bool leavesAtOnce;
  };
  // The timer needs a local id and either a lone participant or a lost connection. A count of zero
  // with an id leaves at once, without the clock moving.
  const Case cases[] = {
      {"alone", 1, true, "me", true, false},
      {"alone without id", 1, true, std::nullopt, false, false},
      {"full room", 2, true, "me", false, false},
      {"offline in a full room", 3, false, "me", true, false},
      {"offline without id", 3, false, std::nullopt, false, false},
      {"empty with id", 0, true, "me", false, true},
      {"empty without id", 0, true, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    Timeouts t;
    t.service.syncLeavePolicy(c.count, c.connected, c.local);
    EXPECT_EQ(t.service.leaveTimerRunning(), c.timerRuns) << c.name;
    EXPECT_EQ(t.leaves.size(), c.leavesAtOnce ? 1u : 0u) << c.name;
  }
}

TEST(CallTimeouts, AloneForAMinuteLeavesOnceCountedFromTheFirstEvaluation) {
  Timeouts t;
  t.service.syncLeavePolicy(1, true, "me");
  t.clock->advance(30s);
  t.service.syncLeavePolicy(1, true, "me");  // does not restart
  // 30 and 29 seconds make 59, so nothing happens yet. The next second completes 60 from the first
  // call, though it is only 30 from the second.
  t.clock->advance(29s);
  EXPECT_TRUE(t.leaves.empty());
  t.clock->advance(1s);
  EXPECT_EQ(t.leaves, std::vector<std::string>{"me"});
  EXPECT_FALSE(t.service.leaveTimerRunning());
}

TEST(CallTimeouts, ReconnectingDecidesByTheRoom) {
  Timeouts full;
  full.service.syncLeavePolicy(2, false, "me");
  // Back online with two people present, the timer started offline is stopped, so 61 seconds pass
  // without a leave.
  full.service.syncLeavePolicy(2, true, "me");
  full.clock->advance(61s);
  EXPECT_TRUE(full.leaves.empty());
  Timeouts alone;
  alone.service.syncLeavePolicy(1, false, "me");
  alone.clock->advance(40s);
  // Still alone, so the timer runs on: 40 and 20 seconds make the 60. A restart here would leave
  // 40 to go.
  alone.service.syncLeavePolicy(1, true, "me");
  alone.clock->advance(20s);
  EXPECT_EQ(alone.leaves.size(), 1u);
}

TEST(CallTimeouts, PendingCallsExpireSixtySecondsAfterTheirLastSetting) {
  Timeouts t;
  t.service.setPendingCalls({"a"});
  t.clock->advance(30s);
  // Unlike the leave timer, this starts the minute again: the call expires at 30 + 60 = 90 seconds
  // and is still pending at 89.
  t.service.setPendingCalls({"a"});
  t.clock->advance(59s);
  EXPECT_EQ(t.service.pendingCalls().count("a"), 1u);
  EXPECT_TRUE(t.stopFlags.empty());
  t.clock->advance(1s);
  EXPECT_TRUE(t.service.pendingCalls().empty());
  EXPECT_EQ(t.stopFlags, std::vector<bool>{true});
  EXPECT_TRUE(t.reports.back().empty());
  EXPECT_FALSE(t.service.checkTimerRunning());
}

TEST(CallTimeouts, OneInviteeJoiningSilencesTheRingButTheOtherStays) {
  Timeouts t;
  t.service.setPendingCalls({"a", "b"});
  // "me" was not pending and is ignored, while removing "a" is enough to raise the stop flag.
  t.service.prunePendingCalls({"a", "me"});
  EXPECT_EQ(t.service.pendingCalls().size(), 1u);
  EXPECT_EQ(t.service.pendingCalls().count("b"), 1u);
  EXPECT_TRUE(t.service.isStopCallAudio());
  EXPECT_TRUE(t.service.checkTimerRunning());
  const size_t reports = t.reports.size();
  t.service.prunePendingCalls({"zz"});
  EXPECT_EQ(t.reports.size(), reports) << "nothing changed, nothing reported";
}

TEST(CallTimeouts, ClearingNothingKeepsTheRing) {
  Timeouts t;
  t.service.clearPendingCalls();
  EXPECT_FALSE(t.service.isStopCallAudio());
  EXPECT_TRUE(t.reports.empty());
  t.service.setPendingCalls({"a"});
  t.service.resetForSession();
  EXPECT_EQ(t.service.pendingCalls().size(), 1u) << "pending calls survive a new session";
  t.service.clearPendingCalls();
  EXPECT_TRUE(t.service.isStopCallAudio());
  EXPECT_FALSE(t.service.checkTimerRunning());
  t.service.resetForSession();
  // True comes from the clear and false from the last reset. The earlier reset reported nothing,
  // as the flag was already false.
  EXPECT_EQ(t.stopFlags, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace korvella::video_room
