/*
 * Pins the opener's lifecycle: access throws before initialization, and initializing again swaps
 * the container inside the same object.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/pages/home/src/video_room_opener.h"
#include "provider/src/provider.h"

namespace korvella::home {
namespace {

TEST(VideoRoomOpenerTest, FailsUntilInitializedThenKeepsOneInstanceWithTheLatestContainer) {
  try {
    // Needs a process where nothing has initialized the opener yet, since the instance outlives
    // any single test.
    VideoRoomOpener::instance();
    FAIL() << "no error before initialize";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "VideoRoomOpener is not initialized. Call VideoRoomOpener.initialize(ref) first.");
  }
  provider::Container first, second;
  VideoRoomOpener& opener = VideoRoomOpener::initialize(first);
  EXPECT_EQ(&VideoRoomOpener::instance(), &opener);
  EXPECT_EQ(&VideoRoomOpener::initialize(second), &opener);
  EXPECT_EQ(&opener.container(), &second);
}

}  // namespace
}  // namespace korvella::home
