// The direct-message button's speech bubble. Painted once into the item's own picture at the window's pixel ratio
// and drawn with the frame's texture program: a Shape in a multisampled layer brings two programs of its own.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

namespace korvella::home {

class SpeechBubbleIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

 public:
  explicit SpeechBubbleIcon(QQuickItem* parent = nullptr);
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  void paint(QPainter* painter) override;

  // The bubble in a 24 x 24 box, scaled to `size`.
  static QPainterPath outline(const QSizeF& size);

 signals:
  void colorChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  QColor color_ = Qt::white;
};

}  // namespace korvella::home
