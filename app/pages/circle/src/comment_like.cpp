/*
 * Lays out and paints a heart sign with a count, either side by side or stacked. Setters that
 * affect geometry run relayout(), which stores positions and the implicit size; colours need just
 * a repaint. Both drawing paths, paint() and the scene node, take their content from face(), so
 * they show the same thing.
 */
#include "app/pages/circle/src/comment_like.h"

#include <QtGui/QPainter>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::circle {

struct CommentLikeFace {
  QSizeF size;
  // The heart's sign may reach past its box.
  QRectF bounds;
  design::ElidedLine heart, count;
  QPointF heartAt, countAt;
  QColor heartColor, countColor;

  void draw(QPainter& painter) const {
    heart.draw(painter, heartAt, heartColor);
    count.draw(painter, countAt, countColor);
  }
};

namespace {

const QString kFilled = QStringLiteral("\u2665"), kOutlined = QStringLiteral("\u2661");

}  // namespace

CommentLike::CommentLike(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // relayout() measures the count, so the line needs its text and font first. The starting "0"
  // also gives the item a real size before a count is set.
  count_.set(QStringLiteral("0"), design::sharedRowFont({}, kCountPixelSize, QFont::Normal), -1);
  relayout();
}

void CommentLike::setLiked(bool value) {
  if (value == liked_) return;
  liked_ = value;
  relayout();
}

void CommentLike::setCountText(const QString& value) {
  // The shaped line itself holds the current text, so there is no second copy to keep in step.
  if (value == count_.text()) return;
  count_.set(value, design::sharedRowFont({}, kCountPixelSize, QFont::Normal), -1);
  relayout();
}

void CommentLike::setStacked(bool value) {
  if (value == stacked_) return;
  stacked_ = value;
  relayout();
}

void CommentLike::setColors(const QVariant& value) {
  // Stored without an equality check: each call looks both tokens up again, repaints and notifies.
  colors_ = value;
  outline_ = design::themeToken(value, "text03");
  filled_ = design::themeToken(value, "redPrimary");
  update();
  emit changed();
}

// The heart's sign centred in its box as a centred Text item centres its line; the count beside it, centred on
// it, or under it 2 pixels on with both centred in the column.
void CommentLike::relayout() {
  heart_.set(liked_ ? kFilled : kOutlined, design::sharedRowFont({}, kHeartSize, QFont::Normal), -1);
  const qreal cw = count_.naturalWidth(), ch = count_.height();
  // With a count 10 wide and 15 high, the row is 16 + 4 + 10 = 30 by 16 with the count at (20,
  // 0.5). Stacked, it is 24 by 16 + 2 + 15 = 33, the heart's box starts at x = 4 and the count
  // sits at (7, 18). The floor of 24 keeps the column's width steady for short counts.
  const qreal width = stacked_ ? std::max<qreal>({kHeartSize, cw, 24}) : kHeartSize + 4 + cw;
  const qreal height = stacked_ ? kHeartSize + 2 + ch : std::max<qreal>(kHeartSize, ch);
  const QPointF box(stacked_ ? (width - kHeartSize) / 2 : 0, 0);
  heartAt_ = box + QPointF((kHeartSize - heart_.naturalWidth()) / 2, (kHeartSize - heart_.height()) / 2);
  countAt_ = stacked_ ? QPointF((width - cw) / 2, kHeartSize + 2) : QPointF(kHeartSize + 4, (kHeartSize - ch) / 2);
  setImplicitSize(width, height);
  update();
  emit changed();
}

CommentLikeFace CommentLike::face() const {
  const QSizeF box(implicitWidth(), implicitHeight());
  // The values follow the struct's field order, so reordering its fields means reordering these.
  // The count takes the outline colour even when liked; just the heart changes.
  return {size(), QRectF(QPointF(0, 0), box).adjusted(-4, -4, 4, 4), heart_, count_, heartAt_, countAt_,
          liked_ ? filled_ : outline_, outline_};
}

void CommentLike::paint(QPainter* painter) { face().draw(*painter); }

QSGNode* CommentLike::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node =
          design::updateScenePaintedNode<CommentLikeFace>(window(), old, [&](CommentLikeFace& out) { out = face(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
