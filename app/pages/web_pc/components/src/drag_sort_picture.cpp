/*
 * Takes a still picture of another item and draws it as an opaque core, which needs no blending,
 * with blended strips around it. A new source, completion or a resize asks for a polish; the first
 * useful polish waits for a frame to end, and the next one starts an asynchronous grab. When the
 * grab is ready the image is split and an update requested, from which the scene graph nodes are
 * built once.
 */
#include "drag_sort_picture.h"

#include <QtQuick/QQuickItemGrabResult>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGTexture>

#include <algorithm>

namespace korvella::webpc {
namespace {

// The smallest rectangle holding every pixel with some alpha.
QRect drawnPart(const QImage& picture) {
  // The bounds start inverted, so the first drawn pixel sets all four; right stays -1 if there is
  // none.
  int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool opaqueAt(const QImage& picture, int x, int y) {
  return qAlpha(reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x]) == 255;
}

}  // namespace

// Grows from the centre, first up and down the middle column, then sideways by whole columns. A
// 10x10 picture with a soft one-pixel rim starts at (4,4) and gets the core (1,1)-(8,8), two 10x1
// bands and two 1x8 sides: 64 + 20 + 16 = 100 pixels, none covered twice.
PictureSplit splitPicture(const QImage& source) {
  const QImage picture = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRect drawn = drawnPart(picture);
  if (drawn.isEmpty()) return {};
  const int middle = drawn.center().x();
  int top = drawn.center().y(), bottom = top;
  if (!opaqueAt(picture, middle, top)) return {QRect(), {drawn}};
  while (top > drawn.top() && opaqueAt(picture, middle, top - 1)) --top;
  while (bottom < drawn.bottom() && opaqueAt(picture, middle, bottom + 1)) ++bottom;
  // Tests just the rows from top to bottom, so the vertical growth must be finished first.
  const auto columnOpaque = [&](int x) {
    for (int y = top; y <= bottom; ++y)
      if (!opaqueAt(picture, x, y)) return false;
    return true;
  };
  int left = middle, right = middle;
  while (left > drawn.left() && columnOpaque(left - 1)) --left;
  while (right < drawn.right() && columnOpaque(right + 1)) ++right;

  PictureSplit split{QRect(QPoint(left, top), QPoint(right, bottom)), {}};
  // Where the core reaches an edge of the drawn part, the strip there has no width or height and
  // is dropped.
  const auto add = [&](const QRect& rect) {
    if (!rect.isEmpty()) split.blended.append(rect);
  };
  // Full-width bands above and below the core, its sides between them.
  add(QRect(QPoint(drawn.left(), drawn.top()), QPoint(drawn.right(), top - 1)));
  add(QRect(QPoint(drawn.left(), bottom + 1), QPoint(drawn.right(), drawn.bottom())));
  add(QRect(QPoint(drawn.left(), top), QPoint(left - 1, bottom)));
  add(QRect(QPoint(right + 1, top), QPoint(drawn.right(), bottom)));
  return split;
}

DragSortPicture::DragSortPicture(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void DragSortPicture::setSource(QQuickItem* source) {
  if (source == source_) return;
  source_ = source;
  emit sourceChanged();
  polish();
}

void DragSortPicture::componentComplete() {
  QQuickItem::componentComplete();
  polish();
}

// Gives take() another try if the source had no size before.
void DragSortPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (!taken()) polish();
}

// Taken as the frame after the source's first one begins: the source's own layers (a shadow's soft edges) are
// only drawn with its first frame, and the grab is drawn with the frame that asks for it.
void DragSortPicture::updatePolish() {
  if (framed_) {
    take();
    return;
  }
  // Without a window or source nothing is armed, so a later polish can still do it; once armed, no
  // second connection is made.
  if (armed_ || !window() || !source_) return;
  armed_ = true;
  // The signal can come from the render thread; the queued connection brings the call back to this
  // item's thread, where polish() belongs.
  connect(window(), &QQuickWindow::afterFrameEnd, this, [this] {
    framed_ = true;
    polish();
  }, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void DragSortPicture::take() {
  if (taken() || grab_ || !source_ || !window() || source_->width() <= 0 || source_->height() <= 0) return;
  const qreal dpr = window()->effectiveDevicePixelRatio();
  // Grabbed in device pixels: a 100x40 source at ratio 1.5 gives 150x60.
  grab_ = source_->grabToImage((source_->size() * dpr).toSize());
  if (!grab_) return;
  connect(grab_.data(), &QQuickItemGrabResult::ready, this, [this, dpr] {
    QImage image = grab_->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Cleared before the null check, so a failed grab doesn't block a later one.
    grab_.reset();
    if (image.isNull()) return;
    image.setDevicePixelRatio(dpr);
    split_ = splitPicture(image);
    picture_ = image;
    update();
    emit takenChanged();
  });
}

QSGNode* DragSortPicture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  if (old || picture_.isNull() || !window()) return old;
  // The picture never changes: its nodes are made once, each owning the texture of its own part.
  auto* root = new QSGNode;
  const qreal dpr = picture_.devicePixelRatio();
  const auto add = [&](const QRect& part, bool opaque) {
    QImage piece = picture_.copy(part);
    // Dropping the alpha channel gives a texture without alpha, which can be drawn unblended; the
    // colours stay the same, as each pixel here has alpha 255.
    if (opaque) piece = piece.convertToFormat(QImage::Format_RGB32);
    auto* node = window()->createImageNode();
    node->setTexture(window()->createTextureFromImage(piece));
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Nearest);
    // Parts are in device pixels, node rectangles in item units: at ratio 2, a part at (20,10)
    // goes to (10,5).
    node->setRect(QRectF(QPointF(part.topLeft()) / dpr, QSizeF(part.size()) / dpr));
    root->appendChildNode(node);
  };
  if (!split_.opaque.isEmpty()) add(split_.opaque, true);
  for (const QRect& part : split_.blended) add(part, false);
  return root;
}

}  // namespace korvella::webpc
