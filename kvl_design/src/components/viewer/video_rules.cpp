/*
 * Turns a snapshot of a video's state into what the controls show or do next. Nothing is kept
 * between calls: the caller passes in the drag point or the remembered volume and stores what
 * comes back. Times stay in microseconds until a text or a fraction is made.
 */
#include "kvl_design/src/components/viewer/video_rules.h"

#include <algorithm>

namespace korvella::design::video {

namespace {
QString two(long long n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }
constexpr Micros kHour = std::chrono::hours(1);
}  // namespace

// Minutes do not wrap at 60, and two() pads without cutting, so 75 minutes read 75:00.
QString formatMmSs(Micros d) {
  const long long s = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  return two(s / 60) + QLatin1Char(':') + two(s % 60);
}

QString formatHhMmSs(Micros d) {
  const long long s = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  return two(s / 3600) + QLatin1Char(':') + two(s / 60 % 60) + QLatin1Char(':') + two(s % 60);
}

QString positionText(const VideoValue& v, std::optional<Micros> fallback) {
  const Micros duration = v.initialized ? v.duration : fallback.value_or(v.duration);
  // The duration alone picks the form, so both halves match: 5 s into a 2 h video reads
  // 00:00:05/02:00:00.
  if (duration < kHour) return formatMmSs(v.position) + QLatin1Char('/') + formatMmSs(duration);
  return formatHhMmSs(v.position) + QLatin1Char('/') + formatHhMmSs(duration);
}

Micros seekTarget(const VideoValue& v, Micros offset) {
  Micros target = v.position + offset;
  if (target < Micros(0)) return Micros(0);
  if (target > v.duration) return v.duration;
  return target;
}

MuteStep toggleMute(double currentVolume, std::optional<double> remembered) {
  // A volume of 0.8 gives {0, 0.8}; the next tap, at 0 with 0.8 remembered, restores 0.8. With
  // nothing remembered the volume becomes 0.5.
  if (currentVolume != 0) return {0, currentVolume};
  return {remembered.value_or(0.5), remembered};
}

// The test against 0 keeps a value that has no duration yet from counting as ended.
bool hasEnded(const VideoValue& v) { return v.position != Micros(0) && v.position >= v.duration; }

double playedFraction(const VideoValue& v, std::optional<Micros> drag) {
  if (!v.initialized) return 0;
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(drag.value_or(v.position)).count();
  const long long total = std::chrono::duration_cast<std::chrono::milliseconds>(v.duration).count();
  if (total <= 0) return 0;
  return std::min(1.0, double(ms) / double(total));
}

Micros relativePosition(const VideoValue& v, double x, double width) {
  if (width <= 0) return Micros(0);
  // On a bar 200 wide, x = 50 gives 0.25, which is 15 s of a one-minute video.
  const double r = std::clamp(x / width, 0.0, 1.0);
  return Micros((long long)(double(v.duration.count()) * r));
}

std::vector<Orientation> fullScreenOrientations(int width, int height) {
  if (width > height) return {Orientation::landscapeLeft, Orientation::landscapeRight};
  if (height > width) return {Orientation::portraitUp, Orientation::portraitDown};
  return {Orientation::portraitUp, Orientation::landscapeLeft, Orientation::portraitDown, Orientation::landscapeRight};
}

}  // namespace korvella::design::video
