#include "app/pages/video_room/views/breathing_border.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QEasingCurve>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace korvella::call {
namespace {

BreathingStroke strokeAt(QSizeF area, double width, double radius, std::optional<double> opacity) {
  const double half = width / 2;
  return {QRectF(half, half, area.width() - width, area.height() - width), std::max(radius - half, 0.0), width,
          opacity};
}

}  // namespace

std::vector<BreathingStroke> breathingStrokes(QSizeF area, double borderWidth, double borderRadius, bool speaking,
                                              double value) {
  if (area.width() <= 0 || area.height() <= 0) return {};
  const double limit = std::max(std::min(area.width(), area.height()) / 2, 0.5);
  const double base = std::clamp(std::max(borderWidth, 0.5), 0.5, limit);
  if (!speaking) return {strokeAt(area, base, borderRadius, std::nullopt)};
  const double v = std::clamp(value, 0.0, 1.0);
  return {strokeAt(area, base, borderRadius, 0.35),
          strokeAt(area, std::clamp(base + 2 * v, 0.5, limit), borderRadius, 0.45 + 0.55 * v)};
}

BreathingBorder::BreathingBorder(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  elapsed_.start();
  frames_.setInterval(16);
  connect(&frames_, &QTimer::timeout, this, &BreathingBorder::tick);
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

double BreathingBorder::now() const {
  return clock_ ? clock_->now() : static_cast<double>(elapsed_.elapsed());
}

void BreathingBorder::setSpeaking(bool speaking) {
  if (speaking == speaking_) return;  // a second "speaking" keeps the breath where it is
  speaking_ = speaking;
  if (speaking_) {
    startedAt_ = now();
    if (!clock_) frames_.start();
  } else {
    frames_.stop();
    value_ = 0;
    emit valueChanged();
  }
  emit speakingChanged();
  update();
}

void BreathingBorder::tick() {
  if (!speaking_ || duration_ <= 0) return;
  // Out over one duration and back over the next.
  const double phase = std::fmod((now() - startedAt_) / duration_, 2.0);
  const double linear = phase <= 1 ? phase : 2 - phase;
  value_ = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(linear);
  emit valueChanged();
  update();
}

void BreathingBorder::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit styleChanged();
  update();
}

void BreathingBorder::setBorderWidth(double width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  emit styleChanged();
  update();
}

void BreathingBorder::setBorderRadius(double radius) {
  if (radius == borderRadius_) return;
  borderRadius_ = radius;
  emit styleChanged();
  update();
}

void BreathingBorder::setClock(GridAnimationClock* clock) {
  if (clock == clock_) return;
  if (clock_) disconnect(clock_, nullptr, this, nullptr);
  clock_ = clock;
  frames_.stop();
  if (clock_) connect(clock_, &GridAnimationClock::ticked, this, &BreathingBorder::tick);
  else if (speaking_) frames_.start();
  emit clockChanged();
}

void BreathingBorder::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  QPen pen;
  for (const BreathingStroke& s : breathingStrokes(size(), borderWidth_, borderRadius_, speaking_, value_)) {
    QColor c = color_;
    if (s.opacity) c.setAlphaF(static_cast<float>(*s.opacity));
    pen.setColor(c);
    pen.setWidthF(s.width);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(s.rect, s.radius, s.radius);
  }
  ++paints_;
  emit painted();
}

}  // namespace korvella::call
