#include "app/pages/video_room/views/breathing_border.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QEasingCurve>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGRectangleNode>

namespace korvella::call {
namespace {

BreathingStroke strokeAt(QSizeF area, double width, double radius, std::optional<double> opacity) {
  const double half = width / 2;
  return {QRectF(half, half, area.width() - width, area.height() - width), std::max(radius - half, 0.0), width,
          opacity};
}

// One stroke under `parent`: the straight runs as rectangles, the corners as one painted quarter mirrored four
// times. The corner square reaches from the outer edge to where the run turns straight.
void appendStroke(QSGNode* parent, QQuickWindow* window, const BreathingStroke& s, const QColor& color) {
  const double w = s.width;
  const QRectF outer = s.rect.adjusted(-w / 2, -w / 2, w / 2, w / 2);
  const double k = std::min(std::ceil(s.radius + w / 2), std::floor(std::min(outer.width(), outer.height()) / 2));
  if (k <= 0) return;
  const auto edge = [&](const QRectF& r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    QSGRectangleNode* node = window->createRectangleNode();
    node->setRect(r);
    node->setColor(color);
    parent->appendChildNode(node);
  };
  edge({outer.left() + k, outer.top(), outer.width() - 2 * k, w});
  edge({outer.left() + k, outer.bottom() - w, outer.width() - 2 * k, w});
  edge({outer.left(), outer.top() + k, w, outer.height() - 2 * k});
  edge({outer.right() - w, outer.top() + k, w, outer.height() - 2 * k});

  const double dpr = window->effectiveDevicePixelRatio();
  const int pixels = std::max(1, static_cast<int>(std::ceil(k * dpr)));
  QImage corner(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  corner.setDevicePixelRatio(dpr);
  corner.fill(Qt::transparent);
  {
    QPainter painter(&corner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, w));
    painter.setBrush(Qt::NoBrush);
    // The top-left corner of a box larger than the square, so only its arc and the runs' ends fall inside.
    painter.drawRoundedRect(QRectF(w / 2, w / 2, 4 * k, 4 * k), s.radius, s.radius);
  }
  QSGTexture* texture = window->createTextureFromImage(corner);
  using T = QSGImageNode::TextureCoordinatesTransformFlag;
  const struct {
    QPointF at;
    QSGImageNode::TextureCoordinatesTransformMode mirror;
  } corners[] = {
      {outer.topLeft(), T::NoTransform},
      {{outer.right() - k, outer.top()}, T::MirrorHorizontally},
      {{outer.left(), outer.bottom() - k}, T::MirrorVertically},
      {{outer.right() - k, outer.bottom() - k}, T::MirrorHorizontally | T::MirrorVertically},
  };
  for (int i = 0; i < 4; ++i) {
    QSGImageNode* node = window->createImageNode();
    node->setTexture(texture);
    node->setOwnsTexture(i == 0);  // the first corner frees the shared texture
    node->setFiltering(QSGTexture::Linear);
    node->setTextureCoordinatesTransform(corners[i].mirror);
    node->setRect(QRectF(corners[i].at, QSizeF(k, k)));
    parent->appendChildNode(node);
  }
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

BreathingBorder::BreathingBorder(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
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
  // A breath under way was timed on the old clock: it starts again on the new one (a border made while its
  // participant speaks gets its clock after it starts).
  if (speaking_) startedAt_ = now();
  if (clock_) connect(clock_, &GridAnimationClock::ticked, this, &BreathingBorder::tick);
  else if (speaking_) frames_.start();
  emit clockChanged();
}

QSGNode* BreathingBorder::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  // Rebuilt whole on each change: an idle border changes rarely, and a breathing one changes every stroke.
  // The first corner image node owns the texture, so the other nodes go before it.
  QSGNode* root = old ? old : new QSGNode;
  while (QSGNode* child = root->lastChild()) {
    root->removeChildNode(child);
    delete child;
  }
  for (const BreathingStroke& s : breathingStrokes(size(), borderWidth_, borderRadius_, speaking_, value_)) {
    QColor c = color_;
    if (s.opacity) c.setAlphaF(static_cast<float>(*s.opacity));
    if (c.alpha() > 0) appendStroke(root, window(), s, c);
  }
  ++paints_;
  emit painted();
  return root;
}

}  // namespace korvella::call
