#include "app/pages/circle/src/circle_card_cover.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGRendererInterface>

#include <algorithm>
#include <cmath>

#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

namespace korvella::circle {

namespace {

constexpr qreal kRadius = 12;
// The hover shade, as the card's shade Rectangle had it.
const QColor kShade = QColor::fromRgbF(0, 0, 0, 0.1f);

// The frame's node under a renderer other than the software one: the same drawing through a picture.
class FramePictureNode : public QSGNode {
 public:
  void update(QQuickWindow* window, const CoverFrameScene& scene) {
    const qreal dpr = window->effectiveDevicePixelRatio();
    const QSize pixels(int(std::ceil(scene.size.width() * dpr)), int(std::ceil(scene.size.height() * dpr)));
    if (!image_) {
      image_ = window->createImageNode();
      image_->setOwnsTexture(true);
      appendChildNode(image_);
    }
    QImage picture(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
      QPainter painter(&picture);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      scene.draw(painter);
    }
    image_->setTexture(window->createTextureFromImage(picture, QQuickWindow::TextureHasAlphaChannel));
    image_->setRect(QRectF(QPointF(0, 0), scene.size));
  }

 private:
  QSGImageNode* image_ = nullptr;
};

// The frame's outline around a square of twice the radius, its quarters the frame's corners. One per colour,
// radius and pixel ratio, shared by every cover (covers may paint on several render threads).
QImage frameRing(const QColor& color, qreal radius, qreal dpr) {
  return design::sharedPicture('r', color, radius, dpr, [&](const QColor& drawn) {
    const int side = int(std::ceil(2 * radius * dpr));
    QImage ring(side, side, QImage::Format_ARGB32_Premultiplied);
    ring.setDevicePixelRatio(dpr);
    ring.fill(Qt::transparent);
    QPainter p(&ring);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(drawn, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, 2 * radius - 1, 2 * radius - 1), radius - 0.5, radius - 0.5);
    p.end();
    ring.setDevicePixelRatio(1);
    return ring;
  });
}

// The four quarters of `square` (twice `r` across, at `dpr`) at the corners of a box of `size`.
void drawCorners(QPainter& painter, const QImage& square, const QSizeF& size, qreal r, qreal dpr) {
  const qreal side = r * dpr, w = size.width(), h = size.height();
  painter.drawImage(QRectF(0, 0, r, r), square, QRectF(0, 0, side, side));
  painter.drawImage(QRectF(w - r, 0, r, r), square, QRectF(side, 0, side, side));
  painter.drawImage(QRectF(0, h - r, r, r), square, QRectF(0, side, side, side));
  painter.drawImage(QRectF(w - r, h - r, r, r), square, QRectF(side, side, side, side));
}

}  // namespace

void CoverFrameScene::draw(QPainter& painter) const {
  const QRectF box(QPointF(0, 0), size);
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
  const bool whole = size.width() == std::round(size.width()) && size.height() == std::round(size.height()) &&
                     size.width() > 2 * radius && size.height() > 2 * radius;
  const qreal r = radius, w = size.width(), h = size.height();
  if (fill.alpha() > 0) {
    // The box while there is no picture: opaque bands and the corners from the disc every cover shares, as a
    // Rectangle fills itself, where a picture of the box would be blended over the scene pixel by pixel.
    if (whole) {
      if (disc.isNull() || discDpr != dpr) {
        disc = design::discPicture(fill, 2 * r, dpr);
        discDpr = dpr;
      }
      painter.setRenderHint(QPainter::Antialiasing, false);
      drawCorners(painter, disc, size, r, dpr);
      painter.fillRect(QRectF(r, 0, w - 2 * r, r), fill);
      painter.fillRect(QRectF(0, r, w, h - 2 * r), fill);
      painter.fillRect(QRectF(r, h - r, w - 2 * r, r), fill);
    } else {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      painter.drawRoundedRect(box, r, r);
    }
  }
  // The title centred on its lines and the lines in the middle of the box within its margins, as a centred Text
  // of at most two lines places them.
  painter.setRenderHint(QPainter::Antialiasing);
  for (size_t i = 0; i < titleLines.size(); ++i)
    titleLines[i].draw(painter, QPointF(titleXs[i], titleY + lineHeight * qreal(i)), title);
  if (shade.alpha() > 0) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(box, radius, radius);
  }
  if (frame.alpha() > 0) {
    // A one-pixel border inside the box, as a bordered Rectangle strokes it: on whole pixels, its four straight
    // sides as lines and its corners from one small ring drawn once, which costs a fraction of stroking the
    // rounded outline at every frame.
    if (whole) {
      if (ring.isNull() || ringDpr != dpr) {
        ring = frameRing(frame, radius, dpr);
        ringDpr = dpr;
      }
      // Whole pixels: blits and fills, as a Rectangle's border is drawn.
      painter.setRenderHint(QPainter::Antialiasing, false);
      drawCorners(painter, ring, size, r, dpr);
      painter.fillRect(QRectF(r, 0, w - 2 * r, 1), frame);
      painter.fillRect(QRectF(r, h - 1, w - 2 * r, 1), frame);
      painter.fillRect(QRectF(0, r, 1, h - 2 * r), frame);
      painter.fillRect(QRectF(w - 1, r, 1, h - 2 * r), frame);
    } else {
      painter.setPen(QPen(frame, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
  }
}

CircleCardCover::CircleCardCover(QQuickItem* parent)
    : design::AppImage(parent), titleFont_(design::sharedRowFont({}, 16, QFont::DemiBold)) {
  setRadius(kRadius);
  setFit(Fit::Cover);
  // The box is drawn with the frame: the image draws only its picture.
  setPlaceholderColor(Qt::transparent);
}

void CircleCardCover::setTitle(const QString& v) {
  if (v == title_) return;
  title_ = v;
  relayout();
  emit titleChanged();
}

void CircleCardCover::setHovered(bool v) {
  if (v == hovered_) return;
  hovered_ = v;
  update();
  emit hoveredChanged();
}

void CircleCardCover::setFramed(bool v) {
  if (v == framed_) return;
  framed_ = v;
  update();
  emit framedChanged();
}

void CircleCardCover::setColors(const QVariant& v) {
  colors_ = v;
  text02_ = design::themeToken(v, "text02");
  line04_ = design::themeToken(v, "line04");
  fill02_ = design::themeToken(v, "fill02");
  update();
  emit colorsChanged();
}

void CircleCardCover::componentComplete() {
  design::AppImage::componentComplete();
  relayout();
}

void CircleCardCover::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  design::AppImage::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) relayout();
}

void CircleCardCover::relayout() {
  if (!isComponentComplete()) return;
  const qreal innerWidth = std::max<qreal>(0, width() - 2 * kTitleMargin);
  const qreal innerHeight = std::max<qreal>(0, height() - 2 * kTitleMargin);
  titleLines_.clear();
  if (!title_.isEmpty() && innerWidth > 0) titleLines_ = design::wrappedElidedLines(title_, titleFont_, innerWidth, 2);
  const qreal lineHeight = titleLines_.empty() ? 0 : titleLines_.front().height();
  const qreal block = lineHeight * qreal(titleLines_.size());
  titleY_ = kTitleMargin + std::round((innerHeight - block) / 2);
  titleXs_.clear();
  const QFontMetricsF metrics(titleFont_);
  for (const design::ElidedLine& line : titleLines_) {
    const QString shown = line.shownText();
    const qreal lineWidth = shown == line.text() ? line.naturalWidth() : metrics.horizontalAdvance(shown);
    titleXs_.push_back(kTitleMargin + (innerWidth - std::min(lineWidth, innerWidth)) / 2);
  }
  update();
}

void CircleCardCover::updateScene(CoverFrameScene& scene) const {
  scene.size = size();
  scene.radius = kRadius;
  scene.titleLines = titleLines_;
  scene.titleXs = titleXs_;
  scene.titleY = titleY_;
  scene.lineHeight = titleLines_.empty() ? 0 : titleLines_.front().height();
  scene.title = text02_;
  scene.shade = hovered_ ? kShade : QColor(Qt::transparent);
  scene.frame = framed_ ? line04_ : QColor(Qt::transparent);
  // While the picture loads, after a failure and for a post without one.
  scene.fill = status() == Status::Ready ? QColor(Qt::transparent) : fill02_;
}

QSGNode* CircleCardCover::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (!old) {
    // A new node tree (the first, or after the window let the old one go): the pieces went with it.
    pictureNode_ = nullptr;
    frameNode_ = nullptr;
  }
  QSGNode* root = old ? old : new QSGNode;
  // The picture's node is the image's own: it is handed back, made, or deleted (which takes it off this tree).
  QSGNode* picture = design::AppImage::updatePaintNode(pictureNode_, data);
  if (picture && picture != pictureNode_) root->prependChildNode(picture);
  pictureNode_ = picture;

  CoverFrameScene scene;
  updateScene(scene);
  const bool drawn = scene.fill.alpha() > 0 || !scene.titleLines.empty() || scene.shade.alpha() > 0 ||
                     scene.frame.alpha() > 0;
  if (!drawn || scene.size.isEmpty()) {
    delete frameNode_;
    frameNode_ = nullptr;
    return root;
  }
  QQuickWindow* win = window();
  if (win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
    auto* node = static_cast<design::ScenePaintedNode<CoverFrameScene>*>(frameNode_);
    if (!node) {
      node = new design::ScenePaintedNode<CoverFrameScene>(win);
      root->appendChildNode(node);
      frameNode_ = node;
    }
    if (node->scene.frame == scene.frame) {
      scene.ring = node->scene.ring;
      scene.ringDpr = node->scene.ringDpr;
    }
    if (node->scene.fill == scene.fill) {
      scene.disc = node->scene.disc;
      scene.discDpr = node->scene.discDpr;
    }
    node->scene = std::move(scene);
    node->markDirty(QSGNode::DirtyMaterial);
  } else {
    auto* node = static_cast<FramePictureNode*>(frameNode_);
    if (!node) {
      node = new FramePictureNode;
      root->appendChildNode(node);
      frameNode_ = node;
    }
    node->update(win, scene);
  }
  return root;
}

}  // namespace korvella::circle
