/*
 * Paints soft glows by drawing or reading a picture at reduced size, blurring that small copy and
 * stretching the result over the item. Both items send each input change through one signal that
 * drops the cached image, and the next paint rebuilds it. One composes rotated ovals over a base
 * shape in design units, so resizing the item only rescales its cache; the other reads an asset
 * fitted to the item's height and rebuilds when the rounded size differs. The blur keeps its cost
 * down with running sums and does columns by transposing.
 */
#include "app/components/identity/src/blurred_backgrounds.h"

#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace korvella::components {

namespace identity {

namespace {

// Folds an index back inside 0..n-1, repeating the edge pixel: with n = 4, -1 gives 0 and 5 gives
// 2. It loops because a radius wider than the image can need several folds. n must be at least 1.
int mirror(int i, int n) {
  if (n == 1) return 0;
  while (i < 0 || i >= n) i = i < 0 ? -i - 1 : 2 * n - i - 1;
  return i;
}

// One horizontal box pass of radius r over premultiplied ARGB rows.
void boxPass(const QImage& in, QImage& out, int r) {
  const int w = in.width(), h = in.height();
  const int span = 2 * r + 1;
  for (int y = 0; y < h; ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    std::array<long, 4> sum{};
    auto add = [&](QRgb p, int sign) {
      sum[0] += sign * long(qAlpha(p));
      sum[1] += sign * long(qRed(p));
      sum[2] += sign * long(qGreen(p));
      sum[3] += sign * long(qBlue(p));
    };
    // The first window is centred on pixel 0, so its left half is made of mirrored pixels.
    for (int i = -r; i <= r; ++i) add(src[mirror(i, w)], 1);
    for (int x = 0; x < w; ++x) {
      // Premultiplied colours never exceed their alpha, and averaging all four channels alike
      // keeps it so.
      dst[x] = qRgba(int(sum[1] / span), int(sum[2] / span), int(sum[3] / span), int(sum[0] / span));
      // Slides the window from x - r..x + r to one pixel further, two updates whatever the radius.
      // Pixels behind x are read again here, so in and out must be different images.
      add(src[mirror(x - r, w)], -1);
      add(src[mirror(x + r + 1, w)], 1);
    }
  }
}

QImage transposed(const QImage& in) {
  QImage out(in.height(), in.width(), in.format());
  for (int y = 0; y < in.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    for (int x = 0; x < in.width(); ++x) reinterpret_cast<QRgb*>(out.scanLine(x))[y] = src[x];
  }
  return out;
}

}  // namespace

QImage blurred(const QImage& source, double sigma) {
  if (source.isNull() || sigma <= 0) return source;
  // Three box passes of this width approximate the Gaussian.
  const int r = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
  QImage a = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage b(a.size(), a.format());
  for (int axis = 0; axis < 2; ++axis) {
    for (int pass = 0; pass < 3; ++pass) {
      boxPass(a, b, r);
      // The newest result is always in a. Should a still share the caller's pixels, the next write
      // through scanLine detaches them first, so source stays unchanged.
      std::swap(a, b);
    }
    // Columns become rows for the second round, and the second transpose restores the orientation.
    // The scratch image is made anew because width and height have changed places.
    a = transposed(a);
    b = QImage(a.size(), a.format());
  }
  return a;
}

}  // namespace identity

namespace {

// Blurs of large sigmas are made on a smaller copy: the result is smooth either way.
constexpr double kWorkingSigma = 6;

}  // namespace

BlurredBg::BlurredBg(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &BlurredBg::inputsChanged, this, [this] {
    cache_ = {};
    update();
  });
}

QImage BlurredBg::drawing() const {
  if (!cache_.isNull()) return cache_;
  const double s = designWidth_ / 375.0;
  const QSizeF box(designWidth_, 180 * s);
  // The glow spills over the box: draw it on a margin of three sigmas all round.
  const double margin = 3 * blurSigma_ * s;
  // At the defaults s is 1, the margin 360 and down 120 / 6 = 20, so 1095 by 900 design pixels
  // become an image of 55 by 45.
  const double down = std::max(1.0, blurSigma_ * s / kWorkingSigma);
  const QSize pixels(int(std::ceil((box.width() + 2 * margin) / down)), int(std::ceil((box.height() + 2 * margin) / down)));
  QImage ovals(pixels, QImage::Format_ARGB32_Premultiplied);
  ovals.fill(Qt::transparent);
  {
    QPainter p(&ovals);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1 / down, 1 / down);
    // Applied to points before the scale above, so the margin and the ovals are both given in
    // design pixels.
    p.translate(margin, margin);
    p.setOpacity(ovalOpacity_);
    p.setPen(Qt::NoPen);
    struct Oval {
      double left, top, w, h;
      QRgb color;
    };
    const Oval list[] = {{-60, -60, 200, 100, 0xFF20D2FF},
                         {-5, -150, 260.39, 150.17, 0xFF1EFF9E},
                         {200, -150, 260.39, 180.17, 0xFFFFED62}};
    for (const Oval& o : list) {
      p.save();
      p.translate(o.left * s, o.top * s);
      // Turns about the oval's own top left corner, which the translation has just made the
      // origin; 0.52 radians is about 29.8 degrees.
      p.rotate(0.52 * 180 / M_PI);
      p.setBrush(QColor::fromRgba(o.color));
      p.drawEllipse(QRectF(0, 0, o.w * s, o.h * s));
      p.restore();
    }
  }
  const QImage glow = identity::blurred(ovals, blurSigma_ * s / down);
  // The bottom layer: the design package's base shape at the box's size, blurred by 30.
  const double downBase = std::max(1.0, 30 * s / kWorkingSigma);
  QImageReader reader(QStringLiteral(":/qt-project.org/imports/Korvella/Design/assets/svg/Rectangle 34626877.svg"));
  // At s = 1 the shape is read at 75 by 36 and blurred by 6. The floor of one pixel keeps a tiny
  // box from asking for an empty picture.
  reader.setScaledSize((box / downBase).toSize().expandedTo({1, 1}));
  const QImage base = identity::blurred(reader.read(), 30 * s / downBase);
  cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  cache_.fill(Qt::transparent);
  QPainter p(&cache_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The base fills the box alone, inside the margin. If the asset can't be read, the glow is drawn
  // without it.
  if (!base.isNull()) p.drawImage(QRectF(margin / down, margin / down, box.width() / down, box.height() / down), base);
  p.drawImage(0, 0, glow);
  p.end();
  return cache_;
}

void BlurredBg::paint(QPainter* painter) {
  const double s = designWidth_ / 375.0;
  const QSizeF box(designWidth_, 180 * s);
  // For an item of 375 by 360 and a box of 375 by 180, FitWidth gives 1 and leaves 90 above and
  // below the box; Cover gives 2 and lets the sides overflow.
  const double scale = fit_ == Fit::FitWidth ? width() / box.width()
                                             : std::max(width() / box.width(), height() / box.height());
  painter->save();
  if (topCornerRadius_ > 0) {
    // Reaching past the bottom leaves the lower corners square.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(0, 0, width(), height() + topCornerRadius_), topCornerRadius_, topCornerRadius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(corners);
  }
  // Comes after the clip, which is in item coordinates, and before the scale, since the offset is
  // in item pixels.
  painter->translate((width() - box.width() * scale) / 2, (height() - box.height() * scale) / 2);
  painter->scale(scale, scale);
  const double margin = 3 * blurSigma_ * s;
  const QImage image = drawing();  // drawn at 1 / down of the design pixels
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(QRectF(-margin, -margin, box.width() + 2 * margin, box.height() + 2 * margin), image);
  painter->restore();
}

namespace {

// Dropping three characters keeps the colon: QImageReader takes ":/a.svg", not "qrc:/a.svg".
QString readerPath(const QString& assetPath) {
  return assetPath.startsWith(QStringLiteral("qrc:")) ? assetPath.mid(3) : assetPath;
}

}  // namespace

BlurredBackgroundWidget::BlurredBackgroundWidget(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &BlurredBackgroundWidget::inputsChanged, this, [this] {
    cache_ = {};
    // Learns the size without decoding the picture, so aspectRatio can be known before the first
    // paint.
    const QSize natural = assetPath_.isEmpty() ? QSize() : QImageReader(readerPath(assetPath_)).size();
    if (natural != natural_) {
      natural_ = natural;
      emit aspectRatioChanged();
    }
    update();
  });
}

qreal BlurredBackgroundWidget::aspectRatio() const {
  return natural_.isValid() && natural_.height() > 0 ? qreal(natural_.width()) / natural_.height() : 0;
}

void BlurredBackgroundWidget::paint(QPainter* painter) {
  const QSize box = size().toSize();
  if (box.isEmpty()) return;
  if (cache_.isNull() || cachedFor_ != box) {
    cachedFor_ = box;
    const double down = std::max(1.0, blurSigma_ / kWorkingSigma);
    QImageReader reader(readerPath(assetPath_));
    const QSize natural = reader.size();
    // Fitted by height, centred.
    QSize target(box.width(), box.height());
    // A picture of 1000 by 500 in a box of 300 by 200 gets a target of 400 by 200. With an unknown
    // size the picture is stretched to the box.
    if (natural.isValid() && natural.height() > 0)
      target = QSize(int(natural.width() * double(box.height()) / natural.height()), box.height());
    reader.setScaledSize((QSizeF(target) / down).toSize().expandedTo({1, 1}));
    const QImage small = reader.read();
    cache_ = identity::blurred(small, blurSigma_ / down);
  }
  if (cache_.isNull()) return;
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // The width follows the cached image's own proportions; at 400 wide in a box of 300 it starts at
  // x = -50 and loses 50 on each side.
  const double w = box.height() * double(cache_.width()) / std::max(1, cache_.height());
  painter->drawImage(QRectF((box.width() - w) / 2, 0, w, box.height()), cache_);
}

}  // namespace korvella::components
