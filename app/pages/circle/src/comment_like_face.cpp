/*
 * Paints a heart sign and a count through paint() alone, at positions that relayout() works out in
 * advance. Changes to the sign, the count or the arrangement lay the item out again, while the
 * three colours share a setter that merely repaints. Each effective change ends in the one
 * changed() signal.
 */
#include "app/pages/circle/src/comment_like_face.h"

#include <QtGui/QPainter>

namespace korvella::circle {

CommentLikeFace::CommentLikeFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // Set before relayout(), which reads the count's width and height.
  count_.set(QStringLiteral("0"), design::sharedRowFont({}, 12, QFont::Normal), -1);
  relayout();
}

void CommentLikeFace::setLiked(bool value) {
  if (value == liked_) return;
  liked_ = value;
  relayout();
}

void CommentLikeFace::setCountText(const QString& value) {
  if (value == count_.text()) return;
  count_.set(value, design::sharedRowFont({}, 12, QFont::Normal), -1);
  relayout();
}

void CommentLikeFace::setStacked(bool value) {
  if (value == stacked_) return;
  stacked_ = value;
  relayout();
}

// Works on whichever colour member the caller passes by reference. Colours do not move anything,
// so no layout is needed, and an equal value neither repaints nor notifies.
void CommentLikeFace::recolour(QColor& field, const QColor& value) {
  if (value == field) return;
  field = value;
  update();
  emit changed();
}

void CommentLikeFace::setHeartColor(const QColor& value) { recolour(heartColor_, value); }
void CommentLikeFace::setOutlineColor(const QColor& value) { recolour(outlineColor_, value); }
void CommentLikeFace::setCountColor(const QColor& value) { recolour(countColor_, value); }

// The heart's sign is centred in its box as a centred text item centres its line; the count sits beside it,
// centred on the box's height, or under it with 2 between.
void CommentLikeFace::relayout() {
  heart_.set(liked_ ? QStringLiteral("\u2665") : QStringLiteral("\u2661"),
             design::sharedRowFont({}, int(kHeart), QFont::Normal), -1);
  const qreal countWidth = count_.naturalWidth(), countHeight = count_.height();
  qreal width, height, heartX;
  if (stacked_) {
    // For a count 30 wide and 14 high the column is 30 by 32, with the heart's box at x = 7 and
    // the count at (0, 18). The same count beside the heart gives 50 by 16, with the count at (20,
    // 1).
    width = qMax(qMax(kHeart, countWidth), qreal(24));
    height = kHeart + 2 + countHeight;
    heartX = (width - kHeart) / 2;
    countAt_ = {(width - countWidth) / 2, kHeart + 2};
  } else {
    width = kHeart + 4 + countWidth;
    height = qMax(kHeart, countHeight);
    heartX = 0;
    countAt_ = {kHeart + 4, (kHeart - countHeight) / 2};
  }
  // A sign larger than its box gets a negative offset and spills evenly on both sides: 18 high in
  // 16 starts at y = -1.
  heartAt_ = {heartX + (kHeart - heart_.naturalWidth()) / 2, (kHeart - heart_.height()) / 2};
  setImplicitSize(width, height);
  update();
  emit changed();
}

void CommentLikeFace::paint(QPainter* painter) {
  heart_.draw(*painter, heartAt_, liked_ ? heartColor_ : outlineColor_);
  count_.draw(*painter, countAt_, countColor_);
}

}  // namespace korvella::circle
