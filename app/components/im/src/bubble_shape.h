// The rounded box of a message, whose left corners tighten where a run of one author continues. A Rectangle node
// paints a picture of its corners each time it is made or its colour changes, which is every row a list makes
// or reuses; this box lays corner pictures shared by every box of a colour and radius, and fills the rest.
#pragma once

#include <QtGui/QColor>

#include <array>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

namespace korvella::im {

class BubbleShape : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color MEMBER color_ WRITE setColor NOTIFY changed FINAL)
  // Every corner's radius, unless one of its own is given.
  Q_PROPERTY(qreal radius MEMBER radius_ WRITE setRadius NOTIFY changed FINAL)
  // Negative: the radius above.
  Q_PROPERTY(qreal topLeftRadius MEMBER topLeft_ WRITE setTopLeftRadius NOTIFY changed FINAL)
  Q_PROPERTY(qreal bottomLeftRadius MEMBER bottomLeft_ WRITE setBottomLeftRadius NOTIFY changed FINAL)

 public:
  explicit BubbleShape(QQuickItem* parent = nullptr);
  void setColor(const QColor& c);
  void setRadius(qreal r);
  void setTopLeftRadius(qreal r);
  void setBottomLeftRadius(qreal r);
  void paint(QPainter* painter) override;

  // The radii drawn for a box of `size`: top left, top right, bottom right, bottom left; none over half a side.
  static std::array<qreal, 4> cornerRadii(const QSizeF& size, qreal radius, qreal topLeft, qreal bottomLeft);

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void setValue(qreal& field, qreal value);
  QColor color_ = Qt::white;
  qreal radius_ = 0;
  qreal topLeft_ = -1;
  qreal bottomLeft_ = -1;
};

}  // namespace korvella::im
