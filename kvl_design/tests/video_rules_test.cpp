// The video controls' decisions: position texts, seeks, muting, the end and the full-screen orientations.
#include <gtest/gtest.h>

#include "kvl_design/src/components/viewer/video_rules.h"

namespace korvella::design::video {
namespace {

using namespace std::chrono;

// Builds playback states and checks the pure decisions made from them: the position text, seek
// targets, muting, the end and the full-screen orientations. No player is involved, so what must
// last between calls, such as the volume before muting, is handed back in by the caller.
VideoValue value(Micros duration, Micros position, bool initialized = true) {
  VideoValue v;
  v.duration = duration;
  v.position = position;
  v.initialized = initialized;
  return v;
}

// The duration picks the format for both halves, so 12 seconds of an hour-long video reads
// 00:00:12. The fallback duration counts just until the video is initialised.
TEST(VideoRules, PositionText) {
  struct Case {
    const char* name;
    VideoValue v;
    std::optional<Micros> fallback;
    const char* text;
  };
  const Case cases[] = {
      {"over an hour", value(hours(1) + minutes(2) + seconds(5), seconds(12)), {}, "00:00:12/01:02:05"},
      {"under an hour", value(seconds(75), seconds(12)), {}, "00:12/01:15"},
      {"no controller", value(Micros(0), Micros(0), false), {}, "00:00/00:00"},
      {"not initialised: the fallback", value(Micros(0), Micros(0), false), seconds(90), "00:00/01:30"},
      {"initialised: its own duration", value(seconds(30), seconds(1)), seconds(90), "00:01/00:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(positionText(c.v, c.fallback).toStdString(), c.text) << c.name;
}

TEST(VideoRules, SeeksStayInsideTheVideo) {
  EXPECT_EQ(seekTarget(value(seconds(60), seconds(4)), seconds(-10)), Micros(0));
  EXPECT_EQ(seekTarget(value(seconds(60), seconds(55)), seconds(10)), seconds(60));
  EXPECT_EQ(seekTarget(value(seconds(60), seconds(20)), seconds(10)), seconds(30));
  // The last two arguments are a place along a bar and its width: 50 of 200 is a quarter of 60 s,
  // so 15 s. Places beyond either end are clamped.
  EXPECT_EQ(relativePosition(value(seconds(60), Micros(0)), -20, 200), Micros(0));
  EXPECT_EQ(relativePosition(value(seconds(60), Micros(0)), 260, 200), seconds(60));
  EXPECT_EQ(relativePosition(value(seconds(60), Micros(0)), 50, 200), seconds(15));
}

// Unmuting needs the remembered volume from the muting step; with none, it goes to 0.5.
TEST(VideoRules, MuteRestoresTheVolume) {
  const MuteStep muted = toggleMute(0.8, std::nullopt);
  EXPECT_EQ(muted.volume, 0);
  const MuteStep back = toggleMute(muted.volume, muted.remembered);
  EXPECT_EQ(back.volume, 0.8);
  EXPECT_EQ(toggleMute(0, std::nullopt).volume, 0.5);
}

TEST(VideoRules, EndAndPlayedFraction) {
  EXPECT_FALSE(hasEnded(value(seconds(10), Micros(0))));
  EXPECT_TRUE(hasEnded(value(seconds(10), seconds(10))));
  EXPECT_FALSE(hasEnded(value(seconds(10), seconds(9))));
  EXPECT_EQ(playedFraction(value(seconds(10), seconds(5), false), {}), 0);
  EXPECT_DOUBLE_EQ(playedFraction(value(seconds(10), seconds(5)), {}), 0.5);
  // A given second argument replaces the video's own position: 2 of 10 s is 0.2.
  EXPECT_DOUBLE_EQ(playedFraction(value(seconds(10), seconds(5)), seconds(2)), 0.2);
  EXPECT_DOUBLE_EQ(playedFraction(value(seconds(10), seconds(12)), {}), 1.0);
}

// Equal or zero sizes favour neither direction, so all four orientations are allowed.
TEST(VideoRules, FullScreenOrientations) {
  using O = Orientation;
  EXPECT_EQ(fullScreenOrientations(1920, 1080), (std::vector<O>{O::landscapeLeft, O::landscapeRight}));
  EXPECT_EQ(fullScreenOrientations(1080, 1920), (std::vector<O>{O::portraitUp, O::portraitDown}));
  EXPECT_EQ(fullScreenOrientations(0, 0).size(), 4u);
  EXPECT_EQ(fullScreenOrientations(500, 500).size(), 4u);
}

}  // namespace
}  // namespace korvella::design::video
