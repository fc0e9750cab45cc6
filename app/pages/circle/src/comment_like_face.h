// A comment's like control drawn as one item: the heart (filled when liked) in its 16-pixel box and the count,
// beside it on the desktop or under it, centred, on a phone; placed as the two text items it stands in for
// placed theirs. The tap stays the owner's handler.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

class CommentLikeFace : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool liked READ liked WRITE setLiked NOTIFY changed FINAL)
  Q_PROPERTY(QString countText READ countText WRITE setCountText NOTIFY changed FINAL)
  Q_PROPERTY(bool stacked READ stacked WRITE setStacked NOTIFY changed FINAL)
  Q_PROPERTY(QColor heartColor READ heartColor WRITE setHeartColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor countColor READ countColor WRITE setCountColor NOTIFY changed FINAL)

 public:
  static constexpr qreal kHeart = 16;

  explicit CommentLikeFace(QQuickItem* parent = nullptr);

  bool liked() const { return liked_; }
  void setLiked(bool value);
  QString countText() const { return count_.text(); }
  void setCountText(const QString& value);
  bool stacked() const { return stacked_; }
  void setStacked(bool value);
  QColor heartColor() const { return heartColor_; }
  void setHeartColor(const QColor& value);
  QColor outlineColor() const { return outlineColor_; }
  void setOutlineColor(const QColor& value);
  QColor countColor() const { return countColor_; }
  void setCountColor(const QColor& value);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  void relayout();
  void recolour(QColor& field, const QColor& value);

  bool liked_ = false, stacked_ = false;
  design::ElidedLine heart_, count_;
  QColor heartColor_, outlineColor_, countColor_;
  QPointF heartAt_, countAt_;
};

}  // namespace korvella::circle
