// The decisions of the video controls and the video player: the position text, relative seeks, muting, the
// end of a video, the full-screen orientations and when the controls hide.
#pragma once

#include <QtCore/QString>

#include <chrono>
#include <optional>
#include <vector>

namespace korvella::design::video {

using Micros = std::chrono::microseconds;

// What the controls read of a video controller's value.
struct VideoValue {
  Micros duration{0};
  Micros position{0};
  bool playing = false;
  bool buffering = false;
  bool initialized = false;
  double volume = 1.0;
  int width = 0, height = 0;
};

// "mm:ss" and "hh:mm:ss" of whole seconds.
QString formatMmSs(Micros d);
QString formatHhMmSs(Micros d);
// "position/duration": the duration is the value's once initialised, else the fallback when given. Under an
// hour both read mm:ss, from an hour on hh:mm:ss.
QString positionText(const VideoValue& v, std::optional<Micros> fallbackDuration);
// The target of a seek by `offset`, kept within 0 and the duration.
Micros seekTarget(const VideoValue& v, Micros offset);
// The volume after a tap on the mute button, and what is remembered for the next unmute.
struct MuteStep {
  double volume = 0;
  std::optional<double> remembered;
};
MuteStep toggleMute(double currentVolume, std::optional<double> remembered);
// Ended: not at 0 and not before the duration.
bool hasEnded(const VideoValue& v);
// The fraction of the bar played (the drag point's when dragging), 0..1; 0 before initialisation.
double playedFraction(const VideoValue& v, std::optional<Micros> dragPosition);
// The relative position of a point on a bar of `width`, clamped to it.
Micros relativePosition(const VideoValue& v, double x, double width);

enum class Orientation { portraitUp, landscapeLeft, portraitDown, landscapeRight };
std::vector<Orientation> fullScreenOrientations(int width, int height);

}  // namespace korvella::design::video
