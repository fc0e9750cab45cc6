#include "dialog_background.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvella::components {

namespace {

enum class Edge { transparent, mirrored };

// Three box passes approximate a Gaussian of `sigma` pixels.
std::vector<int> boxRadii(qreal sigma) {
  const int n = 3;
  const qreal ideal = std::sqrt(12 * sigma * sigma / n + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const int m = int(std::round((12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4)));
  std::vector<int> radii;
  for (int i = 0; i < n; ++i) radii.push_back(((i < m ? lower : upper) - 1) / 2);
  return radii;
}

int mirror(int i, int n) {
  if (n == 1) return 0;
  const int period = 2 * n;
  i %= period;
  if (i < 0) i += period;
  return i < n ? i : period - 1 - i;
}

// One box pass over a line of premultiplied channels.
void boxLine(const float* in, float* out, int n, int stride, int radius, Edge edge) {
  const float scale = 1.0f / float(2 * radius + 1);
  const auto at = [&](int i) -> float {
    if (i >= 0 && i < n) return in[i * stride];
    return edge == Edge::mirrored ? in[mirror(i, n) * stride] : 0.0f;
  };
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    out[i * stride] = sum * scale;
    sum += at(i + radius + 1) - at(i - radius);
  }
}

// Gaussian blur of an ARGB32 premultiplied image, in place.
void blur(QImage& image, qreal sigma, Edge edge) {
  if (sigma <= 0) return;
  const int w = image.width(), h = image.height();
  std::vector<float> a(size_t(w) * h * 4), b(a.size());
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      float* p = &a[(size_t(y) * w + x) * 4];
      p[0] = qAlpha(line[x]), p[1] = qRed(line[x]), p[2] = qGreen(line[x]), p[3] = qBlue(line[x]);
    }
  }
  for (int radius : boxRadii(sigma)) {
    for (int y = 0; y < h; ++y)
      for (int c = 0; c < 4; ++c) boxLine(&a[size_t(y) * w * 4 + c], &b[size_t(y) * w * 4 + c], w, 4, radius, edge);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) boxLine(&b[size_t(x) * 4 + c], &a[size_t(x) * 4 + c], h, w * 4, radius, edge);
  }
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const float* p = &a[(size_t(y) * w + x) * 4];
      const auto ch = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
      const int alpha = ch(p[0]);
      line[x] = qRgba(std::min(ch(p[1]), alpha), std::min(ch(p[2]), alpha), std::min(ch(p[3]), alpha), alpha);
    }
  }
}

struct Glow {
  QRgb color;
  QSizeF size;
  QPointF translation;
  qreal sigma;
};

// Bottom to top; each rotated 45 degrees about its own top-left corner, then moved.
const Glow kGlows[] = {
    {0xFFFFED62, {232.02, 131.21}, {251, 40}, 0},
    {0xFF1EFF9E, {224.07, 149.12}, {112, 1}, 120},
    {0xFF20D2FF, {157.85, 66.57}, {48, 98}, 108},
};
const QPointF kShift(-74, -150);
constexpr qreal kStackSigma = 80;
constexpr qreal kGlowOpacity = 0.3;

}  // namespace

QImage renderDialogBackground(qreal height, qreal unitsToPixels) {
  const qreal k = unitsToPixels;
  const qreal width = DialogBackground::kLayerWidth;
  // Each glow is blurred over a margin wide enough for its blur to fade out; the stack is cut to the layer.
  const qreal margin = 3 * 120;
  const QSize padded(int(std::ceil((width + 2 * margin) * k)), int(std::ceil((height + 2 * margin) * k)));
  QImage stack(padded, QImage::Format_ARGB32_Premultiplied);
  stack.fill(Qt::transparent);
  for (const Glow& g : kGlows) {
    QImage layer(padded, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
      QPainter p(&layer);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(k, k);
      p.translate(QPointF(margin, margin) + kShift + g.translation);
      p.rotate(45);
      p.setPen(Qt::NoPen);
      QColor c = QColor::fromRgba(g.color);
      c.setAlphaF(kGlowOpacity);
      p.setBrush(c);
      p.drawEllipse(QRectF(QPointF(0, 0), g.size));
    }
    blur(layer, g.sigma * k, Edge::transparent);
    QPainter p(&stack);
    p.drawImage(0, 0, layer);
  }
  QImage cut = stack.copy(QRect(QPoint(int(margin * k), int(margin * k)),
                                QSize(int(std::ceil(width * k)), std::max(1, int(std::ceil(height * k))))));
  blur(cut, kStackSigma * k, Edge::mirrored);
  return cut;
}

DialogBackground::DialogBackground(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void DialogBackground::paint(QPainter* painter) {
  if (width() <= 0 || height() <= 0) return;
  // 300 units scaled to the width, top-aligned, as tall as the item.
  const qreal scale = width() / kLayerWidth;
  const qreal layerHeight = height() / scale;
  if (std::abs(layerHeight - layerHeight_) > 0.5 || layer_.isNull()) {
    layer_ = renderDialogBackground(layerHeight);
    layerHeight_ = layerHeight;
  }
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath card;
  card.addRoundedRect(QRectF(0, 0, width(), height()), kRadius, kRadius);
  painter->setClipPath(card);
  painter->drawImage(QRectF(0, 0, width(), height()), layer_);
}

}  // namespace korvella::components
