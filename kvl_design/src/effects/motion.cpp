#include "kvl_design/src/effects/motion.h"

#include <algorithm>
#include <cmath>

namespace korvella::design {

SpinnerGeometry spinnerGeometry(qreal size) {
  const qreal u = size / 24.0;
  const qreal stroke = 2 * u;
  const qreal square = size - 10 * u;
  return {stroke, 4.5 * u, square, square + 9 * u, square > 0 ? 0.7 * stroke / (square / 2) : 0};
}

std::vector<ShakeFrame> buildShakeFrames(const ShakeStyle& style, qreal translationFactor, qreal rotationFactor,
                                         qreal intensity, const UniformSource& uniform) {
  const int count = std::max(style.frameCount, 0);
  if (intensity == 0 || (translationFactor == 0 && rotationFactor == 0)) return std::vector<ShakeFrame>(count);
  const qreal ax = style.horizontal * translationFactor * intensity;
  const qreal ay = style.vertical * translationFactor * intensity;
  const qreal ar = style.rotation * rotationFactor * intensity;
  const auto draw = [&](qreal a) { return -a + (a - -a) * uniform(); };
  std::vector<ShakeFrame> frames{ShakeFrame{}};
  for (int i = 0, n = std::max(1, count - 2); i < n; ++i) {
    ShakeFrame f;
    f.dx = draw(ax);
    f.dy = draw(ay);
    f.rotation = draw(ar);
    frames.push_back(f);
  }
  frames.push_back(ShakeFrame{});
  return frames;
}

ShakeFrame sampleShakeFrame(const std::vector<ShakeFrame>& frames, qreal t) {
  if (frames.empty()) return {};
  const qreal p = std::clamp(t, 0.0, 1.0) * (frames.size() - 1);
  const auto i = static_cast<size_t>(std::floor(p));
  const auto j = static_cast<size_t>(std::ceil(p));
  if (i == j) return frames[i];
  const qreal f = p - i;
  const auto mix = [f](qreal a, qreal b) { return a + (b - a) * f; };
  return {mix(frames[i].dx, frames[j].dx), mix(frames[i].dy, frames[j].dy),
          mix(frames[i].rotation, frames[j].rotation)};
}

int splashStartAlpha(qreal opacity) { return std::clamp(static_cast<int>(std::lround(opacity * 255)), 0, 255); }

void PressTiming::press(qint64 now) {
  valueAt(now);
  pressStart_ = now;
  reverseAt_ = -1;
  startSegment(now, +1);
}

void PressTiming::release(qint64 now) {
  if (pressStart_ < 0) return;
  valueAt(now);
  const qint64 elapsed = now - pressStart_;
  if (elapsed >= kDuration) {
    startSegment(now, -1);
  } else {
    reverseAt_ = pressStart_ + kDuration;
  }
}

qreal PressTiming::valueAt(qint64 now) {
  if (reverseAt_ >= 0 && now >= reverseAt_) {
    // The delayed reverse starts where the forward run stood at its due time.
    const qint64 at = reverseAt_;
    reverseAt_ = -1;
    startSegment(at, -1);
  }
  return segmentValue(now);
}

bool PressTiming::animating(qint64 now) const {
  if (reverseAt_ >= 0) return true;
  const qreal v = segmentValue(now);
  return (direction_ > 0 && v < 1) || (direction_ < 0 && v > 0);
}

void PressTiming::startSegment(qint64 now, int direction) {
  segmentFrom_ = segmentValue(now);
  segmentStart_ = now;
  direction_ = direction;
}

qreal PressTiming::segmentValue(qint64 now) const {
  const qreal moved = direction_ * qreal(now - segmentStart_) / kDuration;
  return std::clamp(segmentFrom_ + moved, 0.0, 1.0);
}

}  // namespace korvella::design
