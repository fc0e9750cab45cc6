// A painted item that shapes its texts itself: it lays them out once it is complete and again whenever its width
// (or, for one that places lines by its height too, its size) changes.
#pragma once

#include <QtQuick/QQuickPaintedItem>

namespace korvella::design {

class LaidOutPaintedItem : public QQuickPaintedItem {
 public:
  enum class Relayout { OnWidth, OnSize };
  explicit LaidOutPaintedItem(QQuickItem* parent, Relayout on = Relayout::OnWidth)
      : QQuickPaintedItem(parent), on_(on) {}

 protected:
  // Shapes and places the texts at the item's current geometry.
  virtual void relayout() = 0;

  void componentComplete() override {
    QQuickPaintedItem::componentComplete();
    relayout();
  }
  void geometryChange(const QRectF& next, const QRectF& old) override {
    QQuickPaintedItem::geometryChange(next, old);
    if (on_ == Relayout::OnSize ? next.size() != old.size() : next.width() != old.width()) relayout();
  }

 private:
  Relayout on_;
};

}  // namespace korvella::design
