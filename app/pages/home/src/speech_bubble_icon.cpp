#include "app/pages/home/src/speech_bubble_icon.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

namespace korvella::home {

SpeechBubbleIcon::SpeechBubbleIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void SpeechBubbleIcon::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  update();
  emit colorChanged();
}

QPainterPath SpeechBubbleIcon::outline(const QSizeF& size) {
  // A box from (1, 3) to (23, 18) with corners of 3, its tail down to (6, 22) on the left.
  QPainterPath p;
  p.moveTo(4, 3);
  p.lineTo(20, 3);
  p.arcTo(QRectF(17, 3, 6, 6), 90, -90);
  p.lineTo(23, 15);
  p.arcTo(QRectF(17, 12, 6, 6), 0, -90);
  p.lineTo(11, 18);
  p.lineTo(6, 22);
  p.lineTo(6, 18);
  p.lineTo(4, 18);
  p.arcTo(QRectF(1, 12, 6, 6), 270, -90);
  p.lineTo(1, 6);
  p.arcTo(QRectF(1, 3, 6, 6), 180, -90);
  p.closeSubpath();
  QTransform scale;
  scale.scale(size.width() / 24, size.height() / 24);
  return scale.map(p);
}

void SpeechBubbleIcon::paint(QPainter* painter) {
  if (color_.alpha() == 0 || width() <= 0 || height() <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing, true);
  // Filled and edged with a line one pixel wide, half of it outside: the bubble keeps the weight it always had.
  painter->setPen(QPen(color_, 1));
  painter->setBrush(color_);
  painter->drawPath(outline(size()));
}

void SpeechBubbleIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

}  // namespace korvella::home
