// The blurred shadow of a rounded box as a nine-patch: one small picture of a box just large enough that its
// straight edges are unaffected by its corners, stretched over the box's size. A blur effect instead keeps
// several box-sized layers alive for as long as the box is shown.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

namespace korvella::design {

// The shadow of a `box` (logical pixels) with corners of `radius`, blurred with a Gaussian of `deviation`, grown
// by `spread` on every side: where the picture's pixels come from, in device pixels. Equal layouts make equal
// pictures.
struct ShadowLayout {
  struct Axis {
    int drawn = 0;              // the box's length in the picture
    qreal boxLength = 0;        // the box's length as drawn (fractional when not stretched)
    int before = 0, after = 0;  // the corners left of and right of the one stretched pixel
    bool operator==(const Axis&) const = default;
  };
  Axis x, y;
  int reach = 0;  // how far the blur reaches past the box
  qreal corner = 0, sigma = 0, dpr = 1, spread = 0;
  bool operator==(const ShadowLayout&) const = default;
};
ShadowLayout shadowLayout(QSizeF box, qreal radius, qreal deviation, qreal spread, qreal devicePixelRatio);

// The picture of a layout in `color`, premultiplied, at the layout's device pixel ratio.
QImage shadowPicture(const ShadowLayout& layout, const QColor& color);
// In logical pixels: the picture's corners, which are not stretched, and how far the shadow reaches past the box.
QMarginsF shadowPadding(const ShadowLayout& layout);
qreal shadowExtent(const ShadowLayout& layout);

// Draws the shadow of the box it covers, reaching past its own bounds; offset it by moving the item.
class BoxShadowItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlBoxShadow)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed FINAL)
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed FINAL)
  Q_PROPERTY(qreal deviation READ deviation WRITE setDeviation NOTIFY changed FINAL)
  Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY changed FINAL)

 public:
  explicit BoxShadowItem(QQuickItem* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  qreal deviation() const { return deviation_; }
  void setDeviation(qreal deviation);
  qreal spread() const { return spread_; }
  void setSpread(qreal spread);

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void changeLook();

  QColor color_;
  qreal radius_ = 0;
  qreal deviation_ = 0;
  qreal spread_ = 0;
  // What the node's picture was made from: a longer box stretches the same picture.
  ShadowLayout drawnLayout_;
  QColor drawnColor_;
};

}  // namespace korvella::design
