/*
 * Paints a progress ring over a track, and a tick with a ring growing around it. Setting progress
 * or a style property schedules a repaint through update, and paint then draws from the current
 * fields. Both painters share arc, which turns a sweep in radians into the units of QPainter.
 */
#include "app/components/identity/src/progress_painters.h"

#include <QtGui/QPainter>

#include <cmath>

#include "app/components/identity/src/identity_rules.h"

namespace korvella::components {

namespace {

// QPainter angles: sixteenths of a degree, counter-clockwise from three o'clock.
void arc(QPainter* p, const QRectF& box, double sweepRadians) {
  if (sweepRadians <= 0) return;
  // Starts at twelve o'clock (90 * 16 = 1440) and runs clockwise, hence the minus. A sweep of pi/2
  // gives -1440, which ends at three o'clock.
  p->drawArc(box, 90 * 16, -int(std::lround(sweepRadians * 180 / M_PI * 16)));
}

}  // namespace

RingPainter::RingPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // The style properties are written by Qt straight into the members, so their notify signal is
  // the one place to ask for a repaint.
  connect(this, &RingPainter::styleChanged, this, [this] { update(); });
}

void RingPainter::setProgress(qreal p) {
  if (p == progress_) return;
  progress_ = p;
  emit progressChanged();
  update();
}

void RingPainter::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width() / 2, height() / 2);
  // The inset of 2 is half the default strokeWidth_ of 4: at width 40 the radius is 18 and the
  // stroke's outer edge reaches 20.
  const qreal r = width() / 2 - 2;
  const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  painter->setPen(QPen(trackColor_, strokeWidth_));
  painter->drawEllipse(box);
  painter->setPen(QPen(progressColor_, strokeWidth_, Qt::SolidLine, Qt::RoundCap));
  // Clamped here and not in setProgress: 1.5 is kept and reported as set, but painted as a full
  // ring.
  arc(painter, box, std::clamp<qreal>(progress_, 0, 1) * 2 * M_PI);
}

TickPainter::TickPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &TickPainter::styleChanged, this, [this] { update(); });
}

void TickPainter::setProgress(qreal p) {
  if (p == progress_) return;
  progress_ = p;
  emit progressChanged();
  update();
}

void TickPainter::paint(QPainter* painter) {
  if (progress_ <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(color_, strokeWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const auto s = identity::tickStrokes(progress_, width(), height());
  painter->drawLine(s.a, s.firstEnd);
  // The second stroke is drawn once tickStrokes reports it for this progress.
  if (s.second) painter->drawLine(s.b, s.secondEnd);
  const qreal r = width() / 2;
  arc(painter, QRectF(width() / 2 - r, height() / 2 - r, 2 * r, 2 * r), s.sweep);
}

}  // namespace korvella::components
