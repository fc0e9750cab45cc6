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

  // Stores a new value of an input the texts are laid out from and lays them out again; whether it changed, so
  // that the item tells its own change signal.
  template <typename T>
  bool setAndRelayout(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    relayout();
    return true;
  }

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
