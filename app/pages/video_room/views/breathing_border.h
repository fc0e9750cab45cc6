// The outline of a video frame that breathes while its participant speaks. It draws over the frame and asks
// for frames only while speaking; an idle border is drawn once per change and never animates. Each stroke is
// four edge rectangles and four small painted corners rather than a painted picture of the whole frame: a grid
// of tiles would otherwise paint and upload a frame-sized texture per tile. One breath out
// takes `duration` and one back the same, eased in and out.
#pragma once

#include <optional>
#include <vector>

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>

#include "app/pages/video_room/views/animated_dynamic_grid.h"

namespace korvella::call {

struct BreathingStroke {
  QRectF rect;
  double radius = 0;
  double width = 0;
  std::optional<double> opacity;  // replaces the colour's alpha; none keeps the colour as it is
  bool operator==(const BreathingStroke&) const = default;
};
// The strokes of one frame: the outline once when idle; speaking, a faint base and a second stroke that grows
// with `value` (0..1). Widths stay within [0.5, half the shorter side]; each stroke sits inside the area.
std::vector<BreathingStroke> breathingStrokes(QSizeF area, double borderWidth, double borderRadius, bool speaking,
                                              double value);

class BreathingBorder : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool speaking READ speaking WRITE setSpeaking NOTIFY speakingChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged FINAL)
  Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY styleChanged FINAL)
  Q_PROPERTY(double borderRadius READ borderRadius WRITE setBorderRadius NOTIFY styleChanged FINAL)
  Q_PROPERTY(int duration MEMBER duration_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(korvella::call::GridAnimationClock* clock READ clock WRITE setClock NOTIFY clockChanged FINAL)
  Q_PROPERTY(double value READ value NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool running READ running NOTIFY speakingChanged FINAL)
  Q_PROPERTY(int paints READ paints NOTIFY painted FINAL)
 public:
  explicit BreathingBorder(QQuickItem* parent = nullptr);

  bool speaking() const { return speaking_; }
  void setSpeaking(bool speaking);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  double borderRadius() const { return borderRadius_; }
  void setBorderRadius(double radius);
  GridAnimationClock* clock() const { return clock_; }
  void setClock(GridAnimationClock* clock);
  double value() const { return value_; }
  bool running() const { return speaking_; }
  int paints() const { return paints_; }

 signals:
  void speakingChanged();
  void styleChanged();
  void clockChanged();
  void valueChanged();
  void painted();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  double now() const;
  void tick();

  bool speaking_ = false;
  QColor color_;
  double borderWidth_ = 1;
  double borderRadius_ = 24;
  int duration_ = 500;
  QPointer<GridAnimationClock> clock_;
  QElapsedTimer elapsed_;
  QTimer frames_;
  double startedAt_ = 0;
  double value_ = 0;
  int paints_ = 0;
};

}  // namespace korvella::call
