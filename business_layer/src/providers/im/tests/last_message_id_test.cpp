// The gap-free history register and the direct-message catch-up records, on
// user 42's real boxes.
#include <limits>
#include "business_layer/src/providers/im/tests/im_test_support.h"

#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using testing::ImTest;

// The static set helper runs LastMessageId::set to its end inside run, so the next expectation
// reads the result and not a write still under way. Its options default to none, which is the
// plain, unforced path.
class LastMessageIdTest : public ImTest {
 protected:
  static void set(const std::string& id, int64_t msg, LastMessageId::SetOptions o = {}) {
    run([&] { return LastMessageId::set(id, msg, o); });
  }
};

TEST_F(LastMessageIdTest, ADirectMessageBeforeTheListTimeIsSavedLeavesTheId) {
  useCommunityChannels();
  // Both channels are completed at 100 first, so completion cannot be what holds an id back below.
  // The missing list time is then the one difference that stops 77 while 9001 moves to 200.
  LastMessageId::setCompleted("77", 100);
  LastMessageId::setCompleted("9001", 100);
  korvella::testing::LogCapture log;
  set("77", 200);
  set("9001", 200);
  EXPECT_EQ(LastMessageId::get("77"), 100);
  EXPECT_TRUE(log.contains("lastMessageId: dmOfflineCompleted 为 false, 77 - 200"));
  EXPECT_EQ(LastMessageId::get("9001"), 200) << "a community channel passes that step";

  setDmListTime(1700000000);
  set("77", 200);
  EXPECT_EQ(LastMessageId::get("77"), 200);
  EXPECT_EQ(getDmListTime(), 1700000000);
}

TEST_F(LastMessageIdTest, OnlyCompletedChannelsMoveUnlessForcedAndNothingEverLowersButSetCompleted) {
  useCommunityChannels();
  LastMessageId::setCompleted("9001", 100);
  LastMessageId::initialize();  // a new connection: 9001's catch-up not done yet
  korvella::testing::LogCapture log;
  set("9001", 150);
  // initialize clears the completion but keeps the stored id, so 9001 still reads 100 while a
  // plain set of 150 is refused.
  EXPECT_EQ(LastMessageId::get("9001"), 100) << "an incomplete community channel keeps its id";
  EXPECT_TRUE(log.contains("lastMessageId: 未完成, 9001 - 150"));
  set("9001", 150, {.isLatest = true});
  EXPECT_EQ(LastMessageId::get("9001"), 100) << "isLatest completes only channels without an id";

  set("9002", 40, {.isLatest = true});
  EXPECT_EQ(LastMessageId::get("9002"), 40) << "isLatest without a stored id stores";
  EXPECT_TRUE(LastMessageId::isCompleted("9002"));

  set("9001", 90, {.force = true});
  EXPECT_EQ(LastMessageId::get("9001"), 100) << "force never lowers";
  set("9001", 120, {.force = true});
  EXPECT_EQ(LastMessageId::get("9001"), 120);
  set("9002", 30);
  // 9002 is complete and holds 40, so 30 is turned down for being lower and not for a catch-up
  // still open.
  EXPECT_EQ(LastMessageId::get("9002"), 40);
  LastMessageId::setCompleted("9002", 10);
  EXPECT_EQ(LastMessageId::get("9002"), 10) << "setCompleted lowers";

  LastMessageId::remove("9002");
  EXPECT_EQ(LastMessageId::get("9002"), std::nullopt);
  EXPECT_FALSE(LastMessageId::isCompleted("9002"));
}

// An id dated far ahead (2^63-1 is some 70 years on) as the newest id would make every catch-up ask for the
// messages after it; one a few hours ahead is a clock apart and still counts.
TEST_F(LastMessageIdTest, AnIdDatedBeyondTheServiceClockNeverBecomesTheNewest) {
  useCommunityChannels();
  const int64_t farAhead = std::numeric_limits<int64_t>::max();
  // 3 * 3600'000 is three hours in milliseconds, and the id is built from that moment, so its own
  // timestamp lies three hours after the service's clock.
  const int64_t hoursAhead = models::Snowflake::generateIdAtMs(models::SystemTime::instance().nowMs() + 3 * 3600'000);
  LastMessageId::setCompleted("9001", 100);
  korvella::testing::LogCapture log;
  set("9001", farAhead);
  set("9001", farAhead, {.force = true});
  EXPECT_EQ(LastMessageId::get("9001"), 100);
  EXPECT_TRUE(log.contains("lastMessageId: id dated beyond the service's clock, 9001 - " + std::to_string(farAhead)));
  // setCompleted may lower an id, but the limit on far-off dates binds it too, so 100 stays.
  LastMessageId::setCompleted("9001", farAhead);
  EXPECT_EQ(LastMessageId::get("9001"), 100);
  set("9001", hoursAhead);
  EXPECT_EQ(LastMessageId::get("9001"), hoursAhead);

  // One an older build kept reads as none, so the catch-up starts from the read state again.
  run([&] { return boxes::Boxes::lastMessageId.put("9002", boxes::BigInt{farAhead}); });
  // The value went straight into the box, past the checks of set and setCompleted. The limit
  // therefore has to hold on reading as well.
  EXPECT_EQ(LastMessageId::get("9002"), std::nullopt);
}

TEST_F(LastMessageIdTest, MaxTimeIsTheCreationSecondOfTheLargestStoredId) {
  const int64_t id = models::Snowflake::generateIdAtMs(1750000123456);
  LastMessageId::setCompleted("1", 0);
  EXPECT_EQ(LastMessageId::maxTime({"1", "2"}), 0) << "an entry 0 and a channel without one";
  LastMessageId::setCompleted("2", id);
  // A snowflake carries its milliseconds above the low 22 bits, so taking off 5000 << 22 gives an
  // id five seconds older. Channel 3 comes last in the list yet must not win: the result is
  // 1750000123456 ms cut down to 1750000123 s.
  LastMessageId::setCompleted("3", id - (int64_t(5000) << 22));
  EXPECT_EQ(LastMessageId::maxTime({"1", "2", "3"}), 1750000123);
  EXPECT_EQ(LastMessageId::maxTime({}), 0);
}

TEST_F(LastMessageIdTest, SetCompletedForADirectMessageLeavesTheNeedUpdateList) {
  run([] { return setNeedUpdateDmIdList({"5", "6", "7"}); });
  // The third argument says that the channel is a direct message, and only then is it taken off
  // the list. No id is needed for that, and 5 and 7 keep their order.
  LastMessageId::setCompleted("6", std::nullopt, true);
  EXPECT_EQ(getNeedUpdateDmIdList(), (std::vector<std::string>{"5", "7"}));
  LastMessageId::setCompleted("5");
  EXPECT_EQ(getNeedUpdateDmIdList(), (std::vector<std::string>{"5", "7"})) << "not a direct message";
}

}  // namespace
}  // namespace korvella::bl
