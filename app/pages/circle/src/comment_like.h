// A comment's like control drawn as one item: the heart (its filled or outlined sign in a 16-pixel box) and the
// count, in a row on the desktop, stacked in a narrow column on mobile, placed as the heart and count texts it
// stands in for. Every comment row made that item and its two texts; the row's own tap handler answers it.
#pragma once

#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

struct CommentLikeFace;

class CommentLike : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool liked READ liked WRITE setLiked NOTIFY changed FINAL)
  Q_PROPERTY(QString countText READ countText WRITE setCountText NOTIFY changed FINAL)
  Q_PROPERTY(bool stacked READ stacked WRITE setStacked NOTIFY changed FINAL)
  // The theme's colour set, handed by the row: looked up once a row, not once an item.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY changed FINAL)

 public:
  static constexpr int kHeartSize = 16;
  static constexpr int kCountPixelSize = 12;

  explicit CommentLike(QQuickItem* parent = nullptr);

  bool liked() const { return liked_; }
  void setLiked(bool value);
  QString countText() const { return count_.text(); }
  void setCountText(const QString& value);
  bool stacked() const { return stacked_; }
  void setStacked(bool value);
  QVariant colors() const { return colors_; }
  void setColors(const QVariant& value);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void relayout();
  CommentLikeFace face() const;

  bool liked_ = false;
  bool stacked_ = false;
  QVariant colors_;
  QColor outline_, filled_;
  design::ElidedLine heart_, count_;
  QPointF heartAt_, countAt_;
};

}  // namespace korvella::circle
