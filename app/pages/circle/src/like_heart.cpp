/*
 * Draws one heart sign from a shaped text line, coloured by state. A change of sign or box size
 * goes through relayout(), which shapes the line, places it and resizes the item; a colour change
 * just repaints, since the colour is handed over at draw time. updatePaintNode() first asks for a
 * scene node drawing a LikeHeartFace, and without one falls back to the painted item's own node,
 * for which paint() draws the same face.
 */
#include "app/pages/circle/src/like_heart.h"

#include <QtGui/QPainter>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::circle {

namespace {

struct LikeHeartFace {
  QSizeF size;
  // The sign reaches past its box.
  QRectF bounds;
  design::ElidedLine sign;
  QPointF signAt;
  QColor color;

  void draw(QPainter& painter) const { sign.draw(painter, signAt, color); }
};

const QString kFilledHeart = QStringLiteral("\u2665"), kOutlinedHeart = QStringLiteral("\u2661");

}  // namespace

LikeHeart::LikeHeart(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  relayout();
}

void LikeHeart::setFilled(bool value) {
  if (value == filled_) return;
  filled_ = value;
  relayout();
}

void LikeHeart::setBoxSize(qreal value) {
  if (value == size_) return;
  size_ = value;
  relayout();
}

void LikeHeart::setOutlineColor(const QColor& value) {
  if (value == outline_) return;
  outline_ = value;
  update();
  emit changed();
}

void LikeHeart::setFilledColor(const QColor& value) {
  if (value == filledColor_) return;
  filledColor_ = value;
  update();
  emit changed();
}

// The sign's line centred in the box as a Text centres its line both ways; the box is the item's size.
void LikeHeart::relayout() {
  sign_.set(filled_ ? kFilledHeart : kOutlinedHeart, design::sharedRowFont({}, int(size_), QFont::Normal), -1);
  signAt_ = {(size_ - sign_.naturalWidth()) / 2, (size_ - sign_.height()) / 2};
  setImplicitSize(size_, size_);
  setSize({size_, size_});
  update();
  emit changed();
}

void LikeHeart::paint(QPainter* painter) {
  // Bounds stay empty here, since draw() never reads them.
  LikeHeartFace{size(), {}, sign_, signAt_, filled_ ? filledColor_ : outline_}.draw(*painter);
}

QSGNode* LikeHeart::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<LikeHeartFace>(window(), old, [&](LikeHeartFace& out) {
        // Half a box on each side: a size of 16 gives bounds from -8 to 24, room for a sign that
        // overshoots its box.
        const qreal reach = size_ / 2;
        out = {size(), QRectF(QPointF(0, 0), QSizeF(size_, size_)).adjusted(-reach, -reach, reach, reach), sign_,
               signAt_, filled_ ? filledColor_ : outline_};
      }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
