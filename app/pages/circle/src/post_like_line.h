// The line under a post's like button drawn as one item: "Have N people already supported it" with its number in
// its own colour, and the chevron after it 4 pixels on, placed as the row of a styled Text and an icon it stands
// in for. The likers' avatars, when there are any, follow at `trailingX`, vertically centred on the line.
#pragma once

#include <QtQml/qqml.h>
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>

#include <memory>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

struct PostLikeLineShape;

class PostLikeLine : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The line as styled text: its one coloured run marked as <font color="...">...</font>.
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor chevronColor READ chevronColor WRITE setChevronColor NOTIFY changed FINAL)
  // The width and height of what follows the chevron (0 for nothing).
  Q_PROPERTY(qreal trailingWidth READ trailingWidth WRITE setTrailingWidth NOTIFY changed FINAL)
  Q_PROPERTY(qreal trailingHeight READ trailingHeight WRITE setTrailingHeight NOTIFY changed FINAL)
  Q_PROPERTY(qreal trailingX READ trailingX NOTIFY changed FINAL)

 public:
  static constexpr int kPixelSize = 13;
  static constexpr int kChevronCodePoint = 61916;
  static constexpr int kChevronSize = 12;
  static constexpr qreal kSpacing = 4;

  explicit PostLikeLine(QQuickItem* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& value);
  QColor color() const { return color_; }
  void setColor(const QColor& value);
  QColor chevronColor() const { return chevronColor_; }
  void setChevronColor(const QColor& value);
  qreal trailingWidth() const { return trailingWidth_; }
  void setTrailingWidth(qreal value);
  qreal trailingHeight() const { return trailingHeight_; }
  void setTrailingHeight(qreal value);
  qreal trailingX() const;

  void paint(QPainter* painter) override;

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void relayout();

  QString text_;
  QColor color_, chevronColor_;
  qreal trailingWidth_ = 0, trailingHeight_ = 0;
  std::shared_ptr<const PostLikeLineShape> shape_;
  design::ElidedLine chevron_;
  QPointF textAt_, chevronAt_;
};

}  // namespace korvella::circle
