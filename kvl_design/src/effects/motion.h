// Pure geometry and timing of the spinner, the shake, the splash and the press feedback.
#pragma once

#include <QtCore/QtGlobal>

#include <functional>
#include <vector>

namespace korvella::design {

struct SpinnerGeometry {
  qreal strokeWidth;  // 2u
  qreal padding;      // 4.5u on every side
  qreal square;       // size - 10u, the painted square
  qreal outer;        // 23u, square and padding
  qreal gap;          // radians left open at each side of the top, so the round caps do not touch
};
// u = size / 24
SpinnerGeometry spinnerGeometry(qreal size);

struct ShakeStyle {
  qreal horizontal = 0;
  qreal vertical = 0;
  qreal rotation = 0;
  int frameCount = 24;
};

struct ShakeFrame {
  qreal dx = 0, dy = 0, rotation = 0;
  bool operator==(const ShakeFrame&) const = default;
};

// A uniform number in [0, 1).
using UniformSource = std::function<double()>;

// Rest, max(1, frameCount - 2) random frames within the amplitudes, rest.
std::vector<ShakeFrame> buildShakeFrames(const ShakeStyle& style, qreal translationFactor, qreal rotationFactor,
                                         qreal intensity, const UniformSource& uniform);
ShakeFrame sampleShakeFrame(const std::vector<ShakeFrame>& frames, qreal t);

// The splash starts at the colour's own opacity, as an 8-bit alpha.
int splashStartAlpha(qreal opacity);

// The pressed look of a tap is held for at least `hold` ms from the press before it reverses.
class PressTiming {
 public:
  static constexpr qint64 kDuration = 250;

  void press(qint64 now);
  void release(qint64 now);
  // Advances to `now`; returns the animation value in [0, 1] (1 = fully pressed).
  qreal valueAt(qint64 now);
  bool animating(qint64 now) const;

 private:
  void startSegment(qint64 now, int direction);
  qreal segmentValue(qint64 now) const;

  qint64 pressStart_ = -1;
  qint64 reverseAt_ = -1;
  qint64 segmentStart_ = 0;
  qreal segmentFrom_ = 0;
  int direction_ = 0;  // +1 forward, -1 reverse, 0 still
};

}  // namespace korvella::design
