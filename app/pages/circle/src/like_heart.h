// The like button's heart drawn as one item: the text face's filled or outlined heart sign centred in a box
// `size` across, red when filled, as the heart Text it stands in for draws it. The sign's line is shaped once
// for every heart of that size.
#pragma once

#include <QtQml/qqml.h>
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

class LikeHeart : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY changed FINAL)
  Q_PROPERTY(qreal size READ boxSize WRITE setBoxSize NOTIFY changed FINAL)
  Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor filledColor READ filledColor WRITE setFilledColor NOTIFY changed FINAL)

 public:
  explicit LikeHeart(QQuickItem* parent = nullptr);

  bool filled() const { return filled_; }
  void setFilled(bool value);
  // Not size(): the item's own size keeps that name.
  qreal boxSize() const { return size_; }
  void setBoxSize(qreal value);
  QColor outlineColor() const { return outline_; }
  void setOutlineColor(const QColor& value);
  QColor filledColor() const { return filledColor_; }
  void setFilledColor(const QColor& value);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void relayout();

  bool filled_ = false;
  qreal size_ = 16;
  QColor outline_, filledColor_;
  design::ElidedLine sign_;
  QPointF signAt_;
};

}  // namespace korvella::circle
