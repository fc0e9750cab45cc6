// The rounded box of a message bubble as one item: the box and the square patches that tighten its left corners
// cost the scene up to three nodes per row, and a scrolled list walks every node of its shown rows each frame.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

namespace korvella::im {

class BubbleShape : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color MEMBER color_ WRITE setColor NOTIFY changed FINAL)
  Q_PROPERTY(qreal radius MEMBER radius_ WRITE setRadius NOTIFY changed FINAL)
  // The left corners' radii where the run of one author continues (at most `radius`).
  Q_PROPERTY(qreal topLeftRadius MEMBER topLeftRadius_ WRITE setTopLeftRadius NOTIFY changed FINAL)
  Q_PROPERTY(qreal bottomLeftRadius MEMBER bottomLeftRadius_ WRITE setBottomLeftRadius NOTIFY changed FINAL)

 public:
  explicit BubbleShape(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  void setColor(const QColor& v) { set(color_, v); }
  void setRadius(qreal v) { set(radius_, v); }
  void setTopLeftRadius(qreal v) { set(topLeftRadius_, v); }
  void setBottomLeftRadius(qreal v) { set(bottomLeftRadius_, v); }

 signals:
  void changed();

 protected:
  // Under the software renderer the box is drawn straight with the scene's painter, as a Rectangle's node draws.
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    update();
    emit changed();
  }
  QColor color_;
  qreal radius_ = 12, topLeftRadius_ = 12, bottomLeftRadius_ = 12;
};

}  // namespace korvella::im
