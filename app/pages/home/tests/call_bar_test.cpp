/*
 * Checks when the call bar shows, when a call counts as still connecting, and how the running time
 * is computed and written.
 */
#include <gtest/gtest.h>

#include "app/pages/home/src/call_bar.h"

namespace korvella::home {
namespace {

TEST(CallBarTest, ShownInACallOutsideAPreview) {
  EXPECT_TRUE(callBarShown(false, std::string("room")));
  EXPECT_FALSE(callBarShown(true, std::string("room")));  // a visitor, even in a call
  // A blank room name counts as no room.
  EXPECT_FALSE(callBarShown(false, std::string(" ")));
  EXPECT_FALSE(callBarShown(false, std::nullopt));
  // A start of 0 is treated like a missing one: the call is still connecting.
  EXPECT_TRUE(callConnecting(std::nullopt));
  EXPECT_TRUE(callConnecting(0));
  EXPECT_FALSE(callConnecting(1));
}

// Times are milliseconds: 60'000 - 1'000 gives 59'000, shown as 00:59, and the hour part appears
// once 3'600'000 is reached. Without a start the last value of 9'000 is ignored.
TEST(CallBarTest, TheCallTimeCountsFromItsStartAndHoldsOnAFutureStart) {
  struct Case {
    std::optional<std::int64_t> start;
    std::int64_t now, last, elapsed;
    const char* text;
  } cases[] = {
      {std::nullopt, 5'000, 9'000, 0, "00:00"},
      {0, 5'000, 9'000, 0, "00:00"},
      {1'000, 60'000, 0, 59'000, "00:59"},
      {0 + 1, 3'599'001, 0, 3'599'000, "59:59"},
      {1, 3'600'001, 0, 3'600'000, "01:00:00"},
      {10'000, 4'000, 0, 0, "00:00"},          // another clock: the start lies ahead
      {10'000, 4'000, 7'000, 7'000, "00:07"},  // ... and the last value stays
  };
  for (const auto& c : cases) {
    const auto elapsed = callElapsed(c.start, c.now, c.last);
    EXPECT_EQ(elapsed, c.elapsed) << c.now;
    EXPECT_EQ(callTimeText(elapsed), QString::fromLatin1(c.text)) << c.now;
  }
}

}  // namespace
}  // namespace korvella::home
